#include "cmdsearch/vxtabbarnomatchwidget.h"

#include <vcore/vdpiscale.h>
#include <vcore/vpopupwidget.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

// Each length is scaled and truncated on its own, never summed first.
int scaled(double length)
{
    return static_cast<int>(dpiScaled(length));
}

} // namespace

VxTabbarNoMatchWidget::VxTabbarNoMatchWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette pal;
    pal.setBrush(QPalette::Base, QBrush(Qt::white));
    setPalette(pal);
    setFixedHeight(scaled(44));
    setFixedWidth(scaled(150));
}

VxTabbarNoMatchWidget::~VxTabbarNoMatchWidget() = default;

QRect VxTabbarNoMatchWidget::iconRect() const
{
    const QRect r = rect();
    QRect icon = r;
    icon.setSize(QSize(scaled(16), scaled(16)));
    icon.moveLeft(r.left() + scaled(8));
    icon.moveTop(r.top() + scaled(5));
    return icon;
}

QRect VxTabbarNoMatchWidget::textRect() const
{
    QRect text = rect();
    text.setWidth(scaled(121));
    text.moveLeft(scaled(29));
    return text;
}

void VxTabbarNoMatchWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawImage(iconRect(), QImage(QStringLiteral(":/tellbox/qanda/tabbar/nomatch.png")));
    painter.setPen(QColor(66, 66, 66));
    painter.setBrush(Qt::NoBrush);
    // Not a literal: the font cache keeps the family name after the library
    // is unloaded.
    painter.setFont(QFont(QString::fromLatin1("Microsoft YaHei"), 9));
    painter.drawText(textRect(), Qt::AlignVCenter, QObject::tr("No results.\nTry another keyword."));
}

void VxTabbarNoMatchWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The popup exists only for this panel; once it closes nothing reuses it.
    if (VPopupWidget *popup = qobject_cast<VPopupWidget *>(parentWidget()))
        popup->deleteLater();
}
