#ifndef VCORE_VXTASKPANECOMMAND_H
#define VCORE_VXTASKPANECOMMAND_H

#include <vcore/vapicommand.h>

// A command that opens a task pane in its main window's task-pane
// container. The container asks the command for the pane content the first
// time it is shown and owns it from then on.
class VCORE_EXPORT VxTaskPaneCommand : public VApiCommand
{
    Q_OBJECT
public:
    explicit VxTaskPaneCommand(QObject *host, QObject *parent = nullptr);
    ~VxTaskPaneCommand() override;

    int taskpaneType() const;
    void setTaskpaneType(int const &type);

    // The pane content; the container calls it once, when the pane opens
    // for the first time. The default makes no content.
    virtual QWidget *createExtendedWidget(QWidget *parent);
    QWidget *extendedWidget() const;

    // Opens the pane (creating its content when needed) before it returns.
    void trigger() override;

private:
    friend class VxTaskPaneContainer;
    int m_taskpaneType = 0;
    QPointer<QWidget> m_extendedWidget;
};

#endif
