#ifndef ZEFROAPP_COMMANDRUNNER_H
#define ZEFROAPP_COMMANDRUNNER_H

#include <QList>
#include <QObject>
#include <QPointer>

class CommandMenus;
class DocumentManager;
class QToolBar;
class VCommand;
class VxMainWindow;

// Runs a main window's commands when they are triggered: the window's own
// ones (documents, view, theme, account, about) here, the rest by the
// current document, and says what ran through message().
class CommandRunner : public QObject
{
    Q_OBJECT
public:
    // Belongs to window; documents, menus and toolBar (which "ViewToolbar"
    // shows and hides) are the window's too.
    CommandRunner(VxMainWindow *window, DocumentManager *documents, CommandMenus *menus, QToolBar *toolBar);
    ~CommandRunner() override;

    // Runs command, and the entries of a list, whenever they are triggered;
    // a combo box runs when its choice changes.
    void watch(VCommand *command);

    // A stand-in for a command that is not there yet: running it only
    // says so.
    void addPlaceholder(VCommand *command);
    void removePlaceholder(VCommand *command);

    void runCommand(VCommand *command);

Q_SIGNALS:
    // What ran, for the status bar.
    void message(const QString &text);
    // The user signed in or out.
    void accountChanged();

private:
    void onCommandTriggered();
    void onComboIndexChanged(int index);
    bool runWindowCommand(const QString &id);

    VxMainWindow *m_window;
    QPointer<DocumentManager> m_documents;
    QPointer<CommandMenus> m_menus;
    QPointer<QToolBar> m_toolBar;
    QList<QPointer<VCommand>> m_placeholders;
};

#endif
