#ifndef VCORE_VXTASKPANECONTAINER_H
#define VCORE_VXTASKPANECONTAINER_H

#include <vcore/vcoreglobal.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;
class VxTaskPaneCommand;

// The strip at the right of a main window that shows one task pane at a
// time, with a title and a close button. It owns the pane contents.
//
// The title is the pane content's window title, else its command's text.
// A pane takes the keyboard focus when it is shown; Escape in it (unless
// the page or widget there uses the key itself) and the standard Close key
// (Ctrl+W) there hand the focus back, the latter closing the pane, and
// never reach the window's own shortcuts.
class VCORE_EXPORT VxTaskPaneContainer : public QWidget
{
    Q_OBJECT
public:
    explicit VxTaskPaneContainer(QWidget *parent = nullptr);
    ~VxTaskPaneContainer() override;

    // Shows the command's pane, asking it for its content the first time.
    void showPane(VxTaskPaneCommand *command);
    void closePane();

    // Gives the keyboard focus to the pane on show: the widget in it that
    // had it last, else its first one that takes focus. False when no pane
    // is on show or nothing in it takes focus.
    bool focusPane();
    QString paneTitle() const;

    VxTaskPaneCommand *currentCommand() const;
    QWidget *paneWidget(VxTaskPaneCommand *command) const;

Q_SIGNALS:
    void paneShown(VxTaskPaneCommand *command);
    // The focus was in the pane and the user sent it away (Escape, Close),
    // or the pane closed under it: the window gives it to the document.
    void focusReturned();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyTheme();
    void updateTitle();
    bool hasFocusInside() const;
    void forgetCommand(VxTaskPaneCommand *command);

    QLabel *m_title;
    QToolButton *m_closeButton;
    QStackedWidget *m_stack;
    QWidget *m_emptyPage;
    QHash<VxTaskPaneCommand *, QPointer<QWidget>> m_panes;
    QPointer<VxTaskPaneCommand> m_current;
};

#endif
