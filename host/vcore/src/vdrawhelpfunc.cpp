/*
 * Looks up a theme colour by class and property, and hands back the caller's default when there is
 * no application, theme or valid colour.
 */
#include <vcore/vdrawhelpfunc.h>

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>

QColor VDrawHelpFunc::getColorFromTheme(const QString &className, const QString &property, const QColor &defaultColor)
{
    VApplication *app = VApplication::instance();
    VAppTheme *theme = app ? app->theme() : nullptr;
    if (!theme)
        return defaultColor;
    const QColor color = theme->color(className, property);
    return color.isValid() ? color : defaultColor;
}
