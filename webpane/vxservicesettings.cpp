#include "webpane/vxservicesettings.h"

#include "platform/platformsettings.h"

QString VxServiceSettings::keyPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox");
}

QString VxServiceSettings::value(const QString &name, const QString &defaultValue)
{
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

QString VxServiceSettings::qandaPageUrl()
{
    // The user's own address is read once; later edits of the key take
    // effect in the next process.
    static const QString configured = PlatformSettings::value(keyPath(), QStringLiteral("urlqanda")).toString();
    if (!configured.isEmpty())
        return configured;
    return QLatin1String("http://") + qandaHost() + QLatin1String(":9702/search/task_pane");
}

QStringList VxServiceSettings::trustedHosts()
{
    QStringList hosts;
    const QStringList entries = value(QStringLiteral("trustedhosts"), QString()).split(QLatin1Char(','));
    for (const QString &entry : entries) {
        const QString host = entry.trimmed();
        if (!host.isEmpty())
            hosts << host;
    }
    return hosts;
}
