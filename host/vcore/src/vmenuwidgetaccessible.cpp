/*
 * Presents a menu's own rows to accessibility clients as its direct children. Counting, lookup by
 * index and hit testing all go through rows(), which is built afresh on each call, so nothing has
 * to be updated when rows come, go or are hidden.
 */
#include "vmenuwidgetaccessible.h"

#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetitem.h>

VMenuWidgetAccessible::VMenuWidgetAccessible(VMenuWidget *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

VMenuWidgetAccessible::~VMenuWidgetAccessible() = default;

VMenuWidget *VMenuWidgetAccessible::menu() const
{
    return static_cast<VMenuWidget *>(widget());
}

QList<VMenuWidgetItem *> VMenuWidgetAccessible::rows() const
{
    QList<VMenuWidgetItem *> shown;
    const QList<VMenuWidgetItem *> all = menu()->items();
    for (VMenuWidgetItem *row : all) {
        // Hidden rows take no index: with A, a hidden B and C, C is child 1 here although items()
        // has it at 2.
        if (!row->isHidden())
            shown.append(row);
    }
    return shown;
}

int VMenuWidgetAccessible::childCount() const
{
    return rows().size();
}

QAccessibleInterface *VMenuWidgetAccessible::child(int index) const
{
    // An index out of range yields a null row, and Qt answers that with a null interface.
    return QAccessible::queryAccessibleInterface(rows().value(index, nullptr));
}

int VMenuWidgetAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An object that is not a menu row casts to null, which is not in the list, so the result is
    // -1.
    return rows().indexOf(qobject_cast<VMenuWidgetItem *>(child->object()));
}

QAccessibleInterface *VMenuWidgetAccessible::childAt(int x, int y) const
{
    const QList<VMenuWidgetItem *> shown = rows();
    for (VMenuWidgetItem *row : shown) {
        const QRect global(row->mapToGlobal(QPoint(0, 0)), row->size());
        if (global.contains(x, y))
            return QAccessible::queryAccessibleInterface(row);
    }
    return nullptr;
}

QAccessibleInterface *VMenuWidgetAccessible::focusChild() const
{
    VMenuWidgetItem *current = menu()->currentItem();
    if (!menu()->hasFocus() || !current)
        return nullptr;
    return QAccessible::queryAccessibleInterface(current);
}
