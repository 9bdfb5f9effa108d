/*
 * Shows the donate panel by borrowing the feedback command of the same main window. The request
 * travels in that command's "mainpagetype" property, and the pane's title is set once the run is
 * over.
 */
#include "webpane/vxtpdonatemoneycommand.h"

#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QVariant>
#include <QWidget>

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
    // The cast gives null for a missing command and for one of another class; both end the run
    // here.
    VxTpFeedbackCommand *feedback =
        commands ? qobject_cast<VxTpFeedbackCommand *>(commands->command(QStringLiteral("TpFeedback"))) : nullptr;
    if (!feedback)
        return;
    // Has to come before trigger(), which reads the property and puts it back to "feedback" before
    // returning.
    feedback->setProperty("mainpagetype", QStringLiteral("donate"));
    feedback->trigger();
    // The panel shows in the feedback pane, under its own title: the name
    // the host gave this command, else the add-on's.
    if (QWidget *pane = feedback->feedbackWidget())
        pane->setWindowTitle(text().isEmpty() ? QObject::tr("Donate") : text());
}
