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
    return QProcess::startDetached(target, QProcess::splitCommand(parameters));
}

} // namespace

bool PlatformShell::open(const QString &target, const QString &parameters)
{
    const Opener &opener = customOpener();
    return opener ? opener(target, parameters) : desktopOpen(target, parameters);
}

void PlatformShell::setOpener(const Opener &opener)
{
    customOpener() = opener;
}
