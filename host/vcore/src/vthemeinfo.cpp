/*
 * Holds theme numbers that can be read by index; a generation of 0 means invalid, and unknown
 * indexes yield 0.
 */
#include <vcore/vthemeinfo.h>

VThemeInfo::VThemeInfo() = default;

void VThemeInfo::clear()
{
    *this = VThemeInfo();
}

bool VThemeInfo::isValid() const
{
    return generation != 0;
}

int VThemeInfo::field(int index) const
{
    switch (index) {
    case 0:
        return generation;
    case 1:
        return revision;
    case 2:
        return colorMode;
    default:
        return 0;
    }
}
