#ifndef PLATFORM_PLATFORMPATHS_H
#define PLATFORM_PLATFORMPATHS_H

#include <QString>

// Well-known per-user directories.
class PlatformPaths
{
public:
    // The office suite's per-user data directory
    // ($XDG_DATA_HOME/Vantor/Office, else ~/.local/share/Vantor/Office),
    // created when missing, without a trailing separator.
    static QString userDataDirectory();

    // Marks a directory as hidden from the user's file views where the
    // platform has such a mark; returns whether it is marked. Directories
    // whose name starts with a dot are hidden already.
    static bool hideDirectory(const QString &path);
};

#endif
