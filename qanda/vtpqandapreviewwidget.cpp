#include "qanda/vtpqandapreviewwidget.h"

#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedbackjsapi.h"

#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

namespace {

const char loadingPage[] = "qrc:/tellbox/Resources/loading.html";
const char errorPage[] = "qrc:/tellbox/Resources/404.html";

} // namespace

VTpQAndAPreviewWidget::VTpQAndAPreviewWidget(const QString &title, const QString &url, const QString &mode,
                                             QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint)
    , loadTimer(new QTimer(this))
    , title(title)
    , mode(mode)
{
    setProperty("qtspyName", QStringLiteral("VTpQAndAPreviewWidget"));
    resize(760, 580);

    mainView = new VTransparentWebView(this);
    auxView = new VTransparentWebView(this);
    auxView->setContextMenuPolicy(Qt::NoContextMenu);
    auxView->setUrl(QUrl(QLatin1String(loadingPage)));
    mainBridge = new VxFeedbackJsApi(this, mainView, nullptr);
    auxBridge = new VxFeedbackJsApi(this, auxView, nullptr);

    stack = new QStackedLayout;
    stack->addWidget(auxView);
    stack->addWidget(mainView);
    setLayout(stack);

    connect(auxBridge, &VxFeedbackJsApi::reloadView, this, &VTpQAndAPreviewWidget::onLoadStart);
    connect(mainBridge, &VxFeedbackJsApi::reloadView, this, &VTpQAndAPreviewWidget::onLoadStart);
    connect(mainView, &QWebView::loadFinished, this, &VTpQAndAPreviewWidget::onLoadFinished);
    connect(loadTimer, &QTimer::timeout, this, &VTpQAndAPreviewWidget::onLoadTimeout);
    loadTimer->setSingleShot(true);
    setUrl(url);
}

VTpQAndAPreviewWidget::~VTpQAndAPreviewWidget() = default;

int VTpQAndAPreviewWidget::currentPage() const
{
    return stack->currentIndex();
}

void VTpQAndAPreviewWidget::setTitle(const QString &text)
{
    title = text;
    update();
}

void VTpQAndAPreviewWidget::setUrl(const QString &text)
{
    if (text == url)
        return;
    url = text;
    onLoadStart();
}

void VTpQAndAPreviewWidget::setMode(const QString &text)
{
    mode = text;
}

void VTpQAndAPreviewWidget::onLoadTimeout()
{
    mainView->stop();
    auxView->load(QUrl(QLatin1String(errorPage)));
}

void VTpQAndAPreviewWidget::onErrorTimeOut()
{
    auxView->load(QUrl(QLatin1String(errorPage)));
}

void VTpQAndAPreviewWidget::onLoadStart()
{
    loadTimer->start(10000);
    auxView->load(QUrl(QLatin1String(loadingPage)));
    mainView->load(QUrl(url));
    stack->setCurrentIndex(0);
}

void VTpQAndAPreviewWidget::onLoadFinished(bool result)
{
    loadTimer->stop();
    if (result)
        stack->setCurrentIndex(1);
    else
        loadTimer->start(3000);
}
