#ifndef VCORE_VXAPPLICATION_H
#define VCORE_VXAPPLICATION_H

#include <vcore/vapplication.h>

class QObject;
class VAccountService;
class VPluginExControl;
class VxMainWindow;

// The office application: main windows, the plug-in control and the
// account service.
class VCORE_EXPORT VxApplication : public VApplication
{
    Q_OBJECT
public:
    VxApplication(int &argc, char **argv);
    ~VxApplication() override;

    static VxApplication *instance();

    // The active main window, else the most recently registered one.
    VxMainWindow *currentMainWindow() const;
    // The main window that contains object: through Qt parents, and through
    // the host object of commands.
    VxMainWindow *findRelativeMainWindowX(QObject *object) const;
    QList<VxMainWindow *> mainWindows() const;

    VPluginExControl *getPluginExControl() const;
    VAccountService *accountService() const;

private:
    friend class VxMainWindow;
    void addMainWindow(VxMainWindow *window);
    void removeMainWindow(VxMainWindow *window);

    QList<QPointer<VxMainWindow>> m_mainWindows;
    VPluginExControl *m_pluginControl;
    VAccountService *m_accountService;
};

#endif
