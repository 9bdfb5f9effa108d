#include <vcore/vxmainwindow.h>

#include <vcore/vmdiarea.h>
#include <vcore/vxapplication.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QEvent>
#include <QSplitter>

VxMainWindow::VxMainWindow(QWidget *parent)
    : VMainWindow(parent)
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->setChildrenCollapsible(false);
    auto *area = new VMdiArea(splitter);
    m_taskpaneContainer = new VxTaskPaneContainer(splitter);
    splitter->addWidget(area);
    splitter->addWidget(m_taskpaneContainer);
    // Extra width goes to the documents, never to the pane.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    setCentralWidget(splitter);
    setMdiArea(area);

    if (VxApplication *app = VxApplication::instance())
        app->addMainWindow(this);
}

VxMainWindow::~VxMainWindow()
{
    if (VxApplication *app = VxApplication::instance())
        app->removeMainWindow(this);
}

VxTaskPaneContainer *VxMainWindow::taskpaneContainer() const
{
    return m_taskpaneContainer;
}

void VxMainWindow::changeEvent(QEvent *event)
{
    // The window the user worked in last stays the current one while some
    // other window (a popup, another program) has the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (VxApplication *app = VxApplication::instance())
            app->addMainWindow(this);
    }
    VMainWindow::changeEvent(event);
}
