#ifndef ADDON_VXCOMMANDREGISTRATION_H
#define ADDON_VXCOMMANDREGISTRATION_H

#include <vcore/vcommandfactory.h>
#include <vcore/vcommandfactoryitem.h>
#include <vcore/vxmainwindow.h>

#include <QString>

// Keeps one command class registered with the host's factory for as long
// as the object lives; the host creates the class by name for main windows.
template <class Command>
class VxCommandRegistration
{
public:
    explicit VxCommandRegistration(const QString &className)
        : m_item(className, QStringLiteral("VxMainWindow"))
    {
        VCommandFactory::registerCommand(&m_item);
    }

    ~VxCommandRegistration()
    {
        VCommandFactory::unregisterCommand(&m_item);
    }

private:
    Q_DISABLE_COPY(VxCommandRegistration)

    VCommandFactoryItem<Command, VxMainWindow> m_item;
};

#endif
