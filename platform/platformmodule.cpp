#include "platformmodule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

QString PlatformModule::filePath(const void *address)
{
    Dl_info info;
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return QString();
    // The loader reports the name as it was given to dlopen, which may be
    // relative or a symbolic link.
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString PlatformModule::directory(const void *address)
{
    const QString path = filePath(address);
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}
