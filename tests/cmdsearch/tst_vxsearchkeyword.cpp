/*
 * Checks that VxSearchKeyword matches a text just as Qt's own case-insensitive comparison does.
 * qtMatch() is the yardstick: it packs equality and prefix into the flags that matchOf() returns.
 * A table of hand-picked texts is held against both sides, so a wrong expectation shows up as well
 * as a wrong fold. A second test feeds both sides random texts and counts the matches, so that it
 * cannot pass on mismatches alone.
 */
#include "testmain.h"

#include "cmdsearch/vxsearchkeyword.h"

#include <QRandomGenerator>

namespace {

// What Qt itself says, which the folded keyword must repeat.
unsigned qtMatch(const QString &text, const QString &keyword)
{
    // The two flags are independent. "table" against "TaBLE" sets both, against "Table style"
    // Prefix alone, and an empty keyword against a null text sets Equal alone: Qt compares null
    // and empty as equal, but a null string starts with nothing except another null one.
    return (QString::compare(text, keyword, Qt::CaseInsensitive) == 0 ? VxSearchKeyword::Equal : 0u)
        | (text.startsWith(keyword, Qt::CaseInsensitive) ? VxSearchKeyword::Prefix : 0u);
}

QString fromUcs4(std::initializer_list<uint> codePoints)
{
    QString text;
    for (uint codePoint : codePoints) {
        // A QChar holds one UTF-16 unit, so a code point above 0xFFFF takes two: 0x10400 becomes
        // 0xD801 followed by 0xDC00.
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(ushort(codePoint));
        }
    }
    return text;
}

} // namespace

class tst_VxSearchKeyword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchOf_data();
    void matchOf();
    void randomTextsAsQtSays();
};

void tst_VxSearchKeyword::matchOf_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("match");

    const unsigned equal = VxSearchKeyword::Equal | VxSearchKeyword::Prefix;
    const unsigned prefix = VxSearchKeyword::Prefix;

    QTest::newRow("same") << "table" << "table" << equal;
    QTest::newRow("other case") << "table" << "TaBLE" << equal;
    QTest::newRow("keyword in upper case") << "TABLE" << "table style" << prefix;
    QTest::newRow("prefix") << "table" << "Table style" << prefix;
    QTest::newRow("inside") << "table" << "Insert table" << 0u;
    QTest::newRow("shorter text") << "table" << "Tab" << 0u;
    QTest::newRow("empty text") << "table" << "" << 0u;
    QTest::newRow("null text") << "table" << QString() << 0u;
    QTest::newRow("accelerator mark") << "table" << "&Table" << 0u;
    QTest::newRow("digits and blanks") << "page 2" << "Page 2 of 3" << prefix;
    // Letters outside ASCII that fold to ASCII ones.
    QTest::newRow("Kelvin sign") << "key" << QString(QChar(0x212A)) + "EY" << equal;
    QTest::newRow("long s") << "sort" << QString(QChar(0x017F)) + "ort" << equal;
    QTest::newRow("ASCII keyword, Kelvin text") << QString(QChar(0x212A)) << "k" << equal;
    // Simple folding: one unit to one, nothing expands.
    QTest::newRow("sharp s does not expand") << "strasse" << QString::fromUtf8("stra\xc3\x9f" "e") << 0u;
    QTest::newRow("final sigma") << QString::fromUtf8("\xcf\x83") << QString::fromUtf8("\xcf\x82") << equal;
    QTest::newRow("capital sigma") << QString::fromUtf8("\xcf\x83\xce\xb1") << QString::fromUtf8("\xce\xa3\xce\x91")
                                   << equal;
    QTest::newRow("dotted capital I") << "i" << QString(QChar(0x0130)) << 0u;
    QTest::newRow("full width") << QString::fromUtf8("\xef\xbd\x94\xef\xbd\x81") // ｔａ
                                << QString::fromUtf8("\xef\xbc\xb4\xef\xbc\xa1\xef\xbd\x82") // ＴＡｂ
                                << prefix;
    QTest::newRow("Chinese") << QString::fromUtf8("\xe8\xa1\xa8\xe6\xa0\xbc")
                             << QString::fromUtf8("\xe8\xa1\xa8\xe6\xa0\xbc\xe6\xa0\xb7\xe5\xbc\x8f") << prefix;
    // A letter beyond the BMP folds as a whole pair.
    QTest::newRow("surrogate pair folded") << fromUcs4({0x10428, 'x'}) << fromUcs4({0x10400, 'X'}) << equal;
    QTest::newRow("other pair") << fromUcs4({0x10428}) << fromUcs4({0x10429}) << 0u;
    QTest::newRow("pair cut by the keyword's end")
        << QString(QChar(QChar::highSurrogate(0x10428))) << fromUcs4({0x10400}) << prefix;
    // 0xDC28 and 0xDC00 are the low halves of two pairs that do fold together, but without their
    // high half they are compared as they stand.
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC28)) << QString(QChar(0xDC00)) << 0u;
    // Qt's own rules for an empty keyword.
    QTest::newRow("empty keyword, text") << "" << "table" << prefix;
    QTest::newRow("empty keyword, empty text") << "" << "" << equal;
    // The cast keeps the element's type the same as the column's, which QtTest requires.
    QTest::newRow("empty keyword, null text") << "" << QString() << unsigned(VxSearchKeyword::Equal);
    QTest::newRow("null keyword, null text") << QString() << QString() << equal;
}

void tst_VxSearchKeyword::matchOf()
{
    QFETCH(QString, keyword);
    QFETCH(QString, text);
    QFETCH(unsigned, match);

    // The rows say what Qt says; both must hold.
    QCOMPARE(qtMatch(text, keyword), match);
    QCOMPARE(VxSearchKeyword(keyword).matchOf(text), match);
    // text() must give back the keyword as it was passed in, not its folded form: "TABLE" stays
    // "TABLE".
    QCOMPARE(VxSearchKeyword(keyword).text(), keyword);
}

void tst_VxSearchKeyword::randomTextsAsQtSays()
{
    // Units whose folding is easy to get wrong, surrogates among them.
    const ushort units[] = {'a', 'A', 'k', 'K', 's', 'S', ' ', '1', 0x212A, 0x017F, 0x00DF, 0x03C2, 0x03C3, 0x03A3,
                            0x0130, 0x0131, 0xD801, 0xDC00, 0xDC28, 0xAB70, 0x13A0, 0xFF34, 0xFF54};
    const int unitCount = int(sizeof(units) / sizeof(units[0]));
    // The fixed seed gives the same texts in every run, so a failing round can be repeated.
    QRandomGenerator random(4711);
    const auto randomText = [&](int maxLength) {
        QString text;
        // bounded() excludes its upper limit, so lengths run from 0 to maxLength. Length 0 returns
        // a null string, which brings Qt's rules for null into play.
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += QChar(units[random.bounded(unitCount)]);
        return text;
    };
    int matches = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString keyword = randomText(3);
        const VxSearchKeyword folded(keyword);
        // Texts made from the keyword by changing the case of some units
        // match often enough to try both answers.
        QString text = random.bounded(2) ? keyword : randomText(4);
        // Iterating by non-const reference detaches text from keyword, with which it may share its
        // data, so the keyword keeps its own case.
        for (QChar &unit : text) {
            if (random.bounded(2))
                unit = unit.toUpper();
        }
        text += randomText(2);
        const unsigned expected = qtMatch(text, keyword);
        if (expected)
            ++matches;
        QVERIFY2(folded.matchOf(text) == expected,
                 qPrintable(QStringLiteral("keyword %1, text %2").arg(QString::number(i), text)));
    }
    // Guards the test itself: with few matches among the 20000 rounds it would say little about
    // the Equal and Prefix answers.
    QVERIFY(matches > 5000);
}

TELLBOX_TEST_MAIN(tst_VxSearchKeyword)
#include "tst_vxsearchkeyword.moc"
