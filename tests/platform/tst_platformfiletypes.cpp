/*
 * Checks how a file suffix is turned into a content type, first from a table of suffixes and then
 * with a replacement lookup installed through setLookup. That lookup outlives the test function
 * that sets it, so cleanup() resets it before the next one runs.
 */
#include "testmain.h"

#include "platform/platformfiletypes.h"

class tst_PlatformFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void contentType_data();
    void contentType();
    void lookupHook();
};

void tst_PlatformFileTypes::cleanup()
{
    // Runs even when a check in lookupHook() fails early; the lookup would otherwise keep a
    // reference to that function's dead local list.
    PlatformFileTypes::setLookup(nullptr);
}

void tst_PlatformFileTypes::contentType_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("type");

    QTest::newRow("png") << QStringLiteral("png") << QStringLiteral("image/png");
    QTest::newRow("with dot") << QStringLiteral(".png") << QStringLiteral("image/png");
    QTest::newRow("upper case") << QStringLiteral("PNG") << QStringLiteral("image/png");
    QTest::newRow("jpg") << QStringLiteral("jpg") << QStringLiteral("image/jpeg");
    QTest::newRow("text") << QStringLiteral("txt") << QStringLiteral("text/plain");
    // Having no type is reported as an empty string, not as some generic type.
    QTest::newRow("unknown") << QStringLiteral("tellboxnosuchtype") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only a dot") << QStringLiteral(".") << QString();
}

void tst_PlatformFileTypes::contentType()
{
    QFETCH(QString, suffix);
    QFETCH(QString, type);

    QCOMPARE(PlatformFileTypes::contentType(suffix), type);
}

void tst_PlatformFileTypes::lookupHook()
{
    QStringList asked;
    PlatformFileTypes::setLookup([&asked](const QString &suffix) {
        asked.append(suffix);
        return QStringLiteral("application/x-test");
    });
    QCOMPARE(PlatformFileTypes::contentType(QStringLiteral(".png")), QStringLiteral("application/x-test"));
    // The leading dot is stripped before the lookup is asked: ".png" arrives as "png", and once
    // only.
    QCOMPARE(asked, QStringList{QStringLiteral("png")});

    PlatformFileTypes::setLookup(nullptr);
    QCOMPARE(PlatformFileTypes::contentType(QStringLiteral("png")), QStringLiteral("image/png"));
    // Still 1, so the removed lookup was not asked again.
    QCOMPARE(asked.size(), 1);
}

TELLBOX_TEST_MAIN(tst_PlatformFileTypes)

#include "tst_platformfiletypes.moc"
