#ifndef WEBPANE_VXSERVICESETTINGS_H
#define WEBPANE_VXSERVICESETTINGS_H

#include <QString>
#include <QStringList>

// The addresses of the remote services, from the add-on's per-user key.
// Each value falls back to a built-in default that points at the demo
// services the sample host serves on this machine.
class VxServiceSettings
{
public:
    static QString keyPath();

    // "urlfeedback": the feedback service's base URL, without a trailing
    // slash.
    static QString feedbackBaseUrl();
    // The feedback site's page: the base URL followed by "/client".
    static QString feedbackPageUrl();
    // "hostqanda": the host of the built-in help Q&A address.
    static QString qandaHost();
    // The help Q&A service's search page: "urlqanda" when set (read once
    // per process), else "hostqanda" on port 9702, path
    // "/search/task_pane".
    static QString qandaPageUrl();
    // "trustedhosts": extra "host[:port]" entries whose pages get the
    // bridge, comma-separated.
    static QStringList trustedHosts();

    // One value of the key; empty values count as missing.
    static QString value(const QString &name, const QString &defaultValue);
};

#endif
