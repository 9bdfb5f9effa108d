/*
 * Makes a row that opens a sub-menu beside itself instead of triggering its command. The popup and
 * its menu are built from the list command on first activation and reused while they exist, so
 * subMenuPopup() is null before that. Painting reuses the base row with no trailing text and adds
 * an arrow at the right.
 */
#include <vcore/vmenuwidgetpopupitem.h>

#include <vcore/vabstractlistcommand.h>
#include <vcore/vdpiscale.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vpopupwidgetex.h>

#include <QAccessible>
#include <QPainter>
#include <QPolygon>

VMenuWidgetPopupItem::VMenuWidgetPopupItem(VAbstractListCommand *command, VMenuWidget *menu)
    : VMenuWidgetItem(command, menu)
{
}

VMenuWidgetPopupItem::~VMenuWidgetPopupItem() = default;

QSize VMenuWidgetPopupItem::sizeHint() const
{
    // The extra width keeps the caption off the arrow: unscaled, in a row W wide the caption ends
    // at W - 24 and the arrow starts at W - 17.
    return rowSizeHint(QString()) + QSize(dpiScaledLength(12), 0);
}

void VMenuWidgetPopupItem::activate()
{
    auto *list = qobject_cast<VAbstractListCommand *>(command());
    if (!list || !isSelectable())
        return;
    if (!m_subMenu) {
        // The row is the sub-menu's parent: closing walks back through it.
        auto *popup = new VPopupWidgetEx(this, 0, Qt::Popup);
        auto *subMenu = new VMenuWidget(list, popup);
        // A reader names the window the focus enters: the row's caption.
        if (QAccessibleInterface *row = QAccessible::queryAccessibleInterface(this)) {
            // Taken through the accessible interface, so the name comes without mnemonic markers.
            popup->setAccessibleName(row->text(QAccessible::Name));
            subMenu->setAccessibleName(popup->accessibleName());
        }
        popup->setContentWidget(subMenu);
        m_subMenu = popup;
    }
    // An open sub-menu keeps its current row.
    if (m_subMenu->isVisible())
        return;
    // x = width() is one past the row's last pixel, so the popup starts beside the row; popup()
    // may shift it to fit the screen.
    m_subMenu->popup(this, mapToGlobal(QPoint(width(), 0)));
    if (auto *subMenu = qobject_cast<VMenuWidget *>(m_subMenu->contentWidget()))
        subMenu->setCurrentItem(subMenu->getFirstEnableItem());
}

VPopupWidget *VMenuWidgetPopupItem::subMenuPopup() const
{
    return m_subMenu.data();
}

void VMenuWidgetPopupItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintRow(&painter, QString());

    const int half = dpiScaledLength(4);
    const int x = rect().right() - dpiScaledLength(12);
    const int y = rect().center().y();
    QPolygon arrow;
    arrow << QPoint(x - half, y - half) << QPoint(x, y) << QPoint(x - half, y + half);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor(foregroundRole()));
    painter.drawPolygon(arrow);
}
