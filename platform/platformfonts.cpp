#include "platform/platformfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

struct StandIn
{
    const char *family;
    const char *substitute;
};

// Of like advance widths, and with the CJK glyphs the translations need.
const StandIn standIns[] = {
    {"Microsoft YaHei", "WenQuanYi Micro Hei"},
};

} // namespace

QStringList PlatformFonts::substituteMissingFamilies()
{
    QStringList mapped;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return mapped;
    const QFontDatabase database;
    for (const StandIn &standIn : standIns) {
        // Built at run time, not literals: Qt keeps these strings for the
        // life of the process, longer than a library that set them.
        const QString family = QString::fromLatin1(standIn.family);
        const QString substitute = QString::fromLatin1(standIn.substitute);
        if (database.hasFamily(family) || !QFont::substitutes(family).isEmpty() || !database.hasFamily(substitute))
            continue;
        QFont::insertSubstitution(family, substitute);
        mapped << family;
    }
    return mapped;
}

void PlatformFonts::removeSubstitutes(const QStringList &families)
{
    for (const QString &family : families)
        QFont::removeSubstitutions(family);
}
