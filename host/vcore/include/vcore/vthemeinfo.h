#ifndef VCORE_VTHEMEINFO_H
#define VCORE_VTHEMEINFO_H

#include <vcore/vcoreglobal.h>

#include <QString>

// Description of a host theme. The three leading numbers are the theme
// generation (2016 for the current themes, 0 when there is no theme), its
// revision and its colour mode (1 for the dark mode); the two names make the
// theme's full name when joined.
class VCORE_EXPORT VThemeInfo
{
public:
    VThemeInfo();

    void clear();
    bool isValid() const;

    // The 32-bit numbers by position, 0 to 2; any other index gives 0.
    int field(int index) const;

    int generation = 0;
    int revision = 0;
    int colorMode = 0;
    QString name;
    QString subName;
};

#endif
