#ifndef VCORE_VDRAWHELPFUNC_H
#define VCORE_VDRAWHELPFUNC_H

#include <vcore/vcoreglobal.h>

#include <QColor>
#include <QString>

class VCORE_EXPORT VDrawHelpFunc
{
public:
    // The colour the current application theme gives the property of a
    // host class, or defaultColor when the theme has none (or there is no
    // application).
    static QColor getColorFromTheme(const QString &className, const QString &property,
                                    const QColor &defaultColor);
};

#endif
