/*
 * Stores a plugin's disabled flag and hands it back; changing it notifies nobody.
 */
#include <vcore/vpluginexcontrol.h>

VPluginExControl::VPluginExControl(QObject *parent)
    : QObject(parent)
{
}

VPluginExControl::~VPluginExControl() = default;

bool VPluginExControl::isPluginDisabled() const
{
    return m_disabled;
}

void VPluginExControl::setPluginDisabled(bool disabled)
{
    m_disabled = disabled;
}
