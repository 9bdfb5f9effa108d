/*
 * A command that passes host and parent on to VApiCommand unchanged.
 */
#include <vcore/vtriggercommand.h>

VTriggerCommand::VTriggerCommand(QObject *host, QObject *parent)
    : VApiCommand(host, parent)
{
}

VTriggerCommand::~VTriggerCommand() = default;
