/*
 * Checks where user data is kept, when a directory counts as hidden, and how a request to open a
 * target is passed on. The paths are compared as plain text or below XDG_DATA_HOME, and a
 * recording opener stands in for the desktop.
 */
#include "testmain.h"

#include "platform/platformpaths.h"
#include "platform/platformshell.h"

class tst_PlatformPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userDataDirectory();
    void hideDirectory_data();
    void hideDirectory();
    void shellOpener();
};

void tst_PlatformPaths::userDataDirectory()
{
    const QString expected = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Vantor/Office");
    // The directory must be absent at first, or the last check could not show that asking for the
    // path creates it.
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(PlatformPaths::userDataDirectory(), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

void tst_PlatformPaths::hideDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("dot name") << QStringLiteral("/tmp/x/.feedback") << true;
    QTest::newRow("dot name, trailing slash") << QStringLiteral("/tmp/x/.feedback/") << true;
    QTest::newRow("plain name") << QStringLiteral("/tmp/x/feedback") << false;
    // Only the last part of the path decides; a hidden parent does not count.
    QTest::newRow("dot in the parent only") << QStringLiteral("/tmp/.x/feedback") << false;
}

void tst_PlatformPaths::hideDirectory()
{
    QFETCH(QString, path);
    QFETCH(bool, hidden);

    QCOMPARE(PlatformPaths::hideDirectory(path), hidden);
}

void tst_PlatformPaths::shellOpener()
{
    QList<QStringList> calls;
    PlatformShell::setOpener([&calls](const QString &target, const QString &parameters) {
        calls.append({target, parameters});
        // open() hands this result back: true for the web address, false for "iexplore".
        return target.startsWith(QLatin1String("http"));
    });
    QVERIFY(PlatformShell::open(QStringLiteral("https://example.com/a?b=1")));
    QVERIFY(!PlatformShell::open(QStringLiteral("iexplore"), QStringLiteral("https://example.com")));
    QCOMPARE(calls, (QList<QStringList>{{QStringLiteral("https://example.com/a?b=1"), QString()},
                                        {QStringLiteral("iexplore"), QStringLiteral("https://example.com")}}));
    // The lambda refers to the local list, so it is taken out here, which also lets the next call
    // go past it.
    PlatformShell::setOpener(nullptr);
    // Without a target the desktop has nothing to open.
    QVERIFY(!PlatformShell::open(QString()));
}

TELLBOX_TEST_MAIN(tst_PlatformPaths)

#include "tst_platformpaths.moc"
