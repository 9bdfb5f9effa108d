/*
 * Resolves the feedback cache path under the per-user base directory on each call, creating the
 * directory when it is absent.
 */
#include "pageservices/vxfeedbackcache.h"

#include "platform/platformpaths.h"

#include <vcore/vcoreinfo.h>

#include <QDir>

QString VxFeedbackCache::directory()
{
    QString base;
    _vcore_GetUserDirInfo(1, 0, &base);
    const QString feedback = base + QLatin1String("/feedback");
    const QString cache = feedback + QLatin1String("/cache/");
    // Only the call that creates the cache hides its parent.
    if (!QDir(cache).exists() && QDir().mkpath(cache))
        PlatformPaths::hideDirectory(feedback);
    return cache;
}

QString VxFeedbackCache::pathOf(const QString &fileName)
{
    return directory() + fileName;
}
