/*
 * Enables a command only while the tab bar has a search command.
 */
#include "findcommandsbinding.h"

#include <vcore/vcommand.h>
#include <vcore/vdoctabbarex.h>

#include <QPointer>

QString FindCommandsBinding::commandId()
{
    return QStringLiteral("FindCommands");
}

void FindCommandsBinding::bind(VCommand *command, VDocTabbarEx *tabBar)
{
    if (!command || !tabBar)
        return;
    QPointer<VDocTabbarEx> bar(tabBar);
    auto follow = [command, bar] { command->setEnabled(bar && bar->commandSearch()); };
    // With the command as context object, the connection ends when the command is destroyed, so
    // the lambda's plain pointer to it is not used afterwards.
    QObject::connect(tabBar, &VDocTabbarEx::commandSearchChanged, command, follow);
    follow();
}
