/*
 * Checks the functions that report installation details, version and user directory, and the
 * product settings that switch features on or off. The functions write their result through a
 * pointer and return 0 on success. The installation id is kept in the settings file, so its tests
 * read and alter that file through PlatformSettings between calls. Application version and product
 * settings are shared by the whole process: cleanup() resets the version, while the order of the
 * tests matters for the rest.
 */
#include "testmain.h"

#include <vcore/vcoreinfo.h>
#include <vcore/vrtproduct.h>

#include "platform/platformsettings.h"

#include <QUuid>

namespace {
const QString commonKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\Common");
}

class tst_VCoreInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void installationIdIsKept();
    void installationIdSurvivesHandEdits_data();
    void installationIdSurvivesHandEdits();
    void collectDetails_data();
    void collectDetails();
    void userInformation();
    void userDirectory();
    void productDefaults();
    // Has to stay last: it leaves an empty feature list behind, with which productDefaults() would
    // fail. Qt Test runs the slots in the order they are declared.
    void restrictedEdition();
};

void tst_VCoreInfo::cleanup()
{
    QCoreApplication::setApplicationVersion(QString());
}

void tst_VCoreInfo::installationIdIsKept()
{
    QString first;
    QCOMPARE(_vcore_GetCollectDetail(4, &first), 0);
    QVERIFY(!QUuid(first).isNull());
    // The id handed out is also stored, as the same text.
    QCOMPARE(PlatformSettings::value(commonKey, QStringLiteral("InstallId")).toString(), first);

    QString again;
    QCOMPARE(_vcore_GetCollectDetail(4, &again), 0);
    QCOMPARE(again, first);

    // One that is stored already, by an earlier run, is the one used.
    const QString stored = QUuid::createUuid().toString(QUuid::WithoutBraces);
    PlatformSettings::setValue(commonKey, QStringLiteral("InstallId"), stored);
    // A different id comes back within the same process, so the stored value is read again and not
    // remembered from the first call.
    QCOMPARE(_vcore_GetCollectDetail(4, &again), 0);
    QCOMPARE(again, stored);
}

void tst_VCoreInfo::installationIdSurvivesHandEdits_data()
{
    QTest::addColumn<QByteArray>("added");

    QTest::newRow("the plug-in's section") << QByteArray("\n[6.0/plugins/tellbox]\nurlfeedback=http://127.0.0.1:9801\n");
    // The same setting as in the row above, spelled with section [6.0] and the rest of its path in
    // the key. Reading has to cope with both.
    QTest::newRow("the form the host writes") << QByteArray("[6.0]\nplugins\\tellbox\\urlfeedback=http://127.0.0.1:9801\n");
    QTest::newRow("Windows line ends") << QByteArray("\r\n[6.0/plugins/tellbox]\r\nurlqanda=http://h.example/\r\n");
    QTest::newRow("a list and a comment") << QByteArray("\n; mine\n[6.0/plugins/tellbox]\ntrustedhosts=a.example, b.example\n");
}

// The settings file holds the installation's id beside the plug-in's
// values: a person who adds a value by hand, as the README says, keeps it.
void tst_VCoreInfo::installationIdSurvivesHandEdits()
{
    QFETCH(QByteArray, added);

    QString first;
    QCOMPARE(_vcore_GetCollectDetail(4, &first), 0);
    const QString path = PlatformSettings::fileName(commonKey);
    QFile file(path);
    // Appending keeps the existing content, the id among it, as a hand edit at the end of the file
    // would.
    QVERIFY(file.open(QIODevice::Append));
    file.write(added);
    // Closing flushes the text to disk before the next call reads the file.
    file.close();

    QString again;
    QCOMPARE(_vcore_GetCollectDetail(4, &again), 0);
    QCOMPARE(again, first);
    // And after the host has written the file back in its own form.
    PlatformSettings::setValue(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox"),
                               QStringLiteral("written"), QStringLiteral("1"));
    QCOMPARE(_vcore_GetCollectDetail(4, &again), 0);
    QCOMPARE(again, first);
}

void tst_VCoreInfo::collectDetails_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("detail");

    QTest::newRow("channel") << 2 << QString() << 0 << QStringLiteral("00001");
    // Without an application version the build falls back to 6.0.0.
    QTest::newRow("build without app version") << 1 << QString() << 0 << QStringLiteral("6.0.0");
    QTest::newRow("build of the app") << 1 << QStringLiteral("6.1.2") << 0 << QStringLiteral("6.1.2");
    QTest::newRow("unknown kind") << 3 << QString() << -1 << QString();
    QTest::newRow("no kind") << 0 << QString() << -1 << QString();
}

void tst_VCoreInfo::collectDetails()
{
    QFETCH(int, kind);
    QFETCH(QString, appVersion);
    QFETCH(int, result);
    QFETCH(QString, detail);

    QCoreApplication::setApplicationVersion(appVersion);
    // Filled beforehand so the rows with an unknown kind prove that a failing call empties the
    // text and does not leave the old value.
    QString text = QStringLiteral("stale");
    QCOMPARE(_vcore_GetCollectDetail(kind, &text), result);
    QCOMPARE(text, detail);
    // A null target is refused for every kind in the table, including those that succeed
    // otherwise.
    QVERIFY(_vcore_GetCollectDetail(kind, nullptr) != 0);
}

void tst_VCoreInfo::userInformation()
{
    VUserInformation info;
    QCOMPARE(_vcore_GetUserInformation(&info), 0);
    QCOMPARE(info.version(), QStringLiteral("6.0.0"));
    QCoreApplication::setApplicationVersion(QStringLiteral("6.2.0"));
    // The version is looked up at each call, and a used object is overwritten.
    QCOMPARE(_vcore_GetUserInformation(&info), 0);
    QCOMPARE(info.version(), QStringLiteral("6.2.0"));
}

void tst_VCoreInfo::userDirectory()
{
    QString path;
    QCOMPARE(_vcore_GetUserDirInfo(1, 0, &path), 0);
    // The expected path starts from XDG_DATA_HOME, so that variable has to be set when the test
    // runs.
    QCOMPARE(path, QString(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Vantor/Office")));
    QVERIFY(QFileInfo(path).isDir());

    // The refused kind also clears the path left by the successful call.
    QVERIFY(_vcore_GetUserDirInfo(2, 0, &path) != 0);
    QVERIFY(path.isEmpty());
}

void tst_VCoreInfo::productDefaults()
{
    QCOMPARE(vrt::product::versionID(), 0);
    QVERIFY(vrt::product::isSupported(QStringLiteral("DonateMoney")));
    // With no feature list set, any name counts as supported, even one made up for the test.
    QVERIFY(vrt::product::isSupported(QStringLiteral("AnythingElse")));
    vrt::product::setVersionID(1);
    QCOMPARE(vrt::product::versionID(), 1);
    // Puts the shared value back to the default of 0 that this test began with.
    vrt::product::setVersionID(0);
}

void tst_VCoreInfo::restrictedEdition()
{
    vrt::product::setSupportedFeatures({QStringLiteral("Feedback")});
    QVERIFY(vrt::product::isSupported(QStringLiteral("Feedback")));
    QVERIFY(!vrt::product::isSupported(QStringLiteral("DonateMoney")));
    // An empty list means that nothing is supported. It does not bring back the unrestricted
    // default.
    vrt::product::setSupportedFeatures({});
    QVERIFY(!vrt::product::isSupported(QStringLiteral("Feedback")));
}

TELLBOX_TEST_MAIN(tst_VCoreInfo)

#include "tst_vcoreinfo.moc"
