/*
 * Hands links, files and programs to the desktop, or to a replacement opener that both entry
 * points consult first on each call. Without one, open() chooses between the desktop's URL handler
 * and a detached process by whether parameters are given.
 */
#include "platformshell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

PlatformShell::Opener &customOpener()
{
    static PlatformShell::Opener opener;
    return opener;
}

bool desktopOpen(const QString &target, const QString &parameters)
{
    if (target.isEmpty())
        return false;
    if (parameters.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromUserInput(target));
    // True means only that the process started; how it ends is not seen.
    return QProcess::startDetached(target, QProcess::splitCommand(parameters));
}

} // namespace

bool PlatformShell::open(const QString &target, const QString &parameters)
{
    const Opener &opener = customOpener();
    return opener ? opener(target, parameters) : desktopOpen(target, parameters);
}

bool PlatformShell::startBrowser(const QString &url)
{
    if (url.isEmpty())
        return false;
    const QString program = QStringLiteral("x-www-browser");
    const Opener &opener = customOpener();
    return opener ? opener(program, url) : QProcess::startDetached(program, QStringList{url});
}

void PlatformShell::setOpener(const Opener &opener)
{
    customOpener() = opener;
}
