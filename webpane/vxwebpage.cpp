#include "webpane/vxwebpage.h"

#include "webpane/vxpagetrust.h"
#include "webpane/vxviewrule.h"

#include <QEvent>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebView>

namespace {

// How long after a press, release or key a link or form counts as the
// person's: the engine submits forms from a timer of its own.
constexpr qint64 gestureWindowMs = 1000;

} // namespace

VxWebPage::VxWebPage(QWebView *view)
    : QWebPage(view)
    , webView(view)
    , debug(VxViewRule::pageDebug())
{
    VxViewRule::configure(settings());
}

VxWebPage::~VxWebPage() = default;

bool VxWebPage::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchEnd:
        lastInput.start();
        break;
    default:
        break;
    }
    return QWebPage::event(event);
}

bool VxWebPage::takePersonsGesture()
{
    const bool recent = lastInput.isValid() && lastInput.elapsed() < gestureWindowMs;
    lastInput.invalidate();
    return recent;
}

bool VxWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    const QUrl url = request.url();
    // Frames of a trusted page are its author's choice.
    if (frame && frame != mainFrame())
        return QWebPage::acceptNavigationRequest(frame, request, type);

    // A move within the document shown: no new document.
    const QUrl current = mainFrame()->url();
    if (frame && url.hasFragment() && !current.isEmpty()
        && url.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment))
        return true;

    // A page that reloads itself: the embedded page the add-on showed stays
    // its own, as a history return to it would not.
    if (frame && type == NavigationTypeReload && url == current && url.scheme() == QLatin1String("qrc")
        && VxPageTrust::isTrustedIn(webView, url))
        VxPageTrust::allowEmbeddedPage(webView, url);

    // A main-frame load, a redirect of one (which keeps the type of the
    // navigation it ends), or, without a frame, a link that asks for a new
    // window. A gesture explains one navigation only.
    const bool byPerson = (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)
        && takePersonsGesture();
    if (frame && VxViewRule::mayShow(webView, url)) {
        VxPageTrust::documentAccepted(webView, url);
        return true;
    }
    if (byPerson)
        VxViewRule::openInBrowser(url);
    if (debug)
        qWarning().noquote() << "tellbox page: refused" << (byPerson ? "(sent to the browser)" : "")
                             << url.toString(QUrl::RemoveUserInfo);
    Q_EMIT navigationRefused(url, byPerson);
    return false;
}

QWebPage *VxWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    // Pages open outside links through the bridge; nothing opens here.
    return nullptr;
}

void VxWebPage::javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID)
{
    if (!debug)
        return;
    const QString source = sourceID.isEmpty() ? mainFrame()->url().toString(QUrl::RemoveUserInfo) : sourceID;
    qWarning().noquote() << QStringLiteral("tellbox page: %1:%2: %3").arg(source).arg(lineNumber).arg(message);
}
