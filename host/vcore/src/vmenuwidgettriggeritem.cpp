#include <vcore/vmenuwidgettriggeritem.h>

#include <vcore/vtriggercommand.h>

#include <QPainter>

VMenuWidgetTriggerItem::VMenuWidgetTriggerItem(VTriggerCommand *command, VMenuWidget *menu)
    : VMenuWidgetItem(command, menu)
{
}

VMenuWidgetTriggerItem::~VMenuWidgetTriggerItem() = default;

QSize VMenuWidgetTriggerItem::sizeHint() const
{
    return rowSizeHint(shortcutText());
}

void VMenuWidgetTriggerItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintRow(&painter, shortcutText());
}
