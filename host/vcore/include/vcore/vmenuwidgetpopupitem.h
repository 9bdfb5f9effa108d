#ifndef VCORE_VMENUWIDGETPOPUPITEM_H
#define VCORE_VMENUWIDGETPOPUPITEM_H

#include <vcore/vmenuwidgetitem.h>

class VAbstractListCommand;
class VPopupWidget;

// A row that opens its list command as a sub-menu beside the menu.
class VCORE_EXPORT VMenuWidgetPopupItem : public VMenuWidgetItem
{
    Q_OBJECT
public:
    VMenuWidgetPopupItem(VAbstractListCommand *command, VMenuWidget *menu);
    ~VMenuWidgetPopupItem() override;

    QSize sizeHint() const override;
    void activate() override;

    VPopupWidget *subMenuPopup() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<VPopupWidget> m_subMenu;
};

#endif
