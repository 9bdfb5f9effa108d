/*
 * A proxy style that answers one extra style hint from a stored value and leaves other hints to
 * its base style, or to Fusion when none is given.
 */
#include <vcore/vzefrostyle.h>

#include <vcore/vdpiscale.h>

#include <QStyleFactory>

VZefroStyle::VZefroStyle(QStyle *base)
    : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")))
{
}

VZefroStyle::~VZefroStyle() = default;

int VZefroStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (hint == static_cast<StyleHint>(SH_AddonHint))
        return m_addonHint;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int VZefroStyle::addonHint() const
{
    return m_addonHint;
}

void VZefroStyle::setAddonHint(int value)
{
    // Nothing is repainted or notified here; the new value counts from the next time the hint is
    // asked for.
    m_addonHint = value;
}

QPoint VZefroStyle::dpiScaledPoint(const QPoint &point)
{
    return QPoint(dpiScaledLength(point.x()), dpiScaledLength(point.y()));
}
