#ifndef VCORE_VMENUWIDGETACCESSIBLE_H
#define VCORE_VMENUWIDGETACCESSIBLE_H

#include <QAccessibleWidget>

class VMenuWidget;
class VMenuWidgetItem;

// A host menu as a popup menu whose children are its rows, in display
// order, without the scroll area that holds them. The current row is the
// focused child while the menu has the keyboard focus.
class VMenuWidgetAccessible : public QAccessibleWidget
{
public:
    explicit VMenuWidgetAccessible(VMenuWidget *menu);
    ~VMenuWidgetAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    VMenuWidget *menu() const;
    QList<VMenuWidgetItem *> rows() const;
};

#endif
