/*
 * Turns a file suffix into a MIME type name. The suffix is trimmed and loses one leading dot, then
 * goes to the replacement lookup if one is set, else to Qt's MIME database, which judges by the
 * name alone.
 */
#include "platformfiletypes.h"

#include <QMimeDatabase>

namespace {

PlatformFileTypes::Lookup &customLookup()
{
    static PlatformFileTypes::Lookup lookup;
    return lookup;
}

QString databaseLookup(const QString &suffix)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QLatin1String("x.") + suffix, QMimeDatabase::MatchExtension);
    // The database answers application/octet-stream for anything it does
    // not know, which is no registration at all.
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

} // namespace

QString PlatformFileTypes::contentType(const QString &suffix)
{
    QString bare = suffix.trimmed();
    // Only one dot goes: ".png" becomes "png", "..png" becomes ".png".
    if (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    if (bare.isEmpty())
        return QString();
    const Lookup &lookup = customLookup();
    return lookup ? lookup(bare) : databaseLookup(bare);
}

void PlatformFileTypes::setLookup(const Lookup &lookup)
{
    customLookup() = lookup;
}
