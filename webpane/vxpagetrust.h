#ifndef WEBPANE_VXPAGETRUST_H
#define WEBPANE_VXPAGETRUST_H

class QUrl;

// Which pages may talk to the bridge: our own bundles, the configured
// service endpoints and the hosts the user added to "trustedhosts". Origins
// are compared by their parsed scheme, host and port, never as text.
class VxPageTrust
{
public:
    static bool isTrusted(const QUrl &url);
    // Same scheme, host and port (the scheme's default port when none is
    // given).
    static bool sameOrigin(const QUrl &a, const QUrl &b);
    // A valid http or https address with a host: all that pages may hand
    // to the network or the desktop.
    static bool isWebUrl(const QUrl &url);
};

#endif
