/*
 * Gives the donate panel its service addresses through a script object. Whenever the main frame's
 * window object is cleared, attach() checks that the page is the panel, fills the three strings
 * from the settings and only then adds the object, so the panel's scripts find it ready.
 */
#include "webpane/vxdonateservices.h"

#include "webpane/vxembeddedpages.h"
#include "webpane/vxservicesettings.h"

#include <QEvent>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

VxDonateServices::VxDonateServices(QWebView *view)
    : QObject(view)
    , view(view)
{
    if (view && view->page()) {
        connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
                &VxDonateServices::attach);
    }
}

QString VxDonateServices::donatePageUrl()
{
    return QLatin1String(VxEmbeddedPages::donatePanel);
}

bool VxDonateServices::event(QEvent *event)
{
    // Claiming the event as handled turns deleteLater() into a no-op; the view's destructor
    // deletes its children directly and is not affected.
    if (event->type() == QEvent::DeferredDelete)
        return true;
    return QObject::event(event);
}

void VxDonateServices::attach()
{
    if (!view || !view->page())
        return;
    QWebFrame *frame = view->page()->mainFrame();
    // Query and fragment do not make it another page.
    if (frame->url().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) != QUrl(donatePageUrl()))
        return;
    // Read on every load, so that a changed setting reaches the next one.
    memberHost = VxServiceSettings::memberHost();
    memberScheme = VxServiceSettings::memberScheme();
    statsHost = VxServiceSettings::statsHost();
    frame->addToJavaScriptWindowObject(QStringLiteral("donateServices"), this);
}
