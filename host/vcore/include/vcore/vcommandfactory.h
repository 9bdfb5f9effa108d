#ifndef VCORE_VCOMMANDFACTORY_H
#define VCORE_VCOMMANDFACTORY_H

#include <vcore/vcoreglobal.h>

#include <QStringList>

class QObject;
class VCommand;
class VCommandFactoryItemBase;

// Process-wide registry of command classes that the host creates by name,
// for example from an add-on. Items are not owned.
class VCORE_EXPORT VCommandFactory
{
public:
    static void registerCommand(VCommandFactoryItemBase *item);
    static void unregisterCommand(VCommandFactoryItemBase *item);

    static VCommandFactoryItemBase *item(const QString &className);
    static QStringList classNames();

    // Creates a command of the named class; null when no item has that
    // name or the item refuses the host.
    static VCommand *createCommand(const QString &className, QObject *host, QObject *parent);
};

#endif
