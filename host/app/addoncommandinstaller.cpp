/*
 * Swaps the add-on's commands in for the host's placeholders, one table row at a time. install()
 * asks the factory for each command, registers it under the id the placeholder held, and either
 * moves the placeholder's menu entry over to it or has placeInHelpMenu() find a spot for a new
 * one. The runner hears of both: it watches the new command and drops the placeholder before that
 * is deleted. A class the factory can't make leaves its placeholder as it was.
 */
#include "addoncommandinstaller.h"

#include "commandaction.h"
#include "commandmenus.h"
#include "commandrunner.h"

#include <vcore/vcommand.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vcommands.h>
#include <vcore/vxmainwindow.h>

#include <QMenu>

namespace {

// The add-on's command ids, which the catalogue's placeholders share.
const QString feedbackId = QStringLiteral("TpFeedback");
const QString qandaId = QStringLiteral("TpQAndA");
const QString donateId = QStringLiteral("TpDonateMoney");
const QString moreHelpId = QStringLiteral("TpMoreHelp");

} // namespace

AddonCommandInstaller::AddonCommandInstaller(VxMainWindow *window, CommandMenus *menus, CommandRunner *runner)
    : QObject(window)
    , m_window(window)
    , m_menus(menus)
    , m_runner(runner)
{
}

AddonCommandInstaller::~AddonCommandInstaller() = default;

void AddonCommandInstaller::markPlaceholders(const QVector<CommandCatalogue::Entry> &entries,
                                             const QList<VCommand *> &built)
{
    // Pairs entries and commands by index, so both lists must be in the same order; the surplus of
    // the longer one is ignored.
    for (int i = 0; i < entries.size() && i < built.size(); ++i)
        if (entries.at(i).id == feedbackId || entries.at(i).id == qandaId)
            m_runner->addPlaceholder(built.at(i));
}

int AddonCommandInstaller::install(VCommand *screenGrab)
{
    // A null caption means the command's own text is shown. The id in after matters only for an
    // entry that has to be placed anew; Feedback's row comes before Donate's, which is placed
    // behind it.
    struct AddonCommand
    {
        const char *className;
        QString id;
        const char *caption;
        QString after;
    };
    // The Help menu shows the three panes under fixed names; the help-on
    // entry shows the command's own caption, which carries the keyword.
    const AddonCommand addonCommands[] = {
        {"VxTpFeedbackCommand", feedbackId, QT_TR_NOOP("Feedback"), qandaId},
        {"VxTpDonateMoneyCommand", donateId, QT_TR_NOOP("Donate"), feedbackId},
        {"VxTpQAndACommand", qandaId, QT_TR_NOOP("Help Q&A"), moreHelpId},
        {"VxTabbarMoreHelpCommand", moreHelpId, nullptr, QString()},
    };

    VCommands *commands = m_window->commands();
    int created = 0;
    for (const AddonCommand &wanted : addonCommands) {
        VCommand *command = VCommandFactory::createCommand(QLatin1String(wanted.className), m_window, m_window);
        if (!command)
            continue;
        ++created;
        if (screenGrab && (wanted.id == feedbackId || wanted.id == qandaId))
            command->setProperty("screenGrabCmd", QVariant::fromValue<VCommand *>(screenGrab));

        // Fetched and removed before the new command takes the same id. Whatever is registered
        // there counts as the placeholder, a command from an earlier install() included.
        VCommand *placeholder = commands->command(wanted.id);
        if (placeholder)
            commands->removeCommand(placeholder);
        commands->addCommand(wanted.id, command);
        m_runner->watch(command);

        const QString caption = wanted.caption ? tr(wanted.caption) : QString();
        // The pane commands come without a caption; the host names them
        // (the task pane shows it as its title). The help-on command names
        // itself from its keyword.
        if (command->text().isEmpty() && !caption.isEmpty())
            command->setText(caption);
        CommandAction *action = placeholder ? m_menus->moveAction(placeholder, command) : nullptr;
        if (action) {
            // An empty override, as for the help-on command, lets the entry follow the command's
            // own text.
            action->setCaptionOverride(caption);
        } else {
            action = m_menus->ensureAction(command);
            action->setCaptionOverride(caption);
            placeInHelpMenu(action, wanted.after);
        }
        if (wanted.id == moreHelpId)
            m_helpOn = command;
        if (placeholder) {
            m_runner->removePlaceholder(placeholder);
            // Given up last, once the menu entry and the runner no longer need it; deleteLater()
            // leaves the deletion to the event loop.
            placeholder->deleteLater();
        }
    }
    return created;
}

VCommand *AddonCommandInstaller::helpOnCommand() const
{
    return m_helpOn.data();
}

// Puts action after the entry of the command afterId in the Help menu; the
// help-on entry (afterId empty) and what follows it head the menu.
void AddonCommandInstaller::placeInHelpMenu(CommandAction *action, const QString &afterId)
{
    QMenu *help = m_menus->menuAt(QStringLiteral("Help"));
    if (!help)
        return;
    const QList<QAction *> actions = help->actions();
    if (afterId.isEmpty() || afterId == moreHelpId) {
        // Stays null when the menu holds nothing but the help-on entry or is empty; inserting
        // before null appends.
        QAction *before = nullptr;
        for (QAction *candidate : actions) {
            auto *commandAction = qobject_cast<CommandAction *>(candidate);
            if (!commandAction || commandAction->commandId() != moreHelpId) {
                before = candidate;
                break;
            }
        }
        if (afterId == moreHelpId) {
            // With the help-on entry present, go right behind it; without it, keep the head of the
            // menu found above.
            for (int i = 0; i < actions.size(); ++i) {
                auto *commandAction = qobject_cast<CommandAction *>(actions.at(i));
                if (commandAction && commandAction->commandId() == moreHelpId) {
                    before = actions.value(i + 1);
                    break;
                }
            }
        }
        help->insertAction(before, action);
        // Sets the help-on entry apart: a menu of Q&A and About becomes help-on, separator, Q&A,
        // About.
        if (afterId.isEmpty() && before && !before->isSeparator())
            help->insertSeparator(before);
        return;
    }
    for (int i = 0; i < actions.size(); ++i) {
        auto *commandAction = qobject_cast<CommandAction *>(actions.at(i));
        if (commandAction && commandAction->commandId() == afterId) {
            // Behind the last entry value() gives null, which appends.
            help->insertAction(actions.value(i + 1), action);
            return;
        }
    }
    help->addAction(action);
}
