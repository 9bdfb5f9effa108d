/*
 * Decides from parsed addresses whether a page is trusted, with web pages and embedded qrc pages
 * taking separate paths. A web page must share the origin of a service endpoint or match a listed
 * host. An embedded page depends on two dynamic properties of its view: allowEmbeddedPage() sets
 * the due mark, documentAccepted() turns it into the shown mark or clears both, and isTrustedIn()
 * reads the shown mark. The due mark therefore has to be set before the load it is meant for.
 */
#include "webpane/vxpagetrust.h"

#include "pageservices/vxpagerequest.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxservicesettings.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebView>

namespace {

int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// A "host[:port]" entry; without a port it stands for the scheme's default.
bool matchesHostEntry(const QUrl &url, const QString &entry)
{
    // The scheme is put in front only so that QUrl can split host from port. An entry with a path
    // is refused, even "intranet/", whose path is "/".
    const QUrl parsed(QLatin1String("http://") + entry, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.path().isEmpty())
        return false;
    if (parsed.host() != url.host())
        return false;
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return effectivePort(url) == (parsed.port() == -1 ? defaultPort : parsed.port());
}

// The embedded page the add-on is about to show in a view, and the one
// the view's current document came from.
const char duePageProperty[] = "vxEmbeddedPageDue";
const char shownPageProperty[] = "vxEmbeddedPageShown";

bool isEmbeddedPage(const QUrl &url)
{
    const QString text = url.toString();
    for (const char *page : {VxEmbeddedPages::loading, VxEmbeddedPages::error, VxEmbeddedPages::donatePanel}) {
        if (text == QLatin1String(page))
            return true;
    }
    return false;
}

} // namespace

void VxPageTrust::allowEmbeddedPage(QWebView *view, const QUrl &page)
{
    if (!view || !isEmbeddedPage(page))
        return;
    view->setProperty(duePageProperty, page.toString());
}

void VxPageTrust::showEmbeddedPage(QWebView *view, const QUrl &page)
{
    if (!view)
        return;
    // Marked before the load, because VxWebPage::acceptNavigationRequest() refuses a qrc page that
    // is not due.
    allowEmbeddedPage(view, page);
    view->load(page);
}

bool VxPageTrust::isEmbeddedPageDue(const QWebView *view, const QUrl &url)
{
    // The exact address: a query or fragment would be the page's say.
    return view && isEmbeddedPage(url) && view->property(duePageProperty).toString() == url.toString();
}

void VxPageTrust::documentAccepted(QWebView *view, const QUrl &url)
{
    if (!view)
        return;
    // Read before the next line clears the mark it depends on.
    const bool due = isEmbeddedPageDue(view, url);
    view->setProperty(duePageProperty, QVariant());
    view->setProperty(shownPageProperty, due ? QVariant(url.toString()) : QVariant());
}

bool VxPageTrust::isTrustedIn(const QWebView *view, const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return view && isEmbeddedPage(url) && view->property(shownPageProperty).toString() == url.toString();
    return isTrusted(url);
}

bool VxPageTrust::isListedHost(const QUrl &url, const QStringList &entries)
{
    if (!VxPageRequest::isWebUrl(url))
        return false;
    for (const QString &entry : entries) {
        if (matchesHostEntry(url, entry))
            return true;
    }
    return false;
}

bool VxPageTrust::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme() == b.scheme() && a.host() == b.host()
        && effectivePort(a) == effectivePort(b);
}

bool VxPageTrust::isTrusted(const QUrl &url)
{
    if (!VxPageRequest::isWebUrl(url))
        return false;

    const QUrl endpoints[] = {
        QUrl(VxServiceSettings::feedbackBaseUrl()),
        // Not fixed here: the Q&A pane's first run decides the address.
        QUrl(VxServiceSettings::currentQAndAPageUrl()),
    };
    for (const QUrl &endpoint : endpoints) {
        if (sameOrigin(url, endpoint))
            return true;
    }
    return isListedHost(url, VxServiceSettings::trustedHosts());
}
