#ifndef VCORE_VXTASKPANECONTAINER_H
#define VCORE_VXTASKPANECONTAINER_H

#include <vcore/vcoreglobal.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class VxTaskPaneCommand;

// The strip at the right of a main window that shows one task pane at a
// time, with a title and a close button. It owns the pane contents.
class VCORE_EXPORT VxTaskPaneContainer : public QWidget
{
    Q_OBJECT
public:
    explicit VxTaskPaneContainer(QWidget *parent = nullptr);
    ~VxTaskPaneContainer() override;

    // Shows the command's pane, asking it for its content the first time.
    void showPane(VxTaskPaneCommand *command);
    void closePane();

    VxTaskPaneCommand *currentCommand() const;
    QWidget *paneWidget(VxTaskPaneCommand *command) const;

Q_SIGNALS:
    void paneShown(VxTaskPaneCommand *command);

protected:
    bool event(QEvent *event) override;

private:
    void applyTheme();
    void forgetCommand(VxTaskPaneCommand *command);

    QLabel *m_title;
    QStackedWidget *m_stack;
    QWidget *m_emptyPage;
    QHash<VxTaskPaneCommand *, QPointer<QWidget>> m_panes;
    QPointer<VxTaskPaneCommand> m_current;
};

#endif
