#ifndef PLATFORM_PLATFORMSETTINGS_H
#define PLATFORM_PLATFORMSETTINGS_H

#include <QString>
#include <QVariant>

// Per-user settings stored under a registry-style key path such as
// "HKEY_CURRENT_USER\SOFTWARE\Vantor\Office\6.0\plugins\tellbox". On this
// platform the key maps to an INI file below the XDG config directory
// ($XDG_CONFIG_HOME, else ~/.config): the first key below SOFTWARE names the
// organisation, the next the file, the rest the group, and value names stay
// as they are. HKEY_CURRENT_USER\SOFTWARE\Vantor\Office\6.0\plugins\tellbox
// value "urlqanda" is [6.0/plugins/tellbox] urlqanda= in Vantor/Office.conf
// (QSettings writes it back as [6.0] plugins\tellbox\urlqanda=). Values read
// as strings: a hand-written unquoted list comes back joined by commas.
class PlatformSettings
{
public:
    static QVariant value(const QString &keyPath, const QString &name, const QVariant &defaultValue = QVariant());
    static void setValue(const QString &keyPath, const QString &name, const QVariant &value);
    static void remove(const QString &keyPath, const QString &name);

    // The file that holds the key (for messages and tests).
    static QString fileName(const QString &keyPath);
};

#endif
