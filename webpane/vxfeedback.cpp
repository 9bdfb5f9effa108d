#include "webpane/vxfeedback.h"

#include "pageservices/vxpagerequest.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxdonateservices.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxtpfeedbackcommand.h"
#include "webpane/vxviewrule.h"

#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

namespace {

int loadTimeoutMs = 10000;
int errorDelayMs = 500;
const VxFeedback::PreviewWindows *previewWindows = nullptr;

QWidget *createFeedbackWidget(VxTpFeedbackCommand *owner, QWidget *parent)
{
    return new VxFeedback(owner, parent);
}

void setFeedbackUrl(QWidget *pane, const QString &url)
{
    if (auto *feedback = qobject_cast<VxFeedback *>(pane))
        feedback->setUrl(url);
}

const VxWebPanes::Api panes = {&createFeedbackWidget, &setFeedbackUrl};

} // namespace

const VxWebPanes::Api *VxFeedback::panesApi()
{
    return &panes;
}

VxFeedback::VxFeedback(VxTpFeedbackCommand *owner, QWidget *parent)
    : QWidget(parent)
    , owner(owner)
    , loadTimer(new QTimer(this))
{
    setContentsMargins(0, 1, 1, 0);

    mainView = new VTransparentWebView(this);
    mainBridge = new VxFeedbackJsApi(this, mainView, owner);
    new VxDonateServices(mainView);

    auxView = new VTransparentWebView(this);
    VxPageTrust::allowEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::loading)));
    auxView->setUrl(QUrl(QLatin1String(VxEmbeddedPages::loading)));
    auxView->setContextMenuPolicy(Qt::NoContextMenu);
    auxBridge = new VxFeedbackJsApi(this, auxView, owner);

    stack = new QStackedLayout;
    stack->addWidget(auxView);
    stack->addWidget(mainView);
    stack->setCurrentIndex(0);
    setLayout(stack);

    connect(auxBridge, &VxFeedbackJsApi::reloadView, this, &VxFeedback::onLoadStart);
    connect(mainBridge, &VxFeedbackJsApi::reloadView, this, &VxFeedback::onLoadStart);
    connect(mainBridge, &VxFeedbackJsApi::reloadUrl, this, &VxFeedback::onReloadUrl);
    connect(mainBridge, &VxFeedbackJsApi::previewUrl, this, &VxFeedback::onPreviewLink);
    connect(mainView, &QWebView::loadFinished, this, &VxFeedback::onLoadFinished);
    connect(loadTimer, &QTimer::timeout, this, &VxFeedback::onLoadTimeout);
    loadTimer->setSingleShot(true);

    loadTimer->start(loadTimeoutMs);
}

VxFeedback::~VxFeedback()
{
    // A view that goes while it loads reports a failed load from its
    // destructor, when the timer and this widget are already half gone.
    mainView->disconnect(this);
    auxBridge->disconnect(this);
    mainBridge->disconnect(this);
}

void VxFeedback::setLoadTimeouts(int loadMs, int errorDelay)
{
    loadTimeoutMs = loadMs > 0 ? loadMs : 10000;
    errorDelayMs = errorDelay > 0 ? errorDelay : 500;
}

QWidget *VxFeedback::previewWidget() const
{
    return previewWindow.data();
}

int VxFeedback::currentPage() const
{
    return stack->currentIndex();
}

void VxFeedback::setUrl(const QString &url)
{
    // The donate panel, when the command asks for it, is ours to show.
    VxPageTrust::allowEmbeddedPage(mainView, QUrl(url));
    showPage(url);
}

void VxFeedback::showPage(const QString &url)
{
    if (!VxViewRule::mayShow(mainView, QUrl(url)))
        return;
    this->url = url;
    mainView->stop();
    mainView->setUrl(QUrl(url));
}

void VxFeedback::setPreviewWindows(const PreviewWindows *windows)
{
    previewWindows = windows;
}

void VxFeedback::onLoadStart()
{
    loadTimer->start(loadTimeoutMs);
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::loading)));
    // Only the command gives the pane an embedded page: ours to show again.
    VxPageTrust::showEmbeddedPage(mainView, QUrl(url));
    stack->setCurrentIndex(0);
}

void VxFeedback::onLoadFinished(bool result)
{
    loadTimer->stop();
    if (result)
        stack->setCurrentIndex(1);
    else
        loadTimer->start(errorDelayMs);
}

void VxFeedback::onLoadTimeout()
{
    mainView->stop();
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::error)));
}

void VxFeedback::onErrorTimeOut()
{
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::error)));
}

void VxFeedback::onReloadUrl(QString url)
{
    // The page's wish (the signal is the page's to emit as well): web
    // addresses the view may show only, never one of our pages as if we
    // showed it.
    if (!mainView || !VxPageRequest::isWebUrl(QUrl(url)) || !VxViewRule::mayShow(mainView, QUrl(url)))
        return;
    showPage(url);
    onLoadStart();
}

void VxFeedback::onPreviewLink(QString title, QString url, QString mode)
{
    // Pages emit the signal directly too: the preview shows web pages the
    // views may show only (the bridge sends the others to the browser).
    if (!previewWindows || !VxPageRequest::isWebUrl(QUrl(url)) || !VxViewRule::mayShow(nullptr, QUrl(url)))
        return;
    if (!previewWindow) {
        VxApplication *app = VxApplication::instance();
        if (VxMainWindow *window = app ? app->findRelativeMainWindowX(this) : nullptr)
            previewWindow = previewWindows->create(title, url, mode, window);
    }
    if (!previewWindow)
        return;
    previewWindows->show(previewWindow, title, url, mode);
}
