#include <vcore/vcommand.h>

#include <QMetaType>

namespace {
// Command lists travel through queued and by-name calls. Registering the
// type here, in the host, keeps Qt's type table pointing into a library
// that is never unloaded: add-ons that register it again get this entry.
void registerCommandTypes()
{
    qRegisterMetaType<VCommand *>("VCommand*");
    qRegisterMetaType<QList<VCommand *>>("QList<VCommand*>");
}
Q_CONSTRUCTOR_FUNCTION(registerCommandTypes)
} // namespace

VCommand::VCommand(QObject *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

VCommand::~VCommand() = default;

QObject *VCommand::host() const
{
    return m_host.data();
}

QString VCommand::text() const
{
    return m_text;
}

void VCommand::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT changed();
}

QIcon VCommand::icon() const
{
    return m_icon;
}

void VCommand::setIcon(const QIcon &icon)
{
    // QIcon has no equality; copies of one icon share their cache key.
    if (icon.cacheKey() == m_icon.cacheKey())
        return;
    m_icon = icon;
    Q_EMIT changed();
}

QString VCommand::toolTip() const
{
    return m_toolTip;
}

void VCommand::setToolTip(const QString &toolTip)
{
    if (toolTip == m_toolTip)
        return;
    m_toolTip = toolTip;
    Q_EMIT changed();
}

QKeySequence VCommand::shortcut() const
{
    return m_shortcut;
}

void VCommand::setShortcut(const QKeySequence &shortcut)
{
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    Q_EMIT changed();
}

bool VCommand::isEnabled() const
{
    return m_enabled;
}

void VCommand::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

bool VCommand::isVisible() const
{
    return m_visible;
}

void VCommand::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT changed();
}

void VCommand::update()
{
    Q_EMIT aboutToUpdate();
}

int VCommand::count() const
{
    return 0;
}

VCommand *VCommand::subCommand(int index) const
{
    Q_UNUSED(index)
    return nullptr;
}

QWidget *VCommand::createPocketWidget(QWidget *parent)
{
    Q_UNUSED(parent)
    return nullptr;
}

void VCommand::trigger()
{
    if (!m_enabled)
        return;
    Q_EMIT triggered();
}
