/*
 * Checks that a font family absent from the machine is mapped to an installed one through QFont's
 * substitution table, and that the mapping can be taken back. The table is shared by the whole
 * process, so cleanup() clears the entry between tests. All tests are skipped when the absent face
 * turns out to be installed.
 */
#include "testmain.h"

#include "platform/platformfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

const QString yaHei = QStringLiteral("Microsoft YaHei");
const QString microHei = QStringLiteral("WenQuanYi Micro Hei");

// Qt keeps substitutes in lower case.
QStringList substitutes()
{
    QStringList result;
    for (const QString &family : QFont::substitutes(yaHei))
        result << family.toLower();
    return result;
}

} // namespace

class tst_PlatformFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void missingFaceMapped();
    void substitutesOfOthersKept();
    void mappedOnce();
};

void tst_PlatformFonts::initTestCase()
{
    const QFontDatabase database;
    if (database.hasFamily(yaHei))
        QSKIP("the face itself is installed here; nothing to stand in for");
    QVERIFY2(database.hasFamily(microHei), "fonts-wqy-microhei is missing (scripts/setup.sh installs it)");
}

void tst_PlatformFonts::cleanup()
{
    QFont::removeSubstitutions(yaHei);
}

void tst_PlatformFonts::missingFaceMapped()
{
    const QFont font(yaHei, 9);
    // Shows that the normal fallback is another face, so the match further down can only come from
    // the substitution.
    QVERIFY(QFontInfo(font).family() != microHei);

    // The result lists the families mapped by this call, in the form removeSubstitutes() takes.
    QCOMPARE(PlatformFonts::substituteMissingFamilies(), QStringList{yaHei});
    QCOMPARE(substitutes(), QStringList{microHei.toLower()});
    const QFont mapped(yaHei, 9);
    // family() keeps the name that was asked for, while QFontInfo tells which face is really used.
    QCOMPARE(mapped.family(), yaHei);
    QCOMPARE(QFontInfo(mapped).family(), microHei);
    QCOMPARE(QFontMetrics(mapped).horizontalAdvance(QStringLiteral("Click to find commands")),
             QFontMetrics(QFont(microHei, 9)).horizontalAdvance(QStringLiteral("Click to find commands")));

    PlatformFonts::removeSubstitutes(QStringList{yaHei});
    QVERIFY(QFont::substitutes(yaHei).isEmpty());
    QVERIFY(QFontInfo(QFont(yaHei, 9)).family() != microHei);
}

void tst_PlatformFonts::substitutesOfOthersKept()
{
    // The host chose its own stand-in; it is not ours to replace or remove.
    QFont::insertSubstitution(yaHei, QStringLiteral("DejaVu Serif"));
    QVERIFY(PlatformFonts::substituteMissingFamilies().isEmpty());
    QCOMPARE(substitutes(), QStringList{QStringLiteral("dejavu serif")});
}

void tst_PlatformFonts::mappedOnce()
{
    QCOMPARE(PlatformFonts::substituteMissingFamilies(), QStringList{yaHei});
    // The second call finds a substitute in place and reports nothing new; a duplicate entry would
    // show up in the list compared next.
    QVERIFY(PlatformFonts::substituteMissingFamilies().isEmpty());
    QCOMPARE(substitutes(), QStringList{microHei.toLower()});
}

TELLBOX_TEST_MAIN(tst_PlatformFonts)
#include "tst_platformfonts.moc"
