#ifndef ZEFROAPP_ADDONLOADER_H
#define ZEFROAPP_ADDONLOADER_H

#include <QString>

// Loads an add-on library the way the office programs do: with dlopen,
// resolving every symbol at once and keeping them local. The add-on
// exports nothing; its static start-up does the rest.
class AddonLoader
{
public:
    AddonLoader();
    ~AddonLoader();

    // The add-on beside the program: <program dir>/../lib/libtellbox.so.
    static QString defaultPath();

    bool load(const QString &path);
    // Unloading runs the add-on's static shutdown, so everything it made
    // for the host must be gone by then.
    void unload();

    QString errorString() const;

private:
    Q_DISABLE_COPY(AddonLoader)

    void *m_handle = nullptr;
    QString m_error;
};

#endif
