#ifndef VCORE_VMENUWIDGETGROUPITEM_H
#define VCORE_VMENUWIDGETGROUPITEM_H

#include <vcore/vmenuwidgetitem.h>

class VAbstractListCommand;

// The entries of a list command shown inline, under a caption line; each
// entry is a child row of its own.
class VCORE_EXPORT VMenuWidgetGroupItem : public VMenuWidgetItem
{
    Q_OBJECT
public:
    VMenuWidgetGroupItem(VAbstractListCommand *command, VMenuWidget *menu);
    ~VMenuWidgetGroupItem() override;

    bool isSelectable() const override;
    QList<VMenuWidgetItem *> entries() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void insertEntry(int index, VCommand *command);
    void removeEntry(VCommand *command);
    int headerHeight() const;

    QList<VMenuWidgetItem *> m_entries;
};

#endif
