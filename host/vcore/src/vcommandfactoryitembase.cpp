/*
 * Stores the class name by which the command factory finds an item.
 */
#include <vcore/vcommandfactoryitembase.h>

VCommandFactoryItemBase::VCommandFactoryItemBase(const QString &className)
    : m_className(className)
{
}

VCommandFactoryItemBase::~VCommandFactoryItemBase() = default;

QString VCommandFactoryItemBase::className() const
{
    return m_className;
}
