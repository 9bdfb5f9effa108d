#ifndef PLATFORM_PLATFORMMODULE_H
#define PLATFORM_PLATFORMMODULE_H

#include <QString>

// The loaded library (or executable) that contains an address.
class PlatformModule
{
public:
    // The canonical absolute path of the file the code at address was
    // loaded from (dladdr, then realpath); empty when unknown.
    static QString filePath(const void *address);
    // Its directory, absolute, without a trailing separator.
    static QString directory(const void *address);
};

#endif
