#include <vcore/vinfocollector.h>

#include "platform/platformpaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString &customLogFile()
{
    static QString path;
    return path;
}

} // namespace

VInfoCollector::VInfoCollector() = default;

VInfoCollector::~VInfoCollector() = default;

void VInfoCollector::sendinfo(const QStringList &record, const QString &version)
{
    QJsonObject line;
    line.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    line.insert(QStringLiteral("version"), version);
    line.insert(QStringLiteral("record"), QJsonArray::fromStringList(record));
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';

    // Opened for each line and written in one call: several host processes
    // append to the same log, and their lines must not mix.
    QFile file(logFile());
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    if (!file.open(mode)) {
        // The directory is made only when it is missing, not for every line.
        QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
        if (!file.open(mode))
            return;
    }
    file.write(bytes);
}

QString VInfoCollector::logFile()
{
    const QString &path = customLogFile();
    return path.isEmpty() ? PlatformPaths::userDataDirectory() + QLatin1String("/stats.log") : path;
}

void VInfoCollector::setLogFile(const QString &path)
{
    customLogFile() = path;
}
