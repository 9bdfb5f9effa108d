#include "qanda/vxtpqandacommand.h"

VxTpQAndACommand::VxTpQAndACommand(VxMainWindow *host, QObject *parent)
    : VxTpFeedbackCommand(host, parent)
{
    setTaskpaneType(24592);
}

VxTpQAndACommand::~VxTpQAndACommand() = default;

void VxTpQAndACommand::trigger()
{
    setVisible(true);
    // Past the feedback command: its page choice is not this pane's.
    VxTaskPaneCommand::trigger();
}
