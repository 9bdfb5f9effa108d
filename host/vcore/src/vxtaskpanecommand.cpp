/*
 * A command that opens its task pane in the main window it belongs to. trigger() finds that window
 * and passes the command to the container's showPane(), which calls createExtendedWidget() when
 * the command has no content yet. The version here returns null, and the container then shows its
 * empty page.
 */
#include <vcore/vxtaskpanecommand.h>

#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecontainer.h>

VxTaskPaneCommand::VxTaskPaneCommand(QObject *host, QObject *parent)
    : VApiCommand(host, parent)
{
}

VxTaskPaneCommand::~VxTaskPaneCommand() = default;

int VxTaskPaneCommand::taskpaneType() const
{
    return m_taskpaneType;
}

void VxTaskPaneCommand::setTaskpaneType(int const &type)
{
    if (type == m_taskpaneType)
        return;
    m_taskpaneType = type;
    Q_EMIT changed();
}

QWidget *VxTaskPaneCommand::createExtendedWidget(QWidget *parent)
{
    Q_UNUSED(parent)
    return nullptr;
}

QWidget *VxTaskPaneCommand::extendedWidget() const
{
    return m_extendedWidget.data();
}

void VxTaskPaneCommand::trigger()
{
    if (!isEnabled())
        return;
    VxMainWindow *window = nullptr;
    if (VxApplication *app = VxApplication::instance())
        window = app->findRelativeMainWindowX(this);
    // This matters when there is no VxApplication to walk the owners; then only a host that is
    // itself the main window will do.
    if (!window)
        window = qobject_cast<VxMainWindow *>(host());
    if (window && window->taskpaneContainer())
        window->taskpaneContainer()->showPane(this);
    // Listeners are told even when no window was found to show the pane in.
    Q_EMIT triggered();
}
