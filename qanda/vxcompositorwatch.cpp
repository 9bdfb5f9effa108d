#include "qanda/vxcompositorwatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

VxCompositorWatch::Answer overrideAnswer = VxCompositorWatch::AskDesktop;
QList<VxCompositorWatch *> watches;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11();
}

bool desktopComposites()
{
    if (onX11())
        return QX11Info::isCompositingManagerRunning(QX11Info::appScreen());
    // Wayland and the other desktops always composite; the offscreen and
    // minimal platforms show nothing behind a window.
    const QString platform = QGuiApplication::platformName();
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa");
}

// The XFixes event a selection's change of owner arrives as; -1 without
// the extension. Qt asks for those of the compositing manager's selection
// itself and updates its answer from them.
int selectionNotifyEvent()
{
    static const int type = [] {
        xcb_connection_t *connection = QX11Info::connection();
        if (!connection)
            return -1;
        const char name[] = "XFIXES";
        xcb_query_extension_reply_t *reply =
            xcb_query_extension_reply(connection, xcb_query_extension(connection, strlen(name), name), nullptr);
        // XCB_XFIXES_SELECTION_NOTIFY is the extension's first event.
        const int first = reply && reply->present ? reply->first_event : -1;
        free(reply);
        return first;
    }();
    return type;
}

} // namespace

class VxCompositorWatch::NativeFilter : public QAbstractNativeEventFilter
{
public:
    explicit NativeFilter(VxCompositorWatch *watch)
        : m_watch(watch)
        , m_eventType(selectionNotifyEvent())
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override
    {
        Q_UNUSED(result)
        if (m_eventType < 0 || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Qt updates its own answer after the filters have seen the event.
        if ((event->response_type & 0x7f) == m_eventType)
            QMetaObject::invokeMethod(m_watch, [watch = m_watch] { watch->recheck(); }, Qt::QueuedConnection);
        return false;
    }

private:
    VxCompositorWatch *m_watch;
    int m_eventType;
};

VxCompositorWatch::VxCompositorWatch(QObject *parent)
    : QObject(parent)
{
    watches.append(this);
    if (onX11()) {
        m_filter = std::make_unique<NativeFilter>(this);
        QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
    }
    m_running = overrideAnswer == AskDesktop ? desktopComposites() : overrideAnswer == Running;
}

VxCompositorWatch::~VxCompositorWatch()
{
    if (m_filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filter.get());
    watches.removeAll(this);
}

bool VxCompositorWatch::isRunning() const
{
    return m_running;
}

void VxCompositorWatch::setOverride(Answer answer)
{
    overrideAnswer = answer;
    // A window that follows one watch may take others with it.
    QList<QPointer<VxCompositorWatch>> all;
    for (VxCompositorWatch *watch : qAsConst(watches))
        all.append(watch);
    for (const QPointer<VxCompositorWatch> &watch : qAsConst(all)) {
        if (watch)
            watch->recheck();
    }
}

void VxCompositorWatch::recheck()
{
    const bool running = overrideAnswer == AskDesktop ? desktopComposites() : overrideAnswer == Running;
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}
