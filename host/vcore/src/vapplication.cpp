/*
 * Extends the Qt application with a theme, a translator store and a list of widgets that want to
 * hear of theme changes. changeTheme() drives a switch: the theme object takes the preset, the
 * application palette follows, and then the registered widgets get a ThemeChangeEvent. The widgets
 * are held as guarded pointers, so one that dies without unregistering is skipped and later
 * dropped from the list.
 */
#include <vcore/vapplication.h>

#include <vcore/vapptheme.h>
#include <vcore/vapptranslators.h>

#include <QEvent>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace {

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2d, 0x2d, 0x2d);
    const QColor base(0x23, 0x23, 0x23);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor disabledText(0x7a, 0x7a, 0x7a);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x38, 0x38, 0x38));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
    palette.setColor(QPalette::Midlight, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6b, 0xa4, 0xe8));
    palette.setColor(QPalette::PlaceholderText, disabledText);
    // Has to come after the calls above: setColor() without a group writes all groups, so it would
    // overwrite these disabled colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

VApplication::VApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_theme(new VAppTheme(this))
    , m_translator(new VAppTranslators(this))
{
}

VApplication::~VApplication()
{
    // Before QCoreApplication goes, so the translators can still be removed.
    delete m_translator;
    // Both objects are also children of the application; deleting them here takes them off its
    // child list, so they are not deleted a second time.
    delete m_theme;
}

// Null when there is no application object or when it is a plain QApplication, so callers test the
// result.
VApplication *VApplication::instance()
{
    return qobject_cast<VApplication *>(QCoreApplication::instance());
}

VAppTheme *VApplication::theme() const
{
    return m_theme;
}

VAppTranslators *VApplication::translator() const
{
    return m_translator;
}

void VApplication::addThemeChangeWidget(QWidget *widget)
{
    if (!widget)
        return;
    // The pointers of deleted widgets have all become null, so removing the null value clears them
    // out in one go.
    m_themeWidgets.removeAll(QPointer<QWidget>());
    if (!m_themeWidgets.contains(widget))
        m_themeWidgets.append(widget);
}

void VApplication::removeThemeChangeWidget(QWidget *widget)
{
    m_themeWidgets.removeAll(QPointer<QWidget>());
    m_themeWidgets.removeAll(widget);
}

// Takes a plain int and ignores values that are neither Light nor Dark, leaving theme and palette
// as they are.
void VApplication::changeTheme(int preset)
{
    if (preset != VAppTheme::Light && preset != VAppTheme::Dark)
        return;
    // The theme changes first, so that a widget asking for colours while it handles the event
    // already gets the new ones.
    m_theme->setPreset(static_cast<VAppTheme::Preset>(preset));
    setPalette(preset == VAppTheme::Dark ? darkPalette() : style()->standardPalette());

    // A copy: a widget may register or unregister others while it handles
    // the event.
    const QList<QPointer<QWidget>> widgets = m_themeWidgets;
    for (const QPointer<QWidget> &widget : widgets) {
        // The copy holds guarded pointers too: a widget deleted by an earlier widget's handler
        // reads as null here.
        if (!widget)
            continue;
        QEvent event(static_cast<QEvent::Type>(ThemeChangeEvent));
        QCoreApplication::sendEvent(widget, &event);
    }
}
