#ifndef WEBPANE_VXPAGETRUST_H
#define WEBPANE_VXPAGETRUST_H

class QUrl;
class QWebView;

// Which pages may talk to the bridge: the configured service endpoints, the
// hosts the user added to "trustedhosts", and our own embedded pages where
// the add-on itself shows them. Origins are compared by their parsed
// scheme, host and port, never as text.
class VxPageTrust
{
public:
    // A trusted web origin. Embedded pages are not trusted by address
    // alone: any page could have them shown with a query of its choosing.
    static bool isTrusted(const QUrl &url);
    // Whether view's page at url gets the bridge: a trusted origin, or an
    // embedded page exactly as the add-on loaded it into this view.
    static bool isTrustedIn(const QWebView *view, const QUrl &url);
    // Loads one of the embedded pages into view as the add-on's own doing;
    // any other address is loaded as it is, untrusted.
    static void showEmbeddedPage(QWebView *view, const QUrl &page);
    // Marks page as shown by the add-on in view, for a load the caller
    // starts itself; only the embedded pages can be marked.
    static void allowEmbeddedPage(QWebView *view, const QUrl &page);
    // Same scheme, host and port (the scheme's default port when none is
    // given).
    static bool sameOrigin(const QUrl &a, const QUrl &b);
};

#endif
