/*
 * Numbers the showing popups after the children that Qt's own application interface reports, whose
 * indexes stay as they were. The popup list is built anew on each call, so an index past Qt's
 * children holds only until a popup opens or closes. The three overrides share that order and have
 * to change together.
 */
#include "vapplicationaccessible.h"

#include <QGuiApplication>
#include <QWindow>

VApplicationAccessible::VApplicationAccessible() = default;

VApplicationAccessible::~VApplicationAccessible() = default;

QList<QAccessibleInterface *> VApplicationAccessible::popups() const
{
    QList<QAccessibleInterface *> shown;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->type() != Qt::Popup || !window->isVisible())
            continue;
        QAccessibleInterface *root = window->accessibleRoot();
        // Only a popup that names the application as its parent: the tree
        // has to read the same walking down as walking up.
        QAccessibleInterface *up = root ? root->parent() : nullptr;
        if (up && up->object() == qApp)
            shown.append(root);
    }
    return shown;
}

int VApplicationAccessible::childCount() const
{
    return QAccessibleApplication::childCount() + popups().size();
}

QAccessibleInterface *VApplicationAccessible::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    // With 2 children from Qt, index 3 is popup 1; past the last popup value() gives null.
    return popups().value(index - windows, nullptr);
}

int VApplicationAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int index = QAccessibleApplication::indexOfChild(child);
    if (index >= 0 || !child)
        return index;
    const QList<QAccessibleInterface *> shown = popups();
    for (int i = 0; i < shown.size(); ++i) {
        // Compared by object, so the answer does not depend on which interface instance the caller
        // holds.
        if (shown.at(i)->object() == child->object())
            return QAccessibleApplication::childCount() + i;
    }
    return -1;
}
