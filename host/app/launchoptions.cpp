/*
 * Turns the command line into the public fields of LaunchOptions with a QCommandLineParser.
 * parse() does the work in stages: it reads the options, answers a help request, then checks the
 * values one after another and stops at the first bad one. Its result tells the caller which text
 * to fetch, errorText() after Error or helpText() after HelpRequested. The fields are a complete
 * set only after Ok, since an early return leaves the later ones as they were.
 */
#include "launchoptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

// A quick scan that builds no parser. It also matches a help word standing as another option's
// value, so a true answer is only a hint, and main() still runs parse() before it prints anything.
bool LaunchOptions::asksForHelp(const QStringList &arguments)
{
    // mid(1) leaves out the program name and gives an empty list when there are no arguments.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") || argument == QLatin1String("-?"))
            return true;
    }
    return false;
}

// The names are compared case-sensitively. The help text of --app and the error for an unknown
// application spell them out again, so a new name has to be added there too.
QStringList LaunchOptions::applicationNames()
{
    return {QStringLiteral("zefro"), QStringLiteral("prezo"), QStringLiteral("tabu")};
}

LaunchOptions::Result LaunchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample office host that loads the tellbox add-on."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption appOption(QStringLiteral("app"), QStringLiteral("Run as zefro, prezo or tabu."),
                                 QStringLiteral("name"));
    const QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("Interface language, such as zh_CN."),
                                  QStringLiteral("code"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QStringLiteral("The host theme: light or dark."),
                                   QStringLiteral("theme"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Screen scale factor, such as 1.5."),
                                   QStringLiteral("factor"));
    const QCommandLineOption addonHintOption(QStringLiteral("addon-hint"),
                                       QStringLiteral("The host style asks add-ons to stay out of the tab bar."));
    const QCommandLineOption embeddingOption(QStringLiteral("embedding"),
                                       QStringLiteral("Start the main window in embedding mode."));
    const QCommandLineOption commandsOption(QStringLiteral("commands"),
                                      QStringLiteral("A JSON command catalogue replacing the built-in one."),
                                      QStringLiteral("file"));
    const QCommandLineOption triggerOption(QStringLiteral("trigger"),
                                     QStringLiteral("Run a command by id once the window is up (repeatable)."),
                                     QStringLiteral("id"));
    const QCommandLineOption statsLogOption(QStringLiteral("stats-log"), QStringLiteral("Where usage records go."),
                                      QStringLiteral("file"));
    const QCommandLineOption noAddonOption(QStringLiteral("no-addon"), QStringLiteral("Run without the add-on."));
    const QCommandLineOption addonOption(QStringLiteral("addon"), QStringLiteral("Load this add-on library instead."),
                                   QStringLiteral("path"));
    const QCommandLineOption noServicesOption(
        QStringLiteral("no-services"),
        QStringLiteral("Do not serve the demo feedback and help Q&A pages on 127.0.0.1:9701 and 9702."));
    const QCommandLineOption quitAfterOption(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit MS milliseconds after start-up."), QStringLiteral("ms"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the main window just before quitting."),
                                        QStringLiteral("file"));
    const QCommandLineOption printStartupOption(
        QStringLiteral("print-startup-ms"),
        QStringLiteral("Print the milliseconds from start to the first event-loop pass."));
    parser.addOptions({appOption, langOption, themeOption, scaleOption, addonHintOption, embeddingOption, commandsOption,
                       triggerOption, statsLogOption, noAddonOption, addonOption, noServicesOption, quitAfterOption, screenshotOption,
                       printStartupOption});
    // Unlike process(), parse() neither prints nor exits, so reporting and the exit code stay with
    // the caller.
    if (!parser.parse(arguments)) {
        m_error = parser.errorText();
        return Error;
    }
    // Help comes before the value checks, so "--help --theme blue" still shows the help text
    // instead of an error.
    if (parser.isSet(helpOption)) {
        m_help = parser.helpText();
        return HelpRequested;
    }
    if (!parser.positionalArguments().isEmpty()) {
        m_error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return Error;
    }

    // The directory is dropped first: "/opt/bin/prezo" gives "prezo", which is in the list, while
    // "/opt/bin/host" falls back to "zefro".
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    appName = applicationNames().contains(program) ? program : QStringLiteral("zefro");
    if (parser.isSet(appOption)) {
        // An unknown name given with --app is an error, whereas an unknown program name quietly
        // becomes "zefro".
        if (!applicationNames().contains(parser.value(appOption))) {
            m_error = QStringLiteral("unknown application \"%1\" (zefro, prezo or tabu)").arg(parser.value(appOption));
            return Error;
        }
        appName = parser.value(appOption);
    }

    // value() is empty for an option that was not given, so an empty language or theme means that
    // the user made no choice.
    language = parser.value(langOption);
    theme = parser.value(themeOption);
    if (!theme.isEmpty() && theme != QLatin1String("light") && theme != QLatin1String("dark")) {
        m_error = QStringLiteral("unknown theme \"%1\" (light or dark)").arg(theme);
        return Error;
    }
    // Without --scale the field keeps its 0, which lies outside the accepted range and so cannot
    // be mistaken for a given factor. Both ends are accepted: 0.5 and 4 pass, 0.4 does not.
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        scale = parser.value(scaleOption).toDouble(&ok);
        if (!ok || scale < 0.5 || scale > 4) {
            m_error = QStringLiteral("bad scale factor \"%1\" (0.5 to 4)").arg(parser.value(scaleOption));
            return Error;
        }
    }
    // 0 is a valid delay. Only the default of -1 means "do not quit", which is why negative values
    // are refused.
    if (parser.isSet(quitAfterOption)) {
        bool ok = false;
        quitAfterMs = parser.value(quitAfterOption).toInt(&ok);
        if (!ok || quitAfterMs < 0) {
            m_error = QStringLiteral("bad --quit-after value \"%1\"").arg(parser.value(quitAfterOption));
            return Error;
        }
    }
    // Nothing below can fail. values() keeps each --trigger in the order given, and main() runs
    // them in that order; value() takes the last one when an option is repeated.
    addonHint = parser.isSet(addonHintOption);
    embedding = parser.isSet(embeddingOption);
    commandsFile = parser.value(commandsOption);
    triggers = parser.values(triggerOption);
    statsLog = parser.value(statsLogOption);
    noAddon = parser.isSet(noAddonOption);
    addonPath = parser.value(addonOption);
    noServices = parser.isSet(noServicesOption);
    screenshotFile = parser.value(screenshotOption);
    printStartup = parser.isSet(printStartupOption);
    return Ok;
}

QString LaunchOptions::errorText() const
{
    return m_error;
}

QString LaunchOptions::helpText() const
{
    return m_help;
}
