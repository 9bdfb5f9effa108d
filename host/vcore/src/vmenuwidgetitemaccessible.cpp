/*
 * Describes menu rows to assistive technology, reading each answer from the live row so that
 * nothing here can go stale. The same class serves plain rows, sub-menu rows and groups, and tells
 * them apart by casting the widget. children() is the one source for counting, indexing and hit
 * testing, which keeps their indexes in step. Actions pass through doAction() back to the row's
 * own activate(), so a reader and a mouse click take the same path.
 */
#include "vmenuwidgetitemaccessible.h"

#include <vcore/vcommand.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetgroupitem.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vmenuwidgetpopupitem.h>
#include <vcore/vpopupwidget.h>

namespace {

// The caption as drawn: mnemonic markers hidden, a doubled one shown once.
QString withoutMnemonics(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // The increment consumes both characters of a pair, while a lone marker is dropped:
            // "&Save && Close" becomes "Save & Close".
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                plain.append(caption.at(++i));
            continue;
        }
        plain.append(caption.at(i));
    }
    return plain;
}

} // namespace

VMenuWidgetItemAccessible::VMenuWidgetItemAccessible(VMenuWidgetItem *row)
    : QAccessibleWidget(row, QAccessible::MenuItem)
{
}

VMenuWidgetItemAccessible::~VMenuWidgetItemAccessible() = default;

VMenuWidgetItem *VMenuWidgetItemAccessible::row() const
{
    // The cast holds because the constructor accepts only a VMenuWidgetItem.
    return static_cast<VMenuWidgetItem *>(widget());
}

VMenuWidgetGroupItem *VMenuWidgetItemAccessible::group() const
{
    return qobject_cast<VMenuWidgetGroupItem *>(widget());
}

QAccessible::Role VMenuWidgetItemAccessible::role() const
{
    // The base was constructed as a menu item, so groups are told apart here on each query.
    return group() ? QAccessible::Grouping : QAccessible::MenuItem;
}

QString VMenuWidgetItemAccessible::shortcutText() const
{
    VCommand *command = row()->command();
    return command ? command->shortcut().toString(QKeySequence::NativeText) : QString();
}

QString VMenuWidgetItemAccessible::text(QAccessible::Text t) const
{
    VCommand *command = row()->command();
    switch (t) {
    case QAccessible::Name:
        // Without a command the base class answers, from the widget's accessible name.
        return command ? withoutMnemonics(command->text()) : QAccessibleWidget::text(t);
    case QAccessible::Accelerator:
        return group() ? QString() : shortcutText();
    case QAccessible::Description:
        // A tool tip that equals the caption is left out, since it would be read twice.
        if (command && !command->toolTip().isEmpty() && command->toolTip() != command->text())
            return command->toolTip();
        return QAccessibleWidget::text(t);
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State VMenuWidgetItemAccessible::state() const
{
    QAccessible::State state;
    VMenuWidgetItem *item = row();
    if (!item->isVisible())
        state.invisible = true;
    // A group is only a container, so it reports no enabled, focus or selection state.
    if (group())
        return state;
    // Drawn in the disabled colours exactly when the keyboard skips it.
    const bool selectable = item->isSelectable();
    // A hidden row is not selectable either, so it is excluded here to keep hidden from being
    // reported as disabled.
    state.disabled = !selectable && !item->isHidden();
    state.focusable = selectable;
    state.selectable = selectable;
    if (item->isCurrent()) {
        state.selected = true;
        // Keyboard focus is tested on the menu, not the row; the current row speaks for it.
        state.focused = item->menu() && item->menu()->hasFocus();
    }
    if (auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(item)) {
        state.hasPopup = true;
        // The popup is null until the row is first activated, which counts as collapsed.
        const bool open = popupRow->subMenuPopup() && popupRow->subMenuPopup()->isVisible();
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
    }
    return state;
}

QAccessibleInterface *VMenuWidgetItemAccessible::parent() const
{
    // Rows lie in the menu's scroll area; to a reader they are the menu's
    // (or their group's) own children.
    for (QWidget *up = row()->parentWidget(); up; up = up->parentWidget()) {
        // The nearest match wins, so an entry inside a group reports the group and not the menu
        // around it.
        if (qobject_cast<VMenuWidgetGroupItem *>(up) || qobject_cast<VMenuWidget *>(up))
            return QAccessible::queryAccessibleInterface(up);
    }
    return QAccessibleWidget::parent();
}

QList<QObject *> VMenuWidgetItemAccessible::children() const
{
    // Built anew on each call: a group gives its entries that are not hidden, a sub-menu row the
    // content of its popup, and a plain row nothing.
    QList<QObject *> result;
    if (VMenuWidgetGroupItem *rows = group()) {
        const QList<VMenuWidgetItem *> entries = rows->entries();
        for (VMenuWidgetItem *entry : entries) {
            if (!entry->isHidden())
                result.append(entry);
        }
    } else if (auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(row())) {
        VPopupWidget *popup = popupRow->subMenuPopup();
        // Only existence is tested, so the sub-menu stays a child after its popup closes.
        if (popup && popup->contentWidget())
            result.append(popup->contentWidget());
    }
    return result;
}

int VMenuWidgetItemAccessible::childCount() const
{
    return children().size();
}

QAccessibleInterface *VMenuWidgetItemAccessible::child(int index) const
{
    // value() turns an index out of range into null, for which Qt returns no interface.
    return QAccessible::queryAccessibleInterface(children().value(index, nullptr));
}

int VMenuWidgetItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object())
        return -1;
    return children().indexOf(child->object());
}

QAccessibleInterface *VMenuWidgetItemAccessible::childAt(int x, int y) const
{
    // A sub-menu's content lies in its own popup window, so only groups are searched by position.
    if (!group())
        return nullptr;
    const QList<QObject *> entries = children();
    for (QObject *object : entries) {
        // For a group, children() holds nothing but rows, so each object is a widget. The test is
        // made in screen coordinates, as x and y are.
        auto *entry = static_cast<QWidget *>(object);
        if (QRect(entry->mapToGlobal(QPoint(0, 0)), entry->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(entry);
    }
    return nullptr;
}

QStringList VMenuWidgetItemAccessible::actionNames() const
{
    // doAction() checks this list, so an empty one also stops actions on disabled rows and groups.
    if (group() || !row()->isSelectable())
        return QStringList();
    // Both names end in the same activate() call, which opens the sub-menu.
    if (qobject_cast<VMenuWidgetPopupItem *>(row()))
        return QStringList{showMenuAction(), pressAction()};
    return QStringList{pressAction()};
}

void VMenuWidgetItemAccessible::doAction(const QString &actionName)
{
    if (!actionNames().contains(actionName))
        return;
    VMenuWidgetItem *item = row();
    // Made current first, as a mouse click does, while the row surely still exists.
    if (VMenuWidget *menu = item->menu())
        menu->setCurrentItem(item);
    // May close the menu and so delete this row.
    item->activate();
}

QStringList VMenuWidgetItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    const QString keys = shortcutText();
    // The shortcut stands for pressing the row, so the show-menu action reports no keys.
    if (actionName == pressAction() && !keys.isEmpty())
        return QStringList{keys};
    return QStringList();
}
