#ifndef VCORE_VCOMMANDFACTORYITEMBASE_H
#define VCORE_VCOMMANDFACTORYITEMBASE_H

#include <vcore/vcoreglobal.h>

#include <QString>

class QObject;
class VCommand;

// One entry of the command factory: creates commands of one class, by
// name, for one kind of host window.
class VCORE_EXPORT VCommandFactoryItemBase
{
public:
    explicit VCommandFactoryItemBase(const QString &className);
    virtual ~VCommandFactoryItemBase();

    QString className() const;
    virtual QString hostClassName() const = 0;
    virtual VCommand *create(QObject *host, QObject *parent) = 0;

private:
    Q_DISABLE_COPY(VCommandFactoryItemBase)
    QString m_className;
};

#endif
