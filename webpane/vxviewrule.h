#ifndef WEBPANE_VXVIEWRULE_H
#define WEBPANE_VXVIEWRULE_H

class QNetworkRequest;
class QUrl;
class QWebSettings;
class QWebView;

// What a view may show as its top-level document. The web engine gets no
// security fixes and runs in the host's process, so it renders trusted
// content only: the origins that get the bridge (VxPageTrust), the
// embedded pages where the add-on itself shows them, and the sites of
// "contenthosts", shown without the bridge. Every place that loads a
// page into a view, or lets a view navigate, asks this rule.
class VxViewRule
{
public:
    // Whether view may show url as its top-level document now.
    static bool mayShow(const QWebView *view, const QUrl &url);
    // A site listed in "contenthosts".
    static bool isContentHost(const QUrl &url);
    // Whether the main document's request may go (again) to url, for a
    // network layer that sees a redirect before the engine does.
    static bool mayRequestDocument(const QWebView *view, const QUrl &url);
    // Hands a web address to the desktop's browser, as links the pages
    // open outside do; anything else is dropped.
    static void openInBrowser(const QUrl &url);
    // The engine settings of every view, set where the view is made.
    static void configure(QWebSettings *settings);
    // Whether pages' script errors and console messages go to the log:
    // the "pagedebug" setting or TELLBOX_PAGE_DEBUG=1.
    static bool pageDebug();
};

#endif
