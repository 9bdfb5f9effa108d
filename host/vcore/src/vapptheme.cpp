/*
 * Holds the description of the current theme and a table of colours looked up by class name and
 * property. setPreset() replaces both from the built-in list, setThemeInfo() replaces the
 * description alone, and setColor() changes a single entry; all three emit themeChanged(). A pair
 * that is not in the table yields an invalid QColor, which callers can test for.
 */
#include <vcore/vapptheme.h>

namespace {

// One row of the built-in list; the colours are 0xAARRGGBB, and the alpha is kept when they are
// loaded.
struct ThemeColor
{
    const char *className;
    const char *property;
    QRgb light;
    QRgb dark;
};

// The colours host classes draw with, by preset.
const ThemeColor themeColors[] = {
    {"VxTaskPaneContainer", "background", 0xfff5f5f5, 0xff2b2b2b},
    {"VxTaskPaneContainer", "text", 0xff333333, 0xffe0e0e0},
    {"VxTaskPaneContainer", "border", 0xffd6d6d6, 0xff454545},
    {"VDocTabbarEx", "background", 0xffe9e9e9, 0xff1f1f1f},
    {"VDocTabbarEx", "text", 0xff333333, 0xffd8d8d8},
    {"VPopupWidgetEx", "background", 0xffffffff, 0xff333333},
    {"VPopupWidgetEx", "border", 0xffc8c8c8, 0xff4d4d4d},
    {"VMenuWidget", "background", 0xffffffff, 0xff333333},
    {"VMenuWidget", "text", 0xff333333, 0xffe6e6e6},
    // The current row stands out from the others by 3:1 at least, and its
    // text from it by 4.5:1; group captions read at 4.5:1 on the menu.
    {"VMenuWidget", "highlight", 0xff2f6bc1, 0xff8ab4f0},
    {"VMenuWidget", "highlightedText", 0xffffffff, 0xff1a1a1a},
    {"VMenuWidget", "disabledText", 0xffa0a0a0, 0xff7a7a7a},
    {"VMenuWidget", "groupText", 0xff5c5c5c, 0xffb8b8b8},
};

// Paired, not joined: looking a colour up while painting builds no string.
QPair<QString, QString> colorKey(const QString &className, const QString &property)
{
    return qMakePair(className, property);
}

} // namespace

VAppTheme::VAppTheme(QObject *parent)
    : QObject(parent)
{
    // Fills the table, so color() has answers from the start; nothing can be connected to the
    // signal yet.
    setPreset(Light);
}

VAppTheme::~VAppTheme() = default;

VThemeInfo VAppTheme::presetInfo(Preset preset)
{
    VThemeInfo info;
    info.generation = 2016;
    info.revision = 1;
    info.colorMode = preset == Dark ? 1 : 0;
    info.name = QStringLiteral("2016");
    info.subName = preset == Dark ? QStringLiteral("black") : QStringLiteral("white");
    return info;
}

void VAppTheme::getThemeInfo(VThemeInfo *info) const
{
    if (info)
        *info = m_info;
}

VThemeInfo VAppTheme::themeInfo() const
{
    return m_info;
}

// Read from the description, not from the colours: setThemeInfo() with another colorMode changes
// this answer while the table stays the same.
bool VAppTheme::isDark() const
{
    return m_info.colorMode == 1;
}

void VAppTheme::setPreset(Preset preset)
{
    m_info = presetInfo(preset);
    // Colours set through setColor() do not outlive a change of preset, nor a repeat of the same
    // one.
    m_colors.clear();
    for (const ThemeColor &entry : themeColors) {
        m_colors.insert(colorKey(QLatin1String(entry.className), QLatin1String(entry.property)),
                        QColor::fromRgba(preset == Dark ? entry.dark : entry.light));
    }
    Q_EMIT themeChanged();
}

void VAppTheme::setThemeInfo(const VThemeInfo &info)
{
    m_info = info;
    Q_EMIT themeChanged();
}

QColor VAppTheme::color(const QString &className, const QString &property) const
{
    return m_colors.value(colorKey(className, property));
}

// An invalid colour removes the entry, a built-in one included; color() then returns an invalid
// colour for it until setPreset() fills the table again.
void VAppTheme::setColor(const QString &className, const QString &property, const QColor &color)
{
    const auto key = colorKey(className, property);
    if (color.isValid())
        m_colors.insert(key, color);
    else
        m_colors.remove(key);
    Q_EMIT themeChanged();
}
