/*
 * Checks VxTextSet against Qt's own string equality and QSet. One data-driven test takes pairs of
 * texts through insert and contains, another replays 3000 pseudo-random inserts into the set and a
 * QSet side by side, and the last refills a set after clear. The _data slots supply the rows that
 * QFETCH reads in the test of the same name.
 */
#include "testmain.h"

#include "cmdsearch/vxtextset.h"

#include <QRandomGenerator>
#include <QSet>

class tst_VxTextSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equalTexts_data();
    void equalTexts();
    void asQSetAnswers_data();
    void asQSetAnswers();
    void clearedSetStartsOver();
};

void tst_VxTextSet::equalTexts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    // Joined at run time, so the equal texts do not share one buffer and a match has to come from
    // the characters.
    QTest::newRow("equal, separate copies") << "Table" << QString::fromLatin1("Tab") + QLatin1String("le") << true;
    QTest::newRow("case") << "Table" << "table" << false;
    QTest::newRow("trailing blank") << "Table" << "Table " << false;
    QTest::newRow("accelerator mark") << "Table" << "&Table" << false;
    // As QString's own comparison and hash have it, and so QSet.
    QTest::newRow("null and empty") << QString() << "" << true;
    QTest::newRow("Chinese") << QString::fromUtf8("\xe8\xa1\xa8\xe6\xa0\xbc") << QString::fromUtf8("\xe8\xa1\xa8")
                             << false;
}

void tst_VxTextSet::equalTexts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    // Holds the row itself to QString's comparison first; a wrong row stops here, before the set
    // is tried.
    QCOMPARE(first == second, same);
    VxTextSet set(2);
    QVERIFY(!set.contains(first));
    QVERIFY(set.insert(first));
    QVERIFY(set.contains(first));
    QCOMPARE(set.contains(second), same);
    // insert returns true only for a new text, so an equal second text leaves the size at 1.
    QCOMPARE(set.insert(second), !same);
    QCOMPARE(set.size(), same ? 1 : 2);
    // The second time, both are in.
    QVERIFY(!set.insert(first));
    QVERIFY(!set.insert(second));
}

void tst_VxTextSet::asQSetAnswers_data()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("distinct");

    // Sized for all, and far too small so that the table grows.
    QTest::newRow("sized for them") << 3000 << 700;
    QTest::newRow("grows") << 0 << 700;
    // At most 12 different texts, slightly more than the 10 announced.
    QTest::newRow("few texts, many repeats") << 10 << 12;
}

void tst_VxTextSet::asQSetAnswers()
{
    QFETCH(int, expected);
    QFETCH(int, distinct);

    // Texts that differ in one character at either end, and repeats.
    QRandomGenerator random(99);
    QVector<QString> texts;
    texts.reserve(3000);
    for (int i = 0; i < 3000; ++i) {
        // The fixed seed repeats the same draws on each run, with n from 0 to distinct - 1.
        const int n = random.bounded(distinct);
        // Odd 7 gives "Insert table 7", even 8 gives "8 Insert table".
        texts << (n % 2 ? QStringLiteral("Insert table %1").arg(n) : QStringLiteral("%1 Insert table").arg(n));
    }

    VxTextSet set(expected);
    QSet<QString> reference;
    for (const QString &text : qAsConst(texts)) {
        const bool isNew = !reference.contains(text);
        reference.insert(text);
        QCOMPARE(set.insert(text), isNew);
    }
    QCOMPARE(set.size(), reference.size());
    QCOMPARE(set.isEmpty(), reference.isEmpty());
    // Asks for both forms of each n, though at most one was inserted, and for 50 numbers that were
    // never drawn.
    for (int n = 0; n < distinct + 50; ++n) {
        for (const QString &text : {QStringLiteral("Insert table %1").arg(n), QStringLiteral("%1 Insert table").arg(n)})
            QCOMPARE(set.contains(text), reference.contains(text));
    }
    // A null text equals an empty one, and neither was inserted.
    QVERIFY(!set.contains(QString()));
}

void tst_VxTextSet::clearedSetStartsOver()
{
    VxTextSet set(4);
    QVector<QString> texts;
    for (int i = 0; i < 100; ++i)
        texts << QStringLiteral("Table %1").arg(i);
    for (const QString &text : qAsConst(texts))
        QVERIFY(set.insert(text));
    // Emptied for fewer texts than it held, then for more.
    for (int expected : {10, 300}) {
        // The second round also clears what the first put back.
        set.clear(expected);
        QVERIFY(set.isEmpty());
        for (const QString &text : qAsConst(texts))
            QVERIFY(!set.contains(text));
        for (const QString &text : qAsConst(texts))
            QVERIFY(set.insert(text));
        for (const QString &text : qAsConst(texts))
            QVERIFY(!set.insert(text));
        QCOMPARE(set.size(), texts.size());
    }
}

TELLBOX_TEST_MAIN(tst_VxTextSet)
#include "tst_vxtextset.moc"
