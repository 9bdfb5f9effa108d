/*
 * Passes a trigger on to a replaceable target command, guarded by a status of its own. A new
 * status or target emits changed, while setting the same value again is silent. Nothing runs
 * unless the proxy is enabled, its status is StatusReady and a target is set.
 */
#include <vcore/vproxycommand.h>

VProxyCommand::VProxyCommand(QObject *host, QObject *parent)
    : VCommand(host, parent)
{
}

VProxyCommand::~VProxyCommand() = default;

int VProxyCommand::status() const
{
    return m_status;
}

void VProxyCommand::setStatus(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT changed();
}

VCommand *VProxyCommand::target() const
{
    return m_target.data();
}

void VProxyCommand::setTarget(VCommand *target)
{
    if (target == m_target.data())
        return;
    m_target = target;
    Q_EMIT changed();
}

void VProxyCommand::trigger()
{
    if (!isEnabled() || m_status != StatusReady || !m_target)
        return;
    m_target->trigger();
    // Menus that listen to the proxy learn that it ran, as for any command.
    Q_EMIT triggered();
}
