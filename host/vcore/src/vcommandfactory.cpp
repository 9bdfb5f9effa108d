/*
 * Keeps a process-wide list of factory items and makes commands from them by class name. The list
 * holds bare pointers and never deletes an item, so an item has to be unregistered before it goes
 * away. Lookups walk the list in order of registration.
 */
#include <vcore/vcommandfactory.h>

#include <vcore/vcommandfactoryitembase.h>

#include <QList>

namespace {

// Built on first use: add-ons register from their own static
// initialisation, before or after this library's statics exist.
QList<VCommandFactoryItemBase *> &registeredItems()
{
    static QList<VCommandFactoryItemBase *> items;
    return items;
}

} // namespace

void VCommandFactory::registerCommand(VCommandFactoryItemBase *item)
{
    // Null and repeated registrations are ignored, so one unregisterCommand() is enough.
    QList<VCommandFactoryItemBase *> &items = registeredItems();
    if (item && !items.contains(item))
        items.append(item);
}

void VCommandFactory::unregisterCommand(VCommandFactoryItemBase *item)
{
    registeredItems().removeAll(item);
}

// When two items share a class name, the one registered first answers.
VCommandFactoryItemBase *VCommandFactory::item(const QString &className)
{
    for (VCommandFactoryItemBase *item : qAsConst(registeredItems())) {
        if (item->className() == className)
            return item;
    }
    return nullptr;
}

QStringList VCommandFactory::classNames()
{
    QStringList names;
    for (VCommandFactoryItemBase *item : qAsConst(registeredItems()))
        names << item->className();
    return names;
}

VCommand *VCommandFactory::createCommand(const QString &className, QObject *host, QObject *parent)
{
    VCommandFactoryItemBase *factoryItem = item(className);
    return factoryItem ? factoryItem->create(host, parent) : nullptr;
}
