#ifndef ZEFROAPP_LAUNCHOPTIONS_H
#define ZEFROAPP_LAUNCHOPTIONS_H

#include <QString>
#include <QStringList>

// The sample host's command line.
class LaunchOptions
{
public:
    enum Result { Ok, Error, HelpRequested };

    // Reads the arguments, program name first. The application name is
    // --app, else the program's file name when it is one of the three
    // programs, else "zefro".
    Result parse(const QStringList &arguments);
    QString errorText() const;
    // Filled when parse() answers HelpRequested; needs an application object.
    QString helpText() const;

    // Whether the arguments ask for the help text, which needs no window
    // system and so can be answered before the application starts.
    static bool asksForHelp(const QStringList &arguments);
    static QStringList applicationNames();

    QString appName = QStringLiteral("zefro");
    QString language;
    QString theme;
    double scale = 0;
    bool addonHint = false;
    bool embedding = false;
    QString commandsFile;
    QStringList triggers;
    QString statsLog;
    bool noAddon = false;
    QString addonPath;
    bool noServices = false;
    int quitAfterMs = -1;
    QString screenshotFile;
    bool printStartup = false;

private:
    QString m_error;
    QString m_help;
};

#endif
