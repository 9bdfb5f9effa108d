#ifndef PLATFORM_PLATFORMFILETYPES_H
#define PLATFORM_PLATFORMFILETYPES_H

#include <QString>

#include <functional>

// The content type registered for a file extension.
class PlatformFileTypes
{
public:
    using Lookup = std::function<QString(const QString &suffix)>;

    // The MIME type for a suffix such as "png" or ".png" (from the shared
    // MIME database); empty when the system has none for it.
    static QString contentType(const QString &suffix);

    // Replaces the database (tests); an empty lookup restores it.
    static void setLookup(const Lookup &lookup);
};

#endif
