#ifndef ZEFROAPP_TASKPANEWIDTHMEMORY_H
#define ZEFROAPP_TASKPANEWIDTHMEMORY_H

#include <QObject>
#include <QPointer>

class VxMainWindow;

// Keeps the width the user drags the task pane to in the host's own
// settings, and gives it to the window when it starts. Stored at the base
// screen density, so that it means the same at another scale.
class TaskPaneWidthMemory : public QObject
{
    Q_OBJECT
public:
    // Reads the stored width into the window; the window owns this object.
    explicit TaskPaneWidthMemory(VxMainWindow *window);
    ~TaskPaneWidthMemory() override;

    // The settings key, under the host's organisation and program name.
    static QString settingsKey();

private:
    void store(int width);

    QPointer<VxMainWindow> m_window;
};

#endif
