/*
 * Checks how LaunchOptions turns a program's argument list into settings. Each test parses a list
 * with a fresh object, so no state passes between them, and compares the status before it reads
 * the fields: Ok goes with the parsed values, Error with a text that names the culprit,
 * HelpRequested with the help text. The methods ending in _data supply the rows for the test of
 * the same name, and the column names and types there have to match its QFETCH lines.
 */
#include "testmain.h"

#include "launchoptions.h"

class TestLaunchOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationName_data();
    void applicationName();
    void values();
    void defaults();
    void errors_data();
    void errors();
    void help();
};

void TestLaunchOptions::applicationName_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows give this column plain char literals; QtTest's overload for them stores a QString,
    // which is what the column and QFETCH expect.
    QTest::addColumn<QString>("appName");

    // Only the last part of the path counts: "/opt/office/bin/zefro" gives "zefro".
    QTest::newRow("started as zefro") << QStringList{QStringLiteral("/opt/office/bin/zefro")} << "zefro";
    QTest::newRow("started through the prezo link") << QStringList{QStringLiteral("build/bin/prezo")} << "prezo";
    QTest::newRow("started as tabu") << QStringList{QStringLiteral("tabu")} << "tabu";
    // "zefro-copy" is none of the three program names, and the result is zefro.
    QTest::newRow("another file name") << QStringList{QStringLiteral("/tmp/zefro-copy")} << "zefro";
    QTest::newRow("--app wins over the name")
        << QStringList{QStringLiteral("bin/prezo"), QStringLiteral("--app"), QStringLiteral("tabu")} << "tabu";
    // The value may be joined to the option with an equals sign, as one argument, instead of
    // following as the next one.
    QTest::newRow("--app=") << QStringList{QStringLiteral("zefro"), QStringLiteral("--app=prezo")} << "prezo";
}

void TestLaunchOptions::applicationName()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, appName);
    LaunchOptions options;
    QCOMPARE(options.parse(arguments), LaunchOptions::Ok);
    QCOMPARE(options.appName, appName);
}

void TestLaunchOptions::values()
{
    LaunchOptions options;
    // Options with a value and plain switches are mixed in one list on purpose. If a switch such
    // as --addon-hint swallowed its neighbour, --embedding would be lost and the checks below
    // would show it.
    const QStringList arguments = {
        QStringLiteral("zefro"),      QStringLiteral("--lang"),       QStringLiteral("zh_CN"),
        QStringLiteral("--theme"),    QStringLiteral("dark"),         QStringLiteral("--scale"),
        QStringLiteral("1.5"),        QStringLiteral("--addon-hint"), QStringLiteral("--embedding"),
        QStringLiteral("--commands"), QStringLiteral("/tmp/c.json"),  QStringLiteral("--trigger"),
        QStringLiteral("TpFeedback"), QStringLiteral("--trigger"),    QStringLiteral("customcmd 1"),
        QStringLiteral("--stats-log"), QStringLiteral("/tmp/s.log"),  QStringLiteral("--addon"),
        QStringLiteral("/tmp/lib.so"), QStringLiteral("--quit-after"), QStringLiteral("1500"),
        QStringLiteral("--screenshot"), QStringLiteral("/tmp/z.png"), QStringLiteral("--print-startup-ms"),
        QStringLiteral("--no-services")};
    QCOMPARE(options.parse(arguments), LaunchOptions::Ok);
    QCOMPARE(options.language, QStringLiteral("zh_CN"));
    QCOMPARE(options.theme, QStringLiteral("dark"));
    QCOMPARE(options.scale, 1.5);
    QVERIFY(options.addonHint);
    QVERIFY(options.embedding);
    QCOMPARE(options.commandsFile, QStringLiteral("/tmp/c.json"));
    // Repeated triggers keep their order, and ids may hold blanks.
    QCOMPARE(options.triggers, QStringList({QStringLiteral("TpFeedback"), QStringLiteral("customcmd 1")}));
    QCOMPARE(options.statsLog, QStringLiteral("/tmp/s.log"));
    QCOMPARE(options.addonPath, QStringLiteral("/tmp/lib.so"));
    // Naming an add-on with --addon leaves this off; --no-addon has its own check in defaults().
    QVERIFY(!options.noAddon);
    QCOMPARE(options.quitAfterMs, 1500);
    QCOMPARE(options.screenshotFile, QStringLiteral("/tmp/z.png"));
    QVERIFY(options.printStartup);
    QVERIFY(options.noServices);
}

void TestLaunchOptions::defaults()
{
    LaunchOptions options;
    // An explicit 0 is a valid time for --quit-after, whereas errors_data() has -5 refused.
    QCOMPARE(options.parse({QStringLiteral("zefro"), QStringLiteral("--no-addon"), QStringLiteral("--quit-after"),
                            QStringLiteral("0")}),
             LaunchOptions::Ok);
    QVERIFY(options.noAddon);
    QCOMPARE(options.quitAfterMs, 0);
    QVERIFY(options.theme.isEmpty());
    // No --scale leaves exactly 0.0, which tells "not given" from a real factor. QCOMPARE is fuzzy
    // for doubles, but has no tolerance when one side is 0.
    QCOMPARE(options.scale, 0.0);
    QVERIFY(!options.addonHint);
    QVERIFY(!options.embedding);
    QVERIFY(options.triggers.isEmpty());
    QVERIFY(options.addonPath.isEmpty());
    QVERIFY(!options.noServices);
}

void TestLaunchOptions::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A piece the error text has to contain, not the whole message, so the wording around it may
    // change.
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")} << "colour";
    QTest::newRow("unknown app") << QStringList{QStringLiteral("--app"), QStringLiteral("paint")} << "paint";
    // --trigger is the last argument, so nothing is left to be its value.
    QTest::newRow("missing value") << QStringList{QStringLiteral("--trigger")} << "trigger";
    QTest::newRow("unknown theme") << QStringList{QStringLiteral("--theme"), QStringLiteral("blue")} << "blue";
    QTest::newRow("scale not a number") << QStringList{QStringLiteral("--scale"), QStringLiteral("big")} << "big";
    // 0.1 is a proper number and fails on its range, unlike "big" in the row above; values() has
    // 1.5 accepted.
    QTest::newRow("scale too small") << QStringList{QStringLiteral("--scale"), QStringLiteral("0.1")} << "0.1";
    QTest::newRow("negative quit time") << QStringList{QStringLiteral("--quit-after"), QStringLiteral("-5")} << "-5";
    // A bare word that belongs to no option is an error; file names are not taken as arguments.
    QTest::newRow("stray argument") << QStringList{QStringLiteral("document.zfd")} << "document.zfd";
}

void TestLaunchOptions::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    LaunchOptions options;
    // The rows leave out the program name, so it is put in front here. Without it "--colour" would
    // stand in the first place, which is read as the program.
    QCOMPARE(options.parse(QStringList{QStringLiteral("zefro")} + arguments), LaunchOptions::Error);
    QVERIFY2(options.errorText().contains(error), qPrintable(options.errorText()));
}

void TestLaunchOptions::help()
{
    LaunchOptions options;
    QCOMPARE(options.parse({QStringLiteral("zefro"), QStringLiteral("--help")}), LaunchOptions::HelpRequested);
    // Called without an object, so it can be asked before any parsing. The -h is found behind
    // another option too.
    QVERIFY(LaunchOptions::asksForHelp({QStringLiteral("zefro"), QStringLiteral("--no-addon"), QStringLiteral("-h")}));
    // The first argument is the program, whatever it is called.
    QVERIFY(!LaunchOptions::asksForHelp({QStringLiteral("-h"), QStringLiteral("--no-addon")}));
    // The option doubles as the failure message, so a failed check names the one the help text
    // lacks.
    for (const char *option : {"--app", "--trigger", "--no-addon", "--quit-after", "--screenshot"})
        QVERIFY2(options.helpText().contains(QLatin1String(option)), option);
}

TELLBOX_TEST_MAIN(TestLaunchOptions)

#include "tst_launchoptions.moc"
