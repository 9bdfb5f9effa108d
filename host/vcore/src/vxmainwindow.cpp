/*
 * Builds the splitter that holds the document area and the task pane, and moves the keyboard focus
 * between these two regions. F6 and Shift+F6 run cycleFocus(), which asks focusRegions() what is
 * on show, document first; the pane container then focuses itself, while focusTargetIn() picks a
 * widget for the document side. focusDocument() is the way back when the container gives up the
 * focus. The constructor, destructor and changeEvent() keep the application's list of windows in
 * step.
 */
#include <vcore/vxmainwindow.h>

#include "vxtaskpanesplitter.h"

#include <vcore/vmdiarea.h>
#include <vcore/vxapplication.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QApplication>
#include <QEvent>
#include <QShortcut>

namespace {

// The widget inside region to give the focus to: the one that had it last,
// else the first one of the region in the tab chain.
QWidget *focusTargetIn(QWidget *region)
{
    QWidget *last = region->focusWidget();
    // The remembered widget may have been hidden or disabled since; then the tab chain decides.
    if (last && last->isVisibleTo(region) && last->isEnabled())
        return last;
    QWidget *candidate = region;
    do {
        // The focus chain runs through the whole window, so widgets outside the region have to be
        // filtered out. The chain is a ring, and the loop ends when it is back at region.
        if ((candidate == region || region->isAncestorOf(candidate)) && candidate->isVisibleTo(region)
            && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus))
            return candidate;
        candidate = candidate->nextInFocusChain();
    } while (candidate && candidate != region);
    return nullptr;
}

} // namespace

VxMainWindow::VxMainWindow(QWidget *parent)
    : VMainWindow(parent)
{
    m_splitter = new VxTaskPaneSplitter(this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    auto *area = new VMdiArea(m_splitter);
    m_taskpaneContainer = new VxTaskPaneContainer(m_splitter);
    // The order matters: the area must end up at index 0 and the pane, which setPane() appends, at
    // index 1 for the stretch factors below.
    m_splitter->addWidget(area);
    m_splitter->setPane(m_taskpaneContainer);
    // Extra width goes to the documents, never to the pane.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &VxTaskPaneSplitter::paneWidthChosen, this, &VxMainWindow::taskpaneWidthChosen);
    setCentralWidget(m_splitter);
    setMdiArea(area);

    connect(m_taskpaneContainer, &VxTaskPaneContainer::focusReturned, this, &VxMainWindow::focusDocument);
    auto *next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    next->setObjectName(QStringLiteral("focusNextPaneShortcut"));
    connect(next, &QShortcut::activated, this, [this] { cycleFocus(1); });
    auto *previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    previous->setObjectName(QStringLiteral("focusPreviousPaneShortcut"));
    connect(previous, &QShortcut::activated, this, [this] { cycleFocus(-1); });

    if (VxApplication *app = VxApplication::instance())
        app->addMainWindow(this);
}

VxMainWindow::~VxMainWindow()
{
    // Taken out while this is still a VxMainWindow; the list's own pointer would clear only once
    // the base classes are torn down.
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

QList<QWidget *> VxMainWindow::focusRegions() const
{
    QList<QWidget *> regions;
    VMdiArea *area = getMdiArea();
    if (QWidget *document = area ? area->currentDocument() : nullptr)
        regions << document;
    else if (area)
        regions << area;
    // One container shows one pane at a time.
    if (m_taskpaneContainer && m_taskpaneContainer->isVisibleTo(this) && m_taskpaneContainer->currentCommand())
        regions << m_taskpaneContainer;
    return regions;
}

void VxMainWindow::focusDocument()
{
    const QList<QWidget *> regions = focusRegions();
    // The pane comes first only when there is no document area, and then there is nothing to go
    // back to.
    if (regions.isEmpty() || regions.first() == m_taskpaneContainer)
        return;
    if (QWidget *target = focusTargetIn(regions.first()))
        target->setFocus(Qt::OtherFocusReason);
}

void VxMainWindow::cycleFocus(int step)
{
    const QList<QWidget *> regions = focusRegions();
    if (regions.isEmpty())
        return;
    QWidget *focus = QApplication::focusWidget();
    // When the focus is in another window or nowhere, the widget this window last focused tells
    // where the cycle stands.
    if (!focus || focus->window() != this)
        focus = focusWidget();
    int current = -1;
    for (int i = 0; i < regions.size(); ++i) {
        if (focus && (focus == regions.at(i) || regions.at(i)->isAncestorOf(focus)))
            current = i;
    }
    // From anywhere else (tool bar, tab bar) F6 starts at the document.
    int next = current < 0 ? (step > 0 ? 0 : regions.size() - 1) : current + (step > 0 ? 1 : -1);
    // Adding the size first keeps the remainder from going negative: with two regions, stepping
    // back from 0 gives (-1 + 2) % 2 = 1.
    next = (next + regions.size()) % regions.size();
    // A region with nothing to focus in it is passed over.
    for (int tried = 0; tried < regions.size(); ++tried) {
        QWidget *region = regions.at(next);
        // The container chooses its own target and returns false when its pane has nothing to
        // focus, which sends the loop on to the next region.
        const bool focused = region == m_taskpaneContainer ? m_taskpaneContainer->focusPane() : false;
        if (focused)
            return;
        if (region != m_taskpaneContainer) {
            if (QWidget *target = focusTargetIn(region)) {
                target->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        next = (next + (step > 0 ? 1 : -1) + regions.size()) % regions.size();
    }
}

void VxMainWindow::changeEvent(QEvent *event)
{
    // The window the user worked in last stays the current one while some
    // other window (a popup, another program) has the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Adding the window again moves it to the end of the list, where currentMainWindow()
        // starts its fallback search.
        if (VxApplication *app = VxApplication::instance())
            app->addMainWindow(this);
    }
    VMainWindow::changeEvent(event);
}
