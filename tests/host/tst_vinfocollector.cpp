/*
 * Writes usage records through VInfoCollector::sendinfo and reads the log file back to check its
 * place, its format and the order of its lines. The log path is static state shared by all
 * collectors, so init points it into a temporary directory before each test, and cleanup removes
 * the file and then puts the default path back. The tests read through lines(), which splits the
 * file and marks a last line that lacks its line feed.
 */
#include "testmain.h"

#include <vcore/vinfocollector.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

class tst_VInfoCollector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultLogFile();
    void init();
    void cleanup();
    void writesOneJsonLine_data();
    void writesOneJsonLine();
    void appendsInOrder();
    void reopensForEachLine();

private:
    QList<QByteArray> lines() const;

    QTemporaryDir m_dir;
};

// Gives an empty list when the file cannot be opened. "a\nb\n" yields two lines, while "a\nb"
// yields three, the marker being the third, so the size checks of the callers also catch a missing
// line feed.
QList<QByteArray> tst_VInfoCollector::lines() const
{
    QFile file(VInfoCollector::logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> result = file.readAll().split('\n');
    // Every line ends with a line feed, so the last piece is empty.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    else
        result.append("<unterminated>");
    return result;
}

void tst_VInfoCollector::defaultLogFile()
{
    // An empty path selects the default again, undoing what init has just set.
    VInfoCollector::setLogFile(QString());
    const QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    QCOMPARE(VInfoCollector::logFile(), QString(dataHome + QStringLiteral("/Vantor/Office/stats.log")));
}

void tst_VInfoCollector::init()
{
    // A failed check in init makes QtTest skip the test function, so nothing is logged when the
    // directory could not be made.
    QVERIFY(m_dir.isValid());
    // A directory that does not exist yet.
    VInfoCollector::setLogFile(m_dir.filePath(QStringLiteral("nested/logs/stats.log")));
}

void tst_VInfoCollector::cleanup()
{
    // The directory is shared by all tests, so a file left behind would add its lines to the next
    // one. It has to be removed before the reset, after which logFile() names another file.
    QFile::remove(VInfoCollector::logFile());
    VInfoCollector::setLogFile(QString());
}

void tst_VInfoCollector::writesOneJsonLine_data()
{
    QTest::addColumn<QStringList>("record");

    QTest::newRow("usage report") << QStringList{QStringLiteral("dm=/zefro/client/app"), QStringLiteral("action=cmdsearch"),
                                                 QStringLiteral("pnum=6"), QStringLiteral("p4=2"),
                                                 QStringLiteral("p5=table")};
    QTest::newRow("empty") << QStringList();
    // A raw line break would split the record over two lines; escaped as JSON it stays on one.
    QTest::newRow("line breaks and quotes") << QStringList{QStringLiteral("p5=a\nb\r\"c\"\\")};
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("p5=表格")};
}

void tst_VInfoCollector::writesOneJsonLine()
{
    QFETCH(QStringList, record);

    // Lower bound for the time stamp, with a millisecond of slack; the clock is read again at the
    // end for the upper bound.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    VInfoCollector().sendinfo(record, QStringLiteral("D1S1E1"));
    const QList<QByteArray> written = lines();
    QCOMPARE(written.size(), 1);

    QJsonParseError error;
    const QJsonObject line = QJsonDocument::fromJson(written.first(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonObject returns its keys sorted, so this does not depend on their order in the file, but
    // an extra or missing key fails.
    QCOMPARE(line.keys(), (QStringList{QStringLiteral("record"), QStringLiteral("time"), QStringLiteral("version")}));
    QCOMPARE(line.value(QStringLiteral("version")).toString(), QStringLiteral("D1S1E1"));
    QCOMPARE(line.value(QStringLiteral("record")).toArray().toVariantList(), QVariant(record).toList());

    const QString time = line.value(QStringLiteral("time")).toString();
    // Checked as text because parsing alone would accept other forms; exactly three decimals and a
    // Z for UTC are required.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")).match(time).hasMatch(),
             qPrintable(time));
    const QDateTime stamp = QDateTime::fromString(time, Qt::ISODateWithMs);
    QVERIFY(stamp >= before);
    QVERIFY(stamp <= QDateTime::currentDateTimeUtc());
}

void tst_VInfoCollector::appendsInOrder()
{
    // Two collectors take turns on one file, so a line held back in either of them would come out
    // in the wrong place.
    VInfoCollector first;
    VInfoCollector second;
    first.sendinfo({QStringLiteral("p4=1")}, QStringLiteral("A"));
    second.sendinfo({QStringLiteral("p4=2")}, QStringLiteral("B"));
    first.sendinfo({QStringLiteral("p4=3")}, QStringLiteral("A"));

    const QList<QByteArray> written = lines();
    QCOMPARE(written.size(), 3);
    QStringList values;
    for (const QByteArray &line : written)
        values.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("record")).toArray().at(0).toString());
    QCOMPARE(values, (QStringList{QStringLiteral("p4=1"), QStringLiteral("p4=2"), QStringLiteral("p4=3")}));
}

void tst_VInfoCollector::reopensForEachLine()
{
    // One collector is used throughout: if it kept the file open, its second line could go to the
    // removed file instead of a new one.
    VInfoCollector collector;
    collector.sendinfo({QStringLiteral("p4=1")}, QStringLiteral("A"));
    // Another process takes the log away for upload, then a third appends.
    QVERIFY(QFile::remove(VInfoCollector::logFile()));
    collector.sendinfo({QStringLiteral("p4=2")}, QStringLiteral("A"));
    {
        // The block closes the file, which flushes the buffered line before the collector appends
        // the next one.
        QFile file(VInfoCollector::logFile());
        QVERIFY(file.open(QIODevice::Append));
        file.write("{\"other\":1}\n");
    }
    collector.sendinfo({QStringLiteral("p4=3")}, QStringLiteral("A"));

    const QList<QByteArray> written = lines();
    // The line with p4=1 went away with the removed file, leaving the two later ones and the
    // foreign one between them.
    QCOMPARE(written.size(), 3);
    QVERIFY(written.at(0).contains("p4=2"));
    QCOMPARE(written.at(1), QByteArray("{\"other\":1}"));
    QVERIFY(written.at(2).contains("p4=3"));
}

TELLBOX_TEST_MAIN(tst_VInfoCollector)

#include "tst_vinfocollector.moc"
