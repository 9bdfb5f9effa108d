#ifndef TESTS_SUPPORT_TESTENVIRONMENT_H
#define TESTS_SUPPORT_TESTENVIRONMENT_H

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// Points every per-user location (XDG config, data, cache, runtime) at a
// fresh temporary directory, before the application object exists, so that
// tests never read or write the real user's files.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        const QString root = m_dir.path();
        const char *names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"};
        const char *subdirs[] = {"config", "data", "cache", "runtime", "home"};
        for (int i = 0; i < 5; ++i) {
            const QString path = root + QLatin1Char('/') + QLatin1String(subdirs[i]);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(names[i], QFile::encodeName(path));
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

#endif
