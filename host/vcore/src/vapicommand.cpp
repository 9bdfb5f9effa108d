/*
 * A command that adds no behaviour of its own to VCommand.
 */
#include <vcore/vapicommand.h>

VApiCommand::VApiCommand(QObject *host, QObject *parent)
    : VCommand(host, parent)
{
}

VApiCommand::~VApiCommand() = default;
