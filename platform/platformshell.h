#ifndef PLATFORM_PLATFORMSHELL_H
#define PLATFORM_PLATFORMSHELL_H

#include <QString>
#include <QStringList>

#include <functional>

// Opening a link, a file or a program the way the desktop does.
class PlatformShell
{
public:
    using Opener = std::function<bool(const QString &target, const QString &parameters)>;

    // A URL or a file goes to the desktop's handler; a program with
    // parameters is started detached with them split as a shell would.
    static bool open(const QString &target, const QString &parameters = QString());

    // The second way to a browser: starts the desktop's default browser
    // program with url as its one argument, never through a shell.
    static bool startBrowser(const QString &url);

    // Replaces the handler (tests record calls instead of opening a
    // browser); an empty opener restores the desktop's.
    static void setOpener(const Opener &opener);
};

#endif
