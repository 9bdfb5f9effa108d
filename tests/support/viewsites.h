#ifndef TESTS_SUPPORT_VIEWSITES_H
#define TESTS_SUPPORT_VIEWSITES_H

#include "platform/platformsettings.h"
#include "webpane/vxservicesettings.h"

#include <QString>
#include <QUrl>

// The add-on's views show trusted sites only. A test's own server becomes
// one: "contenthosts" shows its pages without the bridge, "trustedhosts"
// gives them the bridge as well.
inline void addViewSite(const char *setting, const QString &url)
{
    const QUrl parsed(url);
    const QString entry = QStringLiteral("%1:%2").arg(parsed.host()).arg(parsed.port(80));
    const QString name = QLatin1String(setting);
    QString entries = PlatformSettings::value(VxServiceSettings::keyPath(), name).toString();
    if (entries.split(QLatin1Char(',')).contains(entry))
        return;
    entries += (entries.isEmpty() ? QString() : QStringLiteral(",")) + entry;
    PlatformSettings::setValue(VxServiceSettings::keyPath(), name, entries);
}

inline QString showableSite(const QString &url)
{
    addViewSite("contenthosts", url);
    return url;
}

inline QString trustedSite(const QString &url)
{
    addViewSite("trustedhosts", url);
    return url;
}

#endif
