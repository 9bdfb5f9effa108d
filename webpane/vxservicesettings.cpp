/*
 * Turns the text values of one per-user key into the addresses the services are reached at. The
 * getters read through value(), which trims and applies the default, and then bring slashes,
 * scheme or port into the form their callers join on to. Some defaults are derived from other
 * settings: the signer falls back to the feedback URL, the storage host to the storage URL. Values
 * are read again on each call, except the Q&A address once qandaPageUrl() has fixed it.
 */
#include "webpane/vxservicesettings.h"

#include "platform/platformsettings.h"

#include <QUrl>

QString VxServiceSettings::keyPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox");
}

QString VxServiceSettings::value(const QString &name, const QString &defaultValue)
{
    // Trimmed before the test, so a value of blanks alone also gives the default.
    const QString text = PlatformSettings::value(keyPath(), name).toString().trimmed();
    return text.isEmpty() ? defaultValue : text;
}

QString VxServiceSettings::feedbackBaseUrl()
{
    QString url = value(QStringLiteral("urlfeedback"), QStringLiteral("http://127.0.0.1:9701"));
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString VxServiceSettings::feedbackPageUrl()
{
    return feedbackBaseUrl() + QLatin1String("/client");
}

QString VxServiceSettings::qandaHost()
{
    return value(QStringLiteral("hostqanda"), QStringLiteral("127.0.0.1"));
}

namespace {
// One address for the whole process, shared by every main window's pane
// and by the trust rule, so both always agree on the service's origin.
QString qandaPageAddress;
} // namespace

QString VxServiceSettings::currentQAndAPageUrl()
{
    // A fixed address wins over the key, so the trust rule keeps matching the page the panes were
    // given.
    if (!qandaPageAddress.isEmpty())
        return qandaPageAddress;
    const QString configured = value(QStringLiteral("urlqanda"), QString());
    // "hostqanda" has to be a bare host, since the scheme, port 9702 and path are put around it.
    // It has no effect while "urlqanda" is set.
    return configured.isEmpty() ? QLatin1String("http://") + qandaHost() + QLatin1String(":9702/search/task_pane")
                                : configured;
}

QString VxServiceSettings::qandaPageUrl()
{
    // Read once; later edits of the key take effect in the next process.
    if (qandaPageAddress.isEmpty())
        qandaPageAddress = currentQAndAPageUrl();
    return qandaPageAddress;
}

void VxServiceSettings::forgetQAndAPageUrl()
{
    qandaPageAddress.clear();
}

namespace {

// The scheme matters here: memberScheme() reads it from this default and would answer "https"
// without it.
const char memberDefault[] = "http://127.0.0.1:9705";
const char statsDefault[] = "127.0.0.1:9705";

// "host[:port]" from a value that may carry a scheme or a trailing slash.
QString hostPart(QString value)
{
    const int scheme = value.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        value = value.mid(scheme + 3);
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace

QString VxServiceSettings::memberHost()
{
    return hostPart(value(QStringLiteral("hostmember"), QLatin1String(memberDefault)));
}

QString VxServiceSettings::memberScheme()
{
    // Reads the raw value again, because memberHost() has dropped the scheme. A bare "host:9705"
    // gives "https".
    const QString text = value(QStringLiteral("hostmember"), QLatin1String(memberDefault));
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ? QStringLiteral("http")
                                                                           : QStringLiteral("https");
}

QString VxServiceSettings::statsHost()
{
    return hostPart(value(QStringLiteral("hoststats"), QLatin1String(statsDefault)));
}

QString VxServiceSettings::storageBaseUrl()
{
    QString url = value(QStringLiteral("urlstorage"), QStringLiteral("http://127.0.0.1:9703/zefro/"));
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString VxServiceSettings::storageHost()
{
    const QUrl url(storageBaseUrl());
    QString authority = url.host();
    if (url.port() != -1)
        authority += QLatin1Char(':') + QString::number(url.port());
    return value(QStringLiteral("hoststorage"), authority);
}

QString VxServiceSettings::signerBaseUrl()
{
    QString url = value(QStringLiteral("urlsigner"), feedbackBaseUrl());
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

bool VxServiceSettings::storageAnyEtags()
{
    // Only the one word loosens the check: a mistyped value keeps it.
    return value(QStringLiteral("storageetags"), QStringLiteral("md5")).compare(QLatin1String("any"), Qt::CaseInsensitive)
           == 0;
}

namespace {

QStringList hostList(const QString &name)
{
    QStringList hosts;
    const QStringList entries = VxServiceSettings::value(name, QString()).split(QLatin1Char(','));
    // Blank entries are dropped, so "a, ,b," gives just "a" and "b".
    for (const QString &entry : entries) {
        const QString host = entry.trimmed();
        if (!host.isEmpty())
            hosts << host;
    }
    return hosts;
}

} // namespace

QStringList VxServiceSettings::trustedHosts()
{
    return hostList(QStringLiteral("trustedhosts"));
}

QStringList VxServiceSettings::contentHosts()
{
    return hostList(QStringLiteral("contenthosts"));
}
