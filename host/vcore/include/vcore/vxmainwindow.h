#ifndef VCORE_VXMAINWINDOW_H
#define VCORE_VXMAINWINDOW_H

#include <vcore/vmainwindow.h>

class VxTaskPaneContainer;

// The office main window: adds the task-pane container at its right side.
class VCORE_EXPORT VxMainWindow : public VMainWindow
{
    Q_OBJECT
public:
    explicit VxMainWindow(QWidget *parent = nullptr);
    ~VxMainWindow() override;

    VxTaskPaneContainer *taskpaneContainer() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    VxTaskPaneContainer *m_taskpaneContainer;
};

#endif
