#include <vcore/vxmainwindow.h>

#include "vxtaskpanesplitter.h"

#include <vcore/vmdiarea.h>
#include <vcore/vxapplication.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QEvent>

VxMainWindow::VxMainWindow(QWidget *parent)
    : VMainWindow(parent)
{
    m_splitter = new VxTaskPaneSplitter(this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    auto *area = new VMdiArea(m_splitter);
    m_taskpaneContainer = new VxTaskPaneContainer(m_splitter);
    m_splitter->addWidget(area);
    m_splitter->setPane(m_taskpaneContainer);
    // Extra width goes to the documents, never to the pane.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &VxTaskPaneSplitter::paneWidthChosen, this, &VxMainWindow::taskpaneWidthChosen);
    setCentralWidget(m_splitter);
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

int VxMainWindow::taskpaneWidth() const
{
    return m_splitter->paneWidth();
}

void VxMainWindow::setTaskpaneWidth(int width)
{
    m_splitter->setPaneWidth(width);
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
