#include "cmdsearch/vmenuwidgetex.h"

#include "cmdsearch/vxtabbarqandawidget.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmenuwidgetgroupitem.h>
#include <vcore/vmenuwidgetpopupitem.h>
#include <vcore/vmenuwidgettriggeritem.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vtriggercommand.h>

#include <QHideEvent>
#include <QShowEvent>
#include <QStringList>
#include <QVariant>

VMenuWidgetEx::VMenuWidgetEx(VCommand *cmd, QWidget *parent)
    : VMenuWidget(cmd, parent)
{
    // The search result is complete before the menu exists, so the entries
    // present now are all there will be.
    if (VListCommand *list = qobject_cast<VListCommand *>(cmd)) {
        for (int i = 0; i < list->count(); ++i) {
            if (VCommand *entry = list->subCommand(i))
                connect(entry, &VCommand::triggered, this, &VMenuWidgetEx::onCmdTriggered);
        }
    }
}

VMenuWidgetEx::~VMenuWidgetEx()
{
    // The found commands belong to the host and outlive this menu.
    if (VListCommand *list = qobject_cast<VListCommand *>(command())) {
        for (int i = 0; i < list->count(); ++i) {
            if (VCommand *entry = list->subCommand(i))
                disconnect(entry, &VCommand::triggered, this, &VMenuWidgetEx::onCmdTriggered);
        }
    }
}

void VMenuWidgetEx::onCommandInserted(int idx, VCommand *cmd)
{
    if (VTriggerCommand *trigger = qobject_cast<VTriggerCommand *>(cmd)) {
        insertItem(idx, new VMenuWidgetTriggerItem(trigger, this));
        return;
    }
    if (VAbstractListCommand *list = qobject_cast<VAbstractListCommand *>(cmd)) {
        if (list->isExtensible())
            insertItem(idx, new VMenuWidgetPopupItem(list, this));
        else
            insertItem(idx, new VMenuWidgetGroupItem(list, this));
        return;
    }
    VMenuWidget::onCommandInserted(idx, cmd);
}

void VMenuWidgetEx::onCmdTriggered()
{
    VPopupWidget *popup = qobject_cast<VPopupWidget *>(parentWidget());
    if (!popup)
        return;
    VxTabbarQAndAWidget *box = qobject_cast<VxTabbarQAndAWidget *>(popup->parentWidget());
    if (!box)
        return;
    VCommand *chosen = qobject_cast<VCommand *>(sender());
    if (!chosen)
        return;

    const QString keyword = property("searchkeyword").toString();
    const QString id = chosen->property("id").toString();
    const QString caption = chosen->text();
    // Without a host id the statistics could not tell the entries apart.
    if (id.isEmpty())
        return;
    box->reportUsage(QStringList{QStringLiteral("3"), keyword, id, caption});
}

void VMenuWidgetEx::showEvent(QShowEvent *event)
{
    VMenuWidget::showEvent(event);
    setCurrentItem(getFirstEnableItem());
}

void VMenuWidgetEx::hideEvent(QHideEvent *event)
{
    VMenuWidget::hideEvent(event);
    // Each search builds its own popup; a hidden one is never shown again.
    VxTabbarQAndAWidget::releasePopupOf(this);
}
