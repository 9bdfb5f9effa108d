#ifndef QANDA_VXCOMPOSITORWATCH_H
#define QANDA_VXCOMPOSITORWATCH_H

#include <QObject>

#include <memory>

// Whether a compositing manager draws this desktop's windows, so that the
// translucent parts of a window show what lies behind it rather than
// black. Tells when that changes while it exists, as far as the window
// system tells Qt (on X11: the owner of the _NET_WM_CM_S<screen>
// selection, followed through XFixes).
class VxCompositorWatch : public QObject
{
    Q_OBJECT
public:
    explicit VxCompositorWatch(QObject *parent = nullptr);
    ~VxCompositorWatch() override;

    bool isRunning() const;

    // Tests on a platform without a window system pretend either way;
    // AskDesktop goes back to the real answer. Every watch follows.
    enum Answer { AskDesktop, Running, NotRunning };
    static void setOverride(Answer answer);

Q_SIGNALS:
    void runningChanged(bool running);

private:
    class NativeFilter;
    void recheck();

    bool m_running = false;
    std::unique_ptr<NativeFilter> m_filter;
};

#endif
