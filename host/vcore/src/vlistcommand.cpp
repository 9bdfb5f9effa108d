/*
 * Keeps an ordered list of commands without nulls or duplicates, and reports each change after the
 * list has taken it in. An entry leaves through removeSubCommand(), through clear(), which calls
 * it, or through its own destruction; each way ends in commandRemoved with the index the entry
 * had.
 */
#include <vcore/vlistcommand.h>

VListCommand::VListCommand(QObject *host, QObject *parent)
    : VAbstractListCommand(host, parent)
{
}

// QObject cuts the entries' connections to us before it deletes children.
VListCommand::~VListCommand() = default;

int VListCommand::count() const
{
    return m_entries.size();
}

VCommand *VListCommand::subCommand(int index) const
{
    return m_entries.value(index, nullptr);
}

void VListCommand::addSubCommand(VCommand *command)
{
    insertSubCommand(m_entries.size(), command);
}

void VListCommand::insertSubCommand(int index, VCommand *command)
{
    if (!command || m_entries.contains(command))
        return;
    // An index out of range goes to the nearest end: with 3 entries, -1 becomes 0 and 9 becomes 3.
    index = qBound(0, index, m_entries.size());
    m_entries.insert(index, command);
    connect(command, &QObject::destroyed, this, &VListCommand::onEntryDestroyed);
    Q_EMIT commandInserted(index, command);
}

void VListCommand::removeSubCommand(VCommand *command)
{
    const int index = m_entries.indexOf(command);
    if (index < 0)
        return;
    m_entries.removeAt(index);
    disconnect(command, &QObject::destroyed, this, &VListCommand::onEntryDestroyed);
    Q_EMIT commandRemoved(index, command);
}

void VListCommand::clear()
{
    // From the back, so that every index we report is still valid.
    while (!m_entries.isEmpty())
        removeSubCommand(m_entries.last());
}

void VListCommand::onEntryDestroyed(QObject *object)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (static_cast<QObject *>(m_entries.at(i)) == object) {
            // The entry is already down to its QObject part here, so receivers of commandRemoved
            // may compare this pointer but not use it.
            VCommand *gone = m_entries.takeAt(i);
            Q_EMIT commandRemoved(i, gone);
            return;
        }
    }
}
