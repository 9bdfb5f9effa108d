/*
 * Adds an extensible flag to VCommand; setting it emits changed() only when the value differs, so
 * repeated calls stay silent.
 */
#include <vcore/vabstractlistcommand.h>

VAbstractListCommand::VAbstractListCommand(QObject *host, QObject *parent)
    : VCommand(host, parent)
{
}

VAbstractListCommand::~VAbstractListCommand() = default;

bool VAbstractListCommand::isExtensible() const
{
    return m_extensible;
}

void VAbstractListCommand::setExtensible(bool extensible)
{
    if (extensible == m_extensible)
        return;
    m_extensible = extensible;
    Q_EMIT changed();
}
