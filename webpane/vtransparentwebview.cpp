#include "webpane/vtransparentwebview.h"

#include "pageservices/vxviewnetworkaccess.h"
#include "webpane/vxwebpage.h"

#include <vcore/vdrawhelpfunc.h>

#include <QMouseEvent>
#include <QWebPage>

VTransparentWebView::VTransparentWebView(QWidget *parent)
    : QWebView(parent)
{
    // The page keeps the view to what it may show; set before anyone
    // connects to its frames.
    auto *page = new VxWebPage(this);
    setPage(page);
    VxViewNetworkAccess::install(page);
}

VTransparentWebView::~VTransparentWebView() = default;

void VTransparentWebView::mousePressEvent(QMouseEvent *event)
{
    QWebView::mousePressEvent(event);
    event->ignore();
}

void VTransparentWebView::mouseReleaseEvent(QMouseEvent *event)
{
    QWebView::mouseReleaseEvent(event);
    event->ignore();
}

void VTransparentWebView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWebView::mouseDoubleClickEvent(event);
    event->ignore();
}

void VTransparentWebView::mouseMoveEvent(QMouseEvent *event)
{
    QWebView::mouseMoveEvent(event);
    event->ignore();
}

void VTransparentWebView::paintEvent(QPaintEvent *event)
{
    // Read on every paint, so a theme change shows at the next repaint.
    QPalette palette = page()->palette();
    const QColor background = VDrawHelpFunc::getColorFromTheme(QStringLiteral("VxTaskPaneContainer"),
                                                               QStringLiteral("background"), QColor());
    palette.setBrush(QPalette::Base, QBrush(background));
    if (palette != page()->palette())
        setPalette(palette);
    QWebView::paintEvent(event);
}
