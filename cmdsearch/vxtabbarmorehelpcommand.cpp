/*
 * Holds one keyword and runs the help query for it: setKeyword() keeps the caption in step with
 * the keyword, and trigger() hands the keyword to the "TpQAndA" command of the main window it
 * finds.
 */
#include "cmdsearch/vxtabbarmorehelpcommand.h"

#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QVariant>

VxTabbarMoreHelpCommand::VxTabbarMoreHelpCommand(QObject *host, QObject *parent)
    : VTriggerCommand(host, parent)
{
}

VxTabbarMoreHelpCommand::~VxTabbarMoreHelpCommand() = default;

QString VxTabbarMoreHelpCommand::keyword() const
{
    return m_keyword;
}

void VxTabbarMoreHelpCommand::setKeyword(const QString &keyword)
{
    // An empty keyword still sets the caption, so a fresh command reads
    // "Help on """ rather than having no caption at all.
    if (keyword == m_keyword && !keyword.isEmpty())
        return;
    m_keyword = keyword;
    setText(QObject::tr("Help on \"%1\"").arg(m_keyword));
}

void VxTabbarMoreHelpCommand::trigger()
{
    // Comes before the lookups, so listeners hear of a run even when no window or command is
    // found.
    Q_EMIT triggered(m_keyword);

    VxApplication *app = VxApplication::instance();
    VxMainWindow *window = app ? app->findRelativeMainWindowX(this) : nullptr;
    if (!window)
        return;
    VCommands *commands = window->commands();
    if (!commands)
        return;
    VCommand *qanda = commands->command(QStringLiteral("TpQAndA"));
    if (!qanda)
        return;
    // Set first, because trigger() takes no argument to carry it.
    qanda->setProperty("keyword", QVariant(m_keyword));
    qanda->trigger();
}
