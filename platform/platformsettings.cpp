#include "platformsettings.h"

#include <QSettings>
#include <QStringList>

#include <memory>

namespace {

// Splits "HKEY_CURRENT_USER\SOFTWARE\<Org>\<App>\<rest...>" into what
// QSettings wants; null when the path names no per-user software key.
std::unique_ptr<QSettings> openKey(const QString &keyPath)
{
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return nullptr;
    if (parts.at(0).compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) != 0
        || parts.at(1).compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) != 0)
        return nullptr;

    // A fresh object per call: QSettings re-reads the file when it changed
    // on disk, so edits made by other processes are seen. The native format
    // here is INI in <App>.conf (IniFormat would name the file .ini).
    std::unique_ptr<QSettings> settings(
        new QSettings(QSettings::NativeFormat, QSettings::UserScope, parts.at(2), parts.at(3)));
    const QStringList group = parts.mid(4);
    if (!group.isEmpty())
        settings->beginGroup(group.join(QLatin1Char('/')));
    return settings;
}

} // namespace

QVariant PlatformSettings::value(const QString &keyPath, const QString &name, const QVariant &defaultValue)
{
    const std::unique_ptr<QSettings> settings = openKey(keyPath);
    if (!settings)
        return defaultValue;
    const QVariant value = settings->value(name, defaultValue);
    // A registry value is one string. The INI reader takes a hand-written
    // value with unquoted commas ("a.example, b.example") for a list, which
    // would read as no text at all: join it back.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value;
}

void PlatformSettings::setValue(const QString &keyPath, const QString &name, const QVariant &value)
{
    if (const std::unique_ptr<QSettings> settings = openKey(keyPath))
        settings->setValue(name, value);
}

void PlatformSettings::remove(const QString &keyPath, const QString &name)
{
    if (const std::unique_ptr<QSettings> settings = openKey(keyPath))
        settings->remove(name);
}

QString PlatformSettings::fileName(const QString &keyPath)
{
    const std::unique_ptr<QSettings> settings = openKey(keyPath);
    return settings ? settings->fileName() : QString();
}
