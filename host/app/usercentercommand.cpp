/*
 * Opens one user panel on demand, plainly or animated, and keeps it for later runs. Both entry
 * points meet in openPanel(), which does nothing while the command is disabled.
 */
#include "usercentercommand.h"

#include "userpaneldialog.h"

#include <vcore/vxapplication.h>

#include <QWidget>

UserCenterCommand::UserCenterCommand(QObject *host, QObject *parent)
    : VTriggerCommand(host, parent)
{
}

UserCenterCommand::~UserCenterCommand()
{
    // The panel's parent window may have deleted it already; the QPointer is then null and this
    // does nothing.
    delete m_panel;
}

void UserCenterCommand::navigateWithAnimation()
{
    openPanel(true);
}

UserPanelDialog *UserCenterCommand::panel() const
{
    return m_panel.data();
}

void UserCenterCommand::trigger()
{
    openPanel(false);
}

void UserCenterCommand::openPanel(bool animated)
{
    if (!isEnabled())
        return;
    if (!m_panel) {
        VxApplication *app = VxApplication::instance();
        auto *window = qobject_cast<QWidget *>(host());
        m_panel = new UserPanelDialog(app ? app->accountService() : nullptr, window ? window->window() : nullptr);
    }
    // A panel that is reused may have been hidden since the account last changed.
    m_panel->refresh();
    if (animated) {
        m_panel->showAnimated();
    } else {
        m_panel->show();
        m_panel->raise();
    }
    m_panel->activateWindow();
    // Announces the run like every other command (status bar, menus).
    VTriggerCommand::trigger();
}
