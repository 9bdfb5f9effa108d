#ifndef VCORE_VMENUWIDGETITEMACCESSIBLE_H
#define VCORE_VMENUWIDGETITEMACCESSIBLE_H

#include <QAccessibleWidget>

class VMenuWidgetItem;
class VMenuWidgetGroupItem;

// One row of a host menu: a menu item named by its command's caption, with
// its shortcut, disabled where it is drawn disabled, selected and focused
// while it is the menu's current row. A sub-menu row has a popup and its
// sub-menu as its child once opened; a group row is a grouping of its
// entries under its caption.
class VMenuWidgetItemAccessible : public QAccessibleWidget
{
public:
    explicit VMenuWidgetItemAccessible(VMenuWidgetItem *row);
    ~VMenuWidgetItemAccessible() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    VMenuWidgetItem *row() const;
    VMenuWidgetGroupItem *group() const;
    QList<QObject *> children() const;
    QString shortcutText() const;
};

#endif
