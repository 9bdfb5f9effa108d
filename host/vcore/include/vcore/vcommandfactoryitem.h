#ifndef VCORE_VCOMMANDFACTORYITEM_H
#define VCORE_VCOMMANDFACTORYITEM_H

#include <vcore/vcommandfactoryitembase.h>

#include <QDebug>
#include <QObject>

// Creates Command(host, parent) when the host object is a MainWindowClass.
// Registering the item with VCommandFactory is the owner's step.
template <class Command, class MainWindowClass>
class VCommandFactoryItem : public VCommandFactoryItemBase
{
public:
    VCommandFactoryItem(const QString &className, const QString &hostClassName)
        : VCommandFactoryItemBase(className)
        , m_hostClassName(hostClassName)
    {
    }

    QString hostClassName() const override { return m_hostClassName; }

    VCommand *create(QObject *host, QObject *parent) override
    {
        MainWindowClass *window = qobject_cast<MainWindowClass *>(host);
        if (!window) {
            qDebug() << className() << "need a host" << m_hostClassName;
            return nullptr;
        }
        return new Command(window, parent);
    }

private:
    QString m_hostClassName;
};

#endif
