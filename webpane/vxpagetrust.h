#ifndef WEBPANE_VXPAGETRUST_H
#define WEBPANE_VXPAGETRUST_H

#include <QStringList>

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
    // embedded page exactly as the add-on loaded it into this view, for
    // the document of that load only (not for a return through history).
    static bool isTrustedIn(const QWebView *view, const QUrl &url);
    // Loads one of the embedded pages into view as the add-on's own doing;
    // any other address is loaded as it is, untrusted.
    static void showEmbeddedPage(QWebView *view, const QUrl &page);
    // Marks page as shown by the add-on in view, for the next load, which
    // the caller starts itself; only the embedded pages can be marked.
    static void allowEmbeddedPage(QWebView *view, const QUrl &page);
    // Whether the view's next document at url is an embedded page the
    // add-on is showing now.
    static bool isEmbeddedPageDue(const QWebView *view, const QUrl &url);
    // The view's main frame goes to url: the mark of an embedded page is
    // used up, and kept for this document only when url is that page.
    static void documentAccepted(QWebView *view, const QUrl &url);
    // Whether url's host and port match one of the "host[:port]" entries
    // (without a port, the scheme's default).
    static bool isListedHost(const QUrl &url, const QStringList &entries);
    // Same scheme, host and port (the scheme's default port when none is
    // given).
    static bool sameOrigin(const QUrl &a, const QUrl &b);
};

#endif
