/*
 * Keeps a menu entry in step with the command behind it. A change in the command, a new caption
 * override or a switch to another command ends in sync(), which copies the whole state afresh;
 * triggering the entry runs the command.
 */
#include "commandaction.h"

#include <vcore/vcommand.h>

CommandAction::CommandAction(VCommand *command, QObject *parent)
    : QAction(parent)
{
    connect(this, &QAction::triggered, this, &CommandAction::runCommand);
    setCommand(command);
}

CommandAction::~CommandAction() = default;

VCommand *CommandAction::command() const
{
    return m_command.data();
}

QString CommandAction::commandId() const
{
    return m_command ? m_command->property("id").toString() : QString();
}

void CommandAction::setCommand(VCommand *command)
{
    // The former command must stop driving this entry before another takes over; on the first call
    // both connections are empty and nothing happens.
    disconnect(m_changedConnection);
    disconnect(m_destroyedConnection);
    m_command = command;
    if (command) {
        m_changedConnection = connect(command, &VCommand::changed, this, &CommandAction::sync);
        m_destroyedConnection = connect(command, &QObject::destroyed, this, &CommandAction::sync);
    }
    sync();
}

QString CommandAction::captionOverride() const
{
    return m_captionOverride;
}

void CommandAction::setCaptionOverride(const QString &caption)
{
    m_captionOverride = caption;
    sync();
}

void CommandAction::sync()
{
    // Also reached through destroyed(), by when the QPointer is already null, so the entry of a
    // deleted command disappears.
    if (!m_command) {
        setEnabled(false);
        setVisible(false);
        return;
    }
    const QString caption = m_captionOverride.isEmpty() ? m_command->text() : m_captionOverride;
    // Captions are plain text; a lone '&' would turn into a mnemonic.
    QString escaped = caption;
    // "Help Q&A" becomes "Help Q&&A", which the menu shows with one '&'; the tool tip below takes
    // the unescaped caption.
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    setText(escaped);
    setIcon(m_command->icon());
    setShortcut(m_command->shortcut());
    setToolTip(m_command->toolTip().isEmpty() ? caption : m_command->toolTip());
    setEnabled(m_command->isEnabled());
    setVisible(m_command->isVisible());
}

void CommandAction::runCommand()
{
    if (m_command)
        m_command->trigger();
}
