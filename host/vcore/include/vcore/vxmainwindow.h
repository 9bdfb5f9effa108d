#ifndef VCORE_VXMAINWINDOW_H
#define VCORE_VXMAINWINDOW_H

#include <vcore/vmainwindow.h>

class VxTaskPaneContainer;
class VxTaskPaneSplitter;

// The office main window: adds the task-pane container at its right side.
class VCORE_EXPORT VxMainWindow : public VMainWindow
{
    Q_OBJECT
public:
    explicit VxMainWindow(QWidget *parent = nullptr);
    ~VxMainWindow() override;

    VxTaskPaneContainer *taskpaneContainer() const;

    // The width the task pane opens at: the last one the user dragged it
    // to, else dp(360); never more than 40 % of the window. A host keeps
    // it across runs by storing what taskpaneWidthChosen() reports and
    // handing it back here; 0 goes back to the default.
    int taskpaneWidth() const;
    void setTaskpaneWidth(int width);

Q_SIGNALS:
    // The user dragged the pane to this width.
    void taskpaneWidthChosen(int width);

protected:
    void changeEvent(QEvent *event) override;

private:
    VxTaskPaneSplitter *m_splitter;
    VxTaskPaneContainer *m_taskpaneContainer;
};

#endif
