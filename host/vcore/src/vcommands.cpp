#include <vcore/vcommands.h>

#include <vcore/vcommand.h>

#include <QStringMatcher>
#include <QVariant>

namespace {

// The caption as menus show it: "&&" is a literal '&', any other '&' marks
// the accelerator and is not shown.
QString withoutAccelerators(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i == caption.size())
            break;
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace

VCommands::VCommands(QObject *parent)
    : QObject(parent)
{
}

VCommands::~VCommands() = default;

void VCommands::addCommand(const QString &id, VCommand *command)
{
    if (!command)
        return;
    const QString oldId = command->property("id").toString();
    if (oldId != id && m_byId.value(oldId) == command)
        m_byId.remove(oldId);
    command->setProperty("id", id);
    m_byId.insert(id, command);
    // A unique connection fails for a command that is registered already,
    // which spares a linear search of the registry.
    if (connect(command, &QObject::destroyed, this, &VCommands::onCommandDestroyed, Qt::UniqueConnection))
        m_ordered.append(command);
}

void VCommands::removeCommand(VCommand *command)
{
    if (!command || !m_ordered.contains(command))
        return;
    disconnect(command, &QObject::destroyed, this, &VCommands::onCommandDestroyed);
    forget(command);
}

VCommand *VCommands::command(const QString &id) const
{
    return m_byId.value(id, nullptr);
}

QList<VCommand *> VCommands::commands() const
{
    return m_ordered;
}

int VCommands::count() const
{
    return m_ordered.size();
}

QList<VCommand *> VCommands::matchCommands(const QString &text) const
{
    QList<VCommand *> result;
    const QString needle = text.trimmed();
    if (needle.isEmpty())
        return result;
    const QStringMatcher matcher(needle, Qt::CaseInsensitive);
    const QLatin1Char mark('&');
    for (VCommand *command : m_ordered) {
        const QString caption = command->text();
        const QString shown = caption.contains(mark) ? withoutAccelerators(caption) : caption;
        if (matcher.indexIn(shown) >= 0)
            result.append(command);
    }
    return result;
}

void VCommands::onCommandDestroyed(QObject *object)
{
    forget(object);
}

void VCommands::forget(QObject *object)
{
    // Compared as QObject: during destroyed() the object is no longer a
    // VCommand, and casting it down would be undefined.
    for (int i = 0; i < m_ordered.size(); ++i) {
        if (static_cast<QObject *>(m_ordered.at(i)) == object) {
            m_ordered.removeAt(i);
            break;
        }
    }
    for (auto it = m_byId.begin(); it != m_byId.end();) {
        if (static_cast<QObject *>(it.value()) == object)
            it = m_byId.erase(it);
        else
            ++it;
    }
}
