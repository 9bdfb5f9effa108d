#include "cmdsearch/vxtabbarnomatchwidget.h"

#include "cmdsearch/vxtabbarqandaaccessible.h"
#include "cmdsearch/vxtabbarqandawidget.h"

#include <vcore/vdpiscale.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>

VxTabbarNoMatchWidget::VxTabbarNoMatchWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette pal;
    pal.setBrush(QPalette::Base, QBrush(Qt::white));
    setPalette(pal);
    setFixedHeight(dpiScaledLength(44));
    setFixedWidth(dpiScaledLength(150));
    // The panel takes the focus when its popup opens; this is what a
    // screen reader says then.
    setAccessibleName(QObject::tr("No results"));
    setAccessibleDescription(QObject::tr("Try another keyword."));
    VxTabbarQAndAAccessible::retainFactory();
}

VxTabbarNoMatchWidget::~VxTabbarNoMatchWidget()
{
    VxTabbarQAndAAccessible::releaseFactory();
}

QRect VxTabbarNoMatchWidget::iconRect() const
{
    const QRect r = rect();
    QRect icon = r;
    icon.setSize(QSize(dpiScaledLength(16), dpiScaledLength(16)));
    icon.moveLeft(r.left() + dpiScaledLength(8));
    icon.moveTop(r.top() + dpiScaledLength(5));
    return icon;
}

QRect VxTabbarNoMatchWidget::textRect() const
{
    QRect text = rect();
    text.setWidth(dpiScaledLength(121));
    text.moveLeft(dpiScaledLength(29));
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
    VxTabbarQAndAWidget::releasePopupOf(this);
}
