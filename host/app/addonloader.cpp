/*
 * Owns at most one library handle, closing the old one before another load() and the last one in
 * the destructor.
 */
#include "addonloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

AddonLoader::AddonLoader() = default;

AddonLoader::~AddonLoader()
{
    unload();
}

QString AddonLoader::defaultPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libtellbox.so"));
}

bool AddonLoader::load(const QString &path)
{
    unload();
    // Cleared after unload(), so that an error from closing the previous library doesn't pass for
    // one of this load.
    m_error.clear();
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *message = dlerror();
        m_error = message ? QString::fromLocal8Bit(message) : QStringLiteral("cannot load %1").arg(path);
        return false;
    }
    return true;
}

void AddonLoader::unload()
{
    if (!m_handle)
        return;
    if (dlclose(m_handle) != 0) {
        const char *message = dlerror();
        m_error = message ? QString::fromLocal8Bit(message) : QString();
    }
    // Dropped even when dlclose() fails, so the same handle is never closed twice.
    m_handle = nullptr;
}

QString AddonLoader::errorString() const
{
    return m_error;
}
