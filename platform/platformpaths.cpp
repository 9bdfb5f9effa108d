#include "platformpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString PlatformPaths::userDataDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QLatin1String("/Vantor/Office");
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

bool PlatformPaths::hideDirectory(const QString &path)
{
    // There is no hidden attribute here: only a leading dot hides a name.
    return QFileInfo(QDir::cleanPath(path)).fileName().startsWith(QLatin1Char('.'));
}
