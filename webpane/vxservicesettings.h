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
    // The help Q&A service's search page: "urlqanda" when set, else
    // "hostqanda" on port 9702, path "/search/task_pane"; chosen on the
    // first call and kept for the life of the process.
    static QString qandaPageUrl();
    // The address qandaPageUrl() has fixed, or would fix now, without
    // fixing it.
    static QString currentQAndAPageUrl();
    // Lets the next qandaPageUrl() read the key again (tests only).
    static void forgetQAndAPageUrl();
    // "hostmember": the membership service, as "host[:port]"; the donate
    // panel asks it for orders and profiles over HTTPS, unless the value
    // starts with "http://" (the local demo service does). Also the host of
    // its web payment page, which is always HTTP.
    static QString memberHost();
    // "https", or "http" for a value given with "http://".
    static QString memberScheme();
    // "hoststats": the statistics service of the donate panel, as
    // "host[:port]".
    static QString statsHost();
    // "urlstorage": the object storage's base URL, ending in "/"; a file's
    // object is this followed by its key.
    static QString storageBaseUrl();
    // "hoststorage": the value of the storage requests' "Host" header; by
    // default the host and port of the storage URL.
    static QString storageHost();
    // "urlsigner": where uploads are signed, a base URL without a trailing
    // slash; the signing path "/obxAuth/generate?" follows it. By default
    // the feedback service's base URL.
    static QString signerBaseUrl();
    // "storageetags": "any" when the storage names stored bodies by ETags
    // other than their MD5; anything else ("md5", the default) asks for the
    // MD5 of what was sent.
    static bool storageAnyEtags();
    // "trustedhosts": extra "host[:port]" entries whose pages get the
    // bridge, comma-separated.
    static QStringList trustedHosts();
    // "contenthosts": "host[:port]" entries, comma-separated, whose pages
    // the views may show, without the bridge.
    static QStringList contentHosts();

    // One value of the key; empty values count as missing.
    static QString value(const QString &name, const QString &defaultValue);
};

#endif
