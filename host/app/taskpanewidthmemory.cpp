/*
 * Gives the window its remembered task pane width at start and saves each width it reports,
 * divided by the scale factor: 450 at a factor of 1.5 is stored as 300.
 */
#include "taskpanewidthmemory.h"

#include <vcore/vdpiscale.h>
#include <vcore/vxmainwindow.h>

#include <QSettings>

TaskPaneWidthMemory::TaskPaneWidthMemory(VxMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    const double stored = QSettings().value(settingsKey()).toDouble();
    // A key that was never written reads as 0 and leaves the window's own width.
    if (stored > 0)
        window->setTaskpaneWidth(dpiScaledLength(stored));
    connect(window, &VxMainWindow::taskpaneWidthChosen, this, &TaskPaneWidthMemory::store);
}

TaskPaneWidthMemory::~TaskPaneWidthMemory() = default;

QString TaskPaneWidthMemory::settingsKey()
{
    return QStringLiteral("TaskPane/width");
}

void TaskPaneWidthMemory::store(int width)
{
    const double factor = dpiScaled(1.0);
    if (width <= 0 || factor <= 0)
        return;
    QSettings().setValue(settingsKey(), width / factor);
}
