/*
 * Gives the popup a themed background and a one-pixel border. The constructor's layout margin
 * reserves the pixels that paintEvent() draws the border on, so the two must change together.
 */
#include <vcore/vpopupwidgetex.h>

#include <vcore/vdrawhelpfunc.h>

#include <QLayout>
#include <QPainter>

VPopupWidgetEx::VPopupWidgetEx(QWidget *parent, int popupType, Qt::WindowFlags flags)
    : VPopupWidget(parent, popupType, flags)
{
    // Room for the border, which the content must not cover.
    layout()->setContentsMargins(1, 1, 1, 1);
}

VPopupWidgetEx::~VPopupWidgetEx() = default;

void VPopupWidgetEx::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QString className = QStringLiteral("VPopupWidgetEx");
    painter.fillRect(rect(), VDrawHelpFunc::getColorFromTheme(className, QStringLiteral("background"), Qt::white));
    painter.setPen(VDrawHelpFunc::getColorFromTheme(className, QStringLiteral("border"), QColor(200, 200, 200)));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline extends one past the rectangle's size: for a width of 100, 99 is passed
    // so that column 99 is still inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    paintContentBase(&painter);
}
