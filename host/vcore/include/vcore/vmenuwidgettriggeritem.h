#ifndef VCORE_VMENUWIDGETTRIGGERITEM_H
#define VCORE_VMENUWIDGETTRIGGERITEM_H

#include <vcore/vmenuwidgetitem.h>

class VTriggerCommand;

// A row that runs its command: icon, caption, shortcut column; greyed when
// the command is disabled.
class VCORE_EXPORT VMenuWidgetTriggerItem : public VMenuWidgetItem
{
    Q_OBJECT
public:
    VMenuWidgetTriggerItem(VTriggerCommand *command, VMenuWidget *menu);
    ~VMenuWidgetTriggerItem() override;
};

#endif
