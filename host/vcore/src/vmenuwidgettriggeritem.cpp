/*
 * Behaves exactly as the base row; the constructor merely narrows the command's type.
 */
#include <vcore/vmenuwidgettriggeritem.h>

#include <vcore/vtriggercommand.h>


VMenuWidgetTriggerItem::VMenuWidgetTriggerItem(VTriggerCommand *command, VMenuWidget *menu)
    : VMenuWidgetItem(command, menu)
{
}

VMenuWidgetTriggerItem::~VMenuWidgetTriggerItem() = default;
