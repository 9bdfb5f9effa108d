#include <vcore/vcommands.h>

#include <vcore/vcommand.h>

#include <QVarLengthArray>
#include <QVariant>

namespace {

using FoldedText = QVarLengthArray<QChar, 128>;

// The caption as menus show it: "&&" is a literal '&', any other '&' marks
// the accelerator and is not shown. Case-folded, on the stack, because the
// registry is searched on every keystroke pause.
void foldCaption(const QString &caption, FoldedText *out)
{
    out->clear();
    const QChar *c = caption.constData();
    const QChar *end = c + caption.size();
    for (; c != end; ++c) {
        if (*c == QLatin1Char('&')) {
            if (++c == end)
                break;
        }
        out->append(c->toCaseFolded());
    }
}

bool containsFolded(const FoldedText &haystack, const FoldedText &needle)
{
    const int n = needle.size();
    const int last = haystack.size() - n;
    for (int i = 0; i <= last; ++i) {
        int j = 0;
        while (j < n && haystack.at(i + j) == needle.at(j))
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

} // namespace

VCommands::VCommands(QObject *parent)
    : QObject(parent)
{
}

VCommands::~VCommands()
{
    // Commands that are our Qt children die after this object's members.
    for (VCommand *command : qAsConst(m_ordered))
        disconnect(command, &QObject::destroyed, this, nullptr);
}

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
    if (!command || !m_ordered.removeOne(command))
        return;
    disconnect(command, &QObject::destroyed, this, &VCommands::onCommandDestroyed);
    for (auto it = m_byId.begin(); it != m_byId.end();) {
        if (it.value() == command)
            it = m_byId.erase(it);
        else
            ++it;
    }
}

VCommand *VCommands::command(const QString &id) const
{
    return m_byId.value(id, nullptr);
}

QList<VCommand *> VCommands::commands() const
{
    return m_ordered.toList();
}

int VCommands::count() const
{
    return m_ordered.size();
}

QList<VCommand *> VCommands::matchCommands(const QString &text) const
{
    QList<VCommand *> result;
    FoldedText needle;
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed)
        needle.append(c.toCaseFolded());
    if (needle.isEmpty())
        return result;

    FoldedText caption;
    for (VCommand *command : m_ordered) {
        foldCaption(command->text(), &caption);
        if (containsFolded(caption, needle))
            result.append(command);
    }
    return result;
}

void VCommands::onCommandDestroyed(QObject *object)
{
    for (int i = 0; i < m_ordered.size(); ++i) {
        if (static_cast<QObject *>(m_ordered.at(i)) == object) {
            m_ordered.remove(i);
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
