#ifndef VCORE_VCOREINFO_H
#define VCORE_VCOREINFO_H

#include <vcore/vcoreglobal.h>

#include <QString>

// Detail and user queries of the host. Each fills its out parameter and
// returns 0 on success.

// Collect details: 1 the build version, 2 the channel, 4 the installation id.
VCORE_EXPORT int _vcore_GetCollectDetail(int kind, QString *detail);

class VCORE_EXPORT VUserInformation
{
public:
    QString version() const;
    void setVersion(const QString &version);

private:
    QString m_version;
};

VCORE_EXPORT int _vcore_GetUserInformation(VUserInformation *info);

// Directories of the user: kind 1 is the per-user data directory, given
// without a trailing separator.
VCORE_EXPORT int _vcore_GetUserDirInfo(int kind, int flags, QString *path);

#endif
