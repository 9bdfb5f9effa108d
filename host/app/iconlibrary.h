#ifndef ZEFROAPP_ICONLIBRARY_H
#define ZEFROAPP_ICONLIBRARY_H

#include <QIcon>
#include <QString>
#include <QStringList>

// The sample host's built-in icons, drawn at start-up so that the host
// needs no image files. Catalogue entries name them.
class IconLibrary
{
public:
    // The icon of that name; a null icon for an empty or unknown name.
    // For a dark background the dark strokes are drawn light.
    static QIcon icon(const QString &name, bool darkBackground = false);
    static bool contains(const QString &name);
    static QStringList names();

    // The program icon of "zefro", "prezo" or "tabu".
    static QIcon applicationIcon(const QString &appName);
};

#endif
