#ifndef VCORE_VAPPLICATIONACCESSIBLE_H
#define VCORE_VAPPLICATIONACCESSIBLE_H

#include <QAccessibleApplication>

class QWindow;

// The application as assistive technology sees it: Qt's own, plus the popup
// windows that are showing. Qt leaves popups out of the application's
// children, so a reader that walks up from a popup's focused row finds a
// window with no place in the tree, takes it for a dead object and drops
// everything it would say of it (the list's name, the number of results).
class VApplicationAccessible : public QAccessibleApplication
{
public:
    VApplicationAccessible();
    ~VApplicationAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QAccessibleInterface *> popups() const;
};

#endif
