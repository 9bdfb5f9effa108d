#include "webpane/vxtpdonatemoneycommand.h"

#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QVariant>

VxTpDonateMoneyCommand::VxTpDonateMoneyCommand(VxMainWindow *host, QObject *parent)
    : VxTaskPaneCommand(host, parent)
{
}

VxTpDonateMoneyCommand::~VxTpDonateMoneyCommand() = default;

void VxTpDonateMoneyCommand::trigger()
{
    VxApplication *app = VxApplication::instance();
    VxMainWindow *window = app ? app->findRelativeMainWindowX(this) : nullptr;
    if (!window)
        return;
    if (VxTaskPaneContainer *container = window->taskpaneContainer())
        container->setVisible(true);
    VCommands *commands = window->commands();
    VxTpFeedbackCommand *feedback =
        commands ? qobject_cast<VxTpFeedbackCommand *>(commands->command(QStringLiteral("TpFeedback"))) : nullptr;
    if (!feedback)
        return;
    feedback->setProperty("mainpagetype", QStringLiteral("donate"));
    feedback->trigger();
}
