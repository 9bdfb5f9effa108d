#ifndef TESTS_SUPPORT_STATISTICSLOG_H
#define TESTS_SUPPORT_STATISTICSLOG_H

#include <vcore/vinfocollector.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// Reads back what the host's statistics sender appended to its log: one
// JSON object a line, {"time":..., "version":..., "record":[...]}.
class StatisticsLog
{
public:
    static QList<QJsonObject> lines(const QString &fileName = VInfoCollector::logFile())
    {
        QList<QJsonObject> result;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (!line.isEmpty())
                result.append(QJsonDocument::fromJson(line).object());
        }
        return result;
    }

    // The "record" field of every line, as the reporter built it.
    static QList<QStringList> records(const QString &fileName = VInfoCollector::logFile())
    {
        QList<QStringList> result;
        for (const QJsonObject &line : lines(fileName)) {
            QStringList record;
            for (const QJsonValue &value : line.value(QStringLiteral("record")).toArray())
                record.append(value.toString());
            result.append(record);
        }
        return result;
    }
};

#endif
