/*
 * Tests the DPI scale factor, the point scaling built on it and the add-on hint of VZefroStyle.
 * The factor is global state that outlives a test, so cleanup() puts it back to 1.0 after each
 * one.
 */
#include "testmain.h"

#include <vcore/vdpiscale.h>
#include <vcore/vzefrostyle.h>

class tst_VZefroStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void scaledPointTruncates_data();
    void scaledPointTruncates();
    void ignoresUnusableFactors();
    void addonHint();
};

void tst_VZefroStyle::cleanup()
{
    setDpiScaleFactor(1.0);
}

void tst_VZefroStyle::scaledPointTruncates_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("scaled");

    QTest::newRow("base density") << 1.0 << QPoint(7, -3) << QPoint(7, -3);
    // 3 * 1.5 = 4.5 and 5 * 1.5 = 7.5 lose their fractions, giving 4 and 7.
    QTest::newRow("150 %") << 1.5 << QPoint(3, 5) << QPoint(4, 7);
    // -4.5 becomes -4; rounding down would give -5.
    QTest::newRow("150 %, negative toward zero") << 1.5 << QPoint(-3, -5) << QPoint(-4, -7);
    QTest::newRow("125 %") << 1.25 << QPoint(166, 26) << QPoint(207, 32);
    QTest::newRow("200 %") << 2.0 << QPoint(12, 0) << QPoint(24, 0);
}

void tst_VZefroStyle::scaledPointTruncates()
{
    QFETCH(double, factor);
    QFETCH(QPoint, point);
    QFETCH(QPoint, scaled);

    setDpiScaleFactor(factor);
    QCOMPARE(dpiScaleFactor(), factor);
    // The scalar function keeps the fraction: 3 at 1.5 gives 4.5, where the point gets 4.
    QCOMPARE(dpiScaled(point.x()), point.x() * factor);
    QCOMPARE(VZefroStyle::dpiScaledPoint(point), scaled);
}

void tst_VZefroStyle::ignoresUnusableFactors()
{
    // Starting from 1.5 tells an ignored factor from a reset to 1.0.
    setDpiScaleFactor(1.5);
    setDpiScaleFactor(0.0);
    setDpiScaleFactor(-2.0);
    setDpiScaleFactor(qQNaN());
    QCOMPARE(dpiScaleFactor(), 1.5);
}

void tst_VZefroStyle::addonHint()
{
    VZefroStyle style;
    // QStyle has no enumerator for this number, hence the cast; it reads back what setAddonHint()
    // stored, and 0 until then.
    const auto hint = static_cast<QStyle::StyleHint>(0xF0000005);
    QCOMPARE(style.styleHint(hint), 0);
    style.setAddonHint(1);
    QCOMPARE(style.styleHint(hint), 1);
    QCOMPARE(style.addonHint(), 1);
    // Other hints are the base style's.
    QStyle *fusion = style.baseStyle();
    QVERIFY(fusion);
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), fusion->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
    QCOMPARE(fusion->objectName().toLower(), QStringLiteral("fusion"));
}

TELLBOX_TEST_MAIN(tst_VZefroStyle)

#include "tst_vzefrostyle.moc"
