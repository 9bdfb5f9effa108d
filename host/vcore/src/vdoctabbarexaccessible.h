#ifndef VCORE_VDOCTABBAREXACCESSIBLE_H
#define VCORE_VDOCTABBAREXACCESSIBLE_H

#include <QAccessibleWidget>
#include <QHash>

class VDocTabbarEx;

// The document tab bar as a page tab list: its tabs, its two scroll buttons
// (in the order and at the indexes Qt's own tab bar gives them), then the
// search widget it carries, which would otherwise be an orphan that no
// reader walking the tree or probing the screen finds.
class VDocTabbarExAccessible : public QAccessibleWidget
{
public:
    explicit VDocTabbarExAccessible(VDocTabbarEx *bar);
    ~VDocTabbarExAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    VDocTabbarEx *bar() const;
    QWidget *scrollButton(int which) const;

    mutable QHash<int, QAccessible::Id> m_tabs;
};

#endif
