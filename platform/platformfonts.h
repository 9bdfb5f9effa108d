#ifndef PLATFORM_PLATFORMFONTS_H
#define PLATFORM_PLATFORMFONTS_H

#include <QStringList>

// Font faces that the add-on's texts name by family and that this desktop
// may lack. Its texts are measured against those faces: a fallback of other
// metrics clips them, so a missing face is mapped to an installed one of
// like metrics, while the family the code asks for stays the same.
class PlatformFonts
{
public:
    // Maps each known face that is not installed, and for which nobody set
    // substitutes yet, to its installed stand-in. Returns the families it
    // mapped, for removeSubstitutes(). Needs a QGuiApplication.
    static QStringList substituteMissingFamilies();

    // Takes back the substitutes that substituteMissingFamilies() set.
    static void removeSubstitutes(const QStringList &families);
};

#endif
