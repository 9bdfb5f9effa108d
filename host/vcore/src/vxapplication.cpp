/*
 * Keeps the main windows in order of use and finds the one an object belongs to. Windows add
 * themselves when built and again on activation, so the end of the list is the one used last.
 * currentMainWindow() first follows the owners of the active window and then falls back to that
 * order. The walk steps through nextOwner(), which crosses from commands to their hosts and from
 * dialogs to the windows they were shown for.
 */
#include <vcore/vxapplication.h>

#include <vcore/vaccountservice.h>
#include <vcore/vcommand.h>
#include <vcore/vpluginexcontrol.h>
#include <vcore/vxmainwindow.h>

#include <QSet>
#include <QWindow>

namespace {

// The widget whose native window is window, if it is one of ours.
QWidget *widgetForWindow(const QWindow *window)
{
    // Without this check a null window would match the first top-level widget that has no native
    // window yet.
    if (!window)
        return nullptr;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

QObject *nextOwner(QObject *object)
{
    // The parent is followed only when no host is set, so a command owned by one object but hosted
    // in another leads to the host's window.
    if (auto *command = qobject_cast<VCommand *>(object))
        return command->host() ? command->host() : command->parent();
    if (object->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(object);
        if (QWidget *parent = widget->parentWidget())
            return parent;
        // A parentless window may still belong to another one, as dialogs
        // shown for a main window do.
        if (widget->isWindow() && widget->windowHandle())
            return widgetForWindow(widget->windowHandle()->transientParent());
        return nullptr;
    }
    return object->parent();
}

} // namespace

VxApplication::VxApplication(int &argc, char **argv)
    : VApplication(argc, argv)
    , m_pluginControl(new VPluginExControl(this))
    , m_accountService(new VAccountService(this))
{
}

VxApplication::~VxApplication()
{
    delete m_accountService;
    delete m_pluginControl;
}

VxApplication *VxApplication::instance()
{
    return qobject_cast<VxApplication *>(QCoreApplication::instance());
}

VxMainWindow *VxApplication::currentMainWindow() const
{
    if (VxMainWindow *active = findRelativeMainWindowX(QApplication::activeWindow()))
        return active;
    // Searched from the end, where the window used last stands; entries whose window is gone are
    // null and passed over.
    for (int i = m_mainWindows.size() - 1; i >= 0; --i) {
        if (m_mainWindows.at(i))
            return m_mainWindows.at(i);
    }
    return nullptr;
}

VxMainWindow *VxApplication::findRelativeMainWindowX(QObject *object) const
{
    // Hosts and parents could in principle form a loop; never walk one twice.
    QSet<QObject *> seen;
    while (object && !seen.contains(object)) {
        if (auto *window = qobject_cast<VxMainWindow *>(object))
            return window;
        seen.insert(object);
        object = nextOwner(object);
    }
    return nullptr;
}

QList<VxMainWindow *> VxApplication::mainWindows() const
{
    QList<VxMainWindow *> windows;
    for (const QPointer<VxMainWindow> &window : m_mainWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

VPluginExControl *VxApplication::getPluginExControl() const
{
    return m_pluginControl;
}

VAccountService *VxApplication::accountService() const
{
    return m_accountService;
}

void VxApplication::addMainWindow(VxMainWindow *window)
{
    // An empty QPointer equals each cleared entry, so this drops windows already destroyed.
    // Removing and appending then moves a known window to the end without listing it twice: A, B
    // becomes B, A when A is added again.
    m_mainWindows.removeAll(QPointer<VxMainWindow>());
    m_mainWindows.removeAll(window);
    m_mainWindows.append(window);
}

void VxApplication::removeMainWindow(VxMainWindow *window)
{
    m_mainWindows.removeAll(QPointer<VxMainWindow>());
    m_mainWindows.removeAll(window);
}
