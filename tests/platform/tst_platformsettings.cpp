/*
 * Checks that settings addressed by Windows registry paths are kept in INI files below the user's
 * configuration directory. The vendor and application parts of a path choose the file, and the
 * parts after them choose the group inside it. Some tests use the settings calls alone, others
 * write the file by hand or open it with QSettings to check its layout. cleanup() empties the
 * configuration directory, so each test starts without stored values.
 */
#include "testmain.h"

#include "platform/platformsettings.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

class tst_PlatformSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void keyMapsToFile_data();
    void keyMapsToFile();
    void valueRoundTrip();
    void readsTheFileAfresh();
    void handWrittenValues_data();
    void handWrittenValues();
    void keyOutsideTheUsersSoftware();

private:
    // Taken from the environment; keyMapsToFile() checks that Qt resolves its configuration
    // location to the same directory.
    static QString configHome() { return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")); }
};

namespace {
const QString pluginKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox");

// Writes the file as an editor would, a while after the last write: Qt's
// settings see a change by the file's time and size, and two writes a few
// milliseconds apart share a time stamp on Linux file systems.
void writeByHand(const QString &path, const QByteArray &text)
{
    // The stamp is kept across calls and starts an hour in the past. Each write moves it on by two
    // seconds, so the first file is dated 3598 seconds ago and the next 3596, and no two writes
    // share a time even where only whole seconds are stored.
    static QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
    stamp = stamp.addSecs(2);
    QFile file(path);
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    // Written through before the time is set, or the write would stamp it.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
}
} // namespace

void tst_PlatformSettings::cleanup()
{
    // This deletes everything below XDG_CONFIG_HOME, so the variable must name a scratch directory
    // before the tests run.
    QDir(configHome()).removeRecursively();
    QDir().mkpath(configHome());
}

void tst_PlatformSettings::keyMapsToFile_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("file");

    QTest::newRow("plug-in key") << pluginKey << QStringLiteral("/Vantor/Office.conf");
    QTest::newRow("application key") << QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office")
                                     << QStringLiteral("/Vantor/Office.conf");
    // The root and "Software" match in any case, while vendor and application keep their spelling
    // in the file name. The parts after them, here "1" and "x", do not affect it.
    QTest::newRow("other vendor, other case") << QStringLiteral("hkey_current_user\\Software\\Acme\\Tool\\1\\x")
                                              << QStringLiteral("/Acme/Tool.conf");
    // Empty parts left by doubled or trailing backslashes are dropped.
    QTest::newRow("doubled separators") << QStringLiteral("HKEY_CURRENT_USER\\\\SOFTWARE\\Vantor\\\\Office\\")
                                        << QStringLiteral("/Vantor/Office.conf");
}

void tst_PlatformSettings::keyMapsToFile()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, file);

    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation), configHome());
    QCOMPARE(PlatformSettings::fileName(keyPath), QString(configHome() + file));
}

void tst_PlatformSettings::valueRoundTrip()
{
    const QString url = QStringLiteral("http://127.0.0.1:9702/search/task_pane");
    PlatformSettings::setValue(pluginKey, QStringLiteral("urlqanda"), url);
    QCOMPARE(PlatformSettings::value(pluginKey, QStringLiteral("urlqanda")).toString(), url);

    // Below the key's group in the application's file; other keys do not see it.
    QSettings file(configHome() + QStringLiteral("/Vantor/Office.conf"), QSettings::IniFormat);
    // The parts after the application become nested groups: 6.0\plugins\tellbox with the name
    // urlqanda is stored as 6.0/plugins/tellbox/urlqanda.
    QCOMPARE(file.value(QStringLiteral("6.0/plugins/tellbox/urlqanda")).toString(), url);
    const QString parentKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins");
    // A value set on a key must not show through its parent key.
    QVERIFY(!PlatformSettings::value(parentKey, QStringLiteral("urlqanda")).isValid());

    PlatformSettings::remove(pluginKey, QStringLiteral("urlqanda"));
    // Once removed, the value gives way to the caller's default.
    QCOMPARE(PlatformSettings::value(pluginKey, QStringLiteral("urlqanda"), QStringLiteral("none")).toString(),
             QStringLiteral("none"));
}

void tst_PlatformSettings::readsTheFileAfresh()
{
    const QString path = configHome() + QStringLiteral("/Vantor/Office.conf");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The layout a user or an installer writes by hand.
    writeByHand(path, "[6.0/plugins/tellbox]\nurlqanda=http://first.example/\n");
    QCOMPARE(PlatformSettings::value(pluginKey, QStringLiteral("urlqanda")).toString(),
             QStringLiteral("http://first.example/"));
    writeByHand(path, "[6.0/plugins/tellbox]\nurlqanda=http://a.longer.second.example/\n");
    // A copy cached from the first read would still give the first address here.
    QCOMPARE(PlatformSettings::value(pluginKey, QStringLiteral("urlqanda")).toString(),
             QStringLiteral("http://a.longer.second.example/"));
}

void tst_PlatformSettings::handWrittenValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QByteArray("trustedhosts=a.example") << QStringLiteral("a.example");
    // QSettings splits an unquoted INI value at its commas into a list. The expected text is that
    // list joined with bare commas, so the space after "a.example:80," is gone, while the quoted
    // row keeps its space.
    QTest::newRow("unquoted commas") << QByteArray("trustedhosts=a.example:80, b.example,c.example")
                                     << QStringLiteral("a.example:80,b.example,c.example");
    QTest::newRow("quoted commas") << QByteArray("trustedhosts=\"a.example, b.example\"")
                                   << QStringLiteral("a.example, b.example");
    QTest::newRow("a comma in an address") << QByteArray("urlqanda=http://h.example/s?a=1,2")
                                           << QStringLiteral("http://h.example/s?a=1,2");
}

// What a person writes into the file by hand reads as the one string a
// registry value would hold, in the section the key names and in the form
// the host writes the file back in.
void tst_PlatformSettings::handWrittenValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, value);

    const QString path = configHome() + QStringLiteral("/Vantor/Office.conf");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Cut at the first equals sign, so the one inside the address of the last row stays in the
    // value.
    const QString name = QString::fromLatin1(line.left(line.indexOf('=')));
    // Both layouts name the same entry. The first puts the whole group path in the section header;
    // the second has only the first group there and the rest in the entry name, separated by
    // backslashes, as QSettings writes nested groups.
    const QByteArrayList layouts = {QByteArray("[6.0/plugins/tellbox]\n") + line + '\n',
                                    QByteArray("[6.0]\n; as the host writes it\nplugins\\tellbox\\") + line + '\n'};
    for (const QByteArray &layout : layouts) {
        writeByHand(path, layout);
        // The layout is printed on failure because the row name does not tell which of the two was
        // being read.
        QVERIFY2(PlatformSettings::value(pluginKey, name).toString() == value, layout.constData());
    }
}

void tst_PlatformSettings::keyOutsideTheUsersSoftware()
{
    // These are another root, a branch outside SOFTWARE, a path without an application part, and
    // an empty path.
    const QStringList keys = {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantor\\Office"),
                              QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop\\x"),
                              QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor"), QString()};
    for (const QString &key : keys) {
        PlatformSettings::setValue(key, QStringLiteral("name"), 1);
        // The 1 written just before must not come back; the default of 7 shows that the write was
        // dropped.
        QCOMPARE(PlatformSettings::value(key, QStringLiteral("name"), 7).toInt(), 7);
        QVERIFY(PlatformSettings::fileName(key).isEmpty());
    }
    // A refused write leaves nothing behind, not even an empty directory or file.
    QVERIFY(QDir(configHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TELLBOX_TEST_MAIN(tst_PlatformSettings)

#include "tst_platformsettings.moc"
