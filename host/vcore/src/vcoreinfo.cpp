/*
 * Answers questions about the version, the installation and the user's data directory. The query
 * functions write through a pointer and return 0, or InvalidArgument when the pointer is null or
 * the kind is unknown.
 */
#include <vcore/vcoreinfo.h>

#include "platform/platformpaths.h"
#include "platform/platformsettings.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

const int InvalidArgument = -1;

QString buildVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("6.0.0") : version;
}

// Made once per user and kept, so that reports from one installation can
// be told apart from another's.
QString installationId()
{
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\Common");
    const QString name = QStringLiteral("InstallId");
    QString id = PlatformSettings::value(key, name).toString();
    // A missing, empty or malformed value all parse to a null QUuid, so each leads to a new id
    // that is stored for the next call.
    if (QUuid(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        PlatformSettings::setValue(key, name, id);
    }
    return id;
}

} // namespace

int _vcore_GetCollectDetail(int kind, QString *detail)
{
    if (!detail)
        return InvalidArgument;
    switch (kind) {
    case 1:
        *detail = buildVersion();
        return 0;
    case 2:
        *detail = QStringLiteral("00001");
        return 0;
    // The first request for this kind may write to the user's settings.
    case 4:
        *detail = installationId();
        return 0;
    default:
        // Cleared, so a caller that ignores the return code does not read an old value.
        detail->clear();
        return InvalidArgument;
    }
}

QString VUserInformation::version() const
{
    return m_version;
}

void VUserInformation::setVersion(const QString &version)
{
    m_version = version;
}

int _vcore_GetUserInformation(VUserInformation *info)
{
    if (!info)
        return InvalidArgument;
    info->setVersion(buildVersion());
    return 0;
}

int _vcore_GetUserDirInfo(int kind, int flags, QString *path)
{
    Q_UNUSED(flags)
    if (!path)
        return InvalidArgument;
    // Kind 1 is the only one answered; the path is emptied for the others.
    if (kind != 1) {
        path->clear();
        return InvalidArgument;
    }
    *path = PlatformPaths::userDataDirectory();
    return 0;
}
