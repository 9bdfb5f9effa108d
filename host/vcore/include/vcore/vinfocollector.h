#ifndef VCORE_VINFOCOLLECTOR_H
#define VCORE_VINFOCOLLECTOR_H

#include <vcore/vcoreglobal.h>

#include <QObject>
#include <QStringList>

// Sends usage records to the statistics service. Each record is appended,
// with its version tag and the time, as one JSON line to the statistics log
// ({"time":..., "version":..., "record":[...]}), from which the host's
// uploader takes them.
class VCORE_EXPORT VInfoCollector : public QObject
{
    Q_OBJECT
public:
    VInfoCollector();
    ~VInfoCollector() override;

    void sendinfo(const QStringList &record, const QString &version);

    // The log file; by default "stats.log" in the per-user data directory.
    static QString logFile();
    static void setLogFile(const QString &path);
};

#endif
