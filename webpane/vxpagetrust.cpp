#include "webpane/vxpagetrust.h"

#include "webpane/vxservicesettings.h"

#include <QUrl>

namespace {

int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// A "host[:port]" entry; without a port it stands for the scheme's default.
bool matchesHostEntry(const QUrl &url, const QString &entry)
{
    const QUrl parsed(QLatin1String("http://") + entry, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.path().isEmpty())
        return false;
    if (parsed.host() != url.host())
        return false;
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return effectivePort(url) == (parsed.port() == -1 ? defaultPort : parsed.port());
}

} // namespace

bool VxPageTrust::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme() == b.scheme() && a.host() == b.host()
        && effectivePort(a) == effectivePort(b);
}

bool VxPageTrust::isWebUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool VxPageTrust::isTrusted(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    if (!isWebUrl(url))
        return false;

    const QUrl endpoints[] = {
        QUrl(VxServiceSettings::feedbackBaseUrl()),
        QUrl(VxServiceSettings::qandaPageUrl()),
    };
    for (const QUrl &endpoint : endpoints) {
        if (sameOrigin(url, endpoint))
            return true;
    }
    const QStringList entries = VxServiceSettings::trustedHosts();
    for (const QString &entry : entries) {
        if (matchesHostEntry(url, entry))
            return true;
    }
    return false;
}
