#ifndef VCORE_VXMAINWINDOW_H
#define VCORE_VXMAINWINDOW_H

#include <vcore/vmainwindow.h>

class VxTaskPaneContainer;
class VxTaskPaneSplitter;

// The office main window: adds the task-pane container at its right side.
//
// F6 moves the keyboard focus from the document to the open task pane and
// on, round, back to the document; Shift+F6 goes the other way.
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

public Q_SLOTS:
    // The focus to the current document, where it was in it last.
    void focusDocument();
    // F6 and Shift+F6: the focus to the next (step 1) or previous (-1) of
    // the document and the open task panes.
    void cycleFocus(int step = 1);

Q_SIGNALS:
    // The user dragged the pane to this width.
    void taskpaneWidthChosen(int width);

protected:
    void changeEvent(QEvent *event) override;

private:
    QList<QWidget *> focusRegions() const;

    VxTaskPaneSplitter *m_splitter;
    VxTaskPaneContainer *m_taskpaneContainer;
};

#endif
