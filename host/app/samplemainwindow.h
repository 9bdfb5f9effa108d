#ifndef ZEFROAPP_SAMPLEMAINWINDOW_H
#define ZEFROAPP_SAMPLEMAINWINDOW_H

#include "commandcatalogue.h"

#include <vcore/vxmainwindow.h>

#include <QHash>
#include <QPointer>

class AddonCommandInstaller;
class CommandAction;
class CommandMenus;
class CommandRunner;
class DemoServicesAction;
class DocumentManager;
class DocumentView;
class LocalServices;
class QLabel;
class QMenu;
class QToolBar;
class ScreenGrabCommand;
class VCommand;
class VMdiArea;

// The sample host's main window: documents in the tabs of the document
// area, menus, a tool bar and a status bar over the commands of the
// catalogue, and the task-pane container of the office main window.
//
// The window lays these out and wires its parts together: the documents
// (DocumentManager), the menus and their entries (CommandMenus), running
// commands (CommandRunner) and the add-on's commands
// (AddonCommandInstaller).
class SampleMainWindow : public VxMainWindow
{
    Q_OBJECT
public:
    explicit SampleMainWindow(const CommandCatalogue &catalogue, QWidget *parent = nullptr);
    ~SampleMainWindow() override;

    // "zefro", "prezo" or "tabu", from the application name.
    QString program() const;

    // Creates the add-on's four commands through the command factory,
    // registers them in place of the placeholders and puts them in the
    // Help menu. Returns how many the factory made.
    int installAddonCommands();

    // Puts the checkable "Demo services" entry at the end of the Tools
    // menu, switching these services; the window does not own them.
    DemoServicesAction *addDemoServicesToggle(LocalServices *services);
    DemoServicesAction *demoServicesToggle() const;

    // Runs the command registered under id; false when there is none.
    bool triggerCommand(const QString &id);

    // Closing the window asks about each modified document (Save, Discard,
    // Cancel) unless told not to, as when the program is quit by a script.
    void setAskToSave(bool ask);

    // Embedding mode keeps the window's own bars to a minimum.
    void setEmbeddingMode(bool embedding);

    DocumentView *currentDocument() const;
    DocumentView *newDocument();
    int documentCount() const;

    ScreenGrabCommand *screenGrabCommand() const;
    VCommand *helpOnCommand() const;
    // The entry that shows a command in the menus and bars, once made.
    CommandAction *actionFor(VCommand *command) const;
    // The menu at a catalogue path such as "Help" or "Format/Paragraph".
    QMenu *menuAt(const QString &path) const;
    QString lastMessage() const;

public Q_SLOTS:
    // Gives the help-on command the word the user is on.
    void updateHelpKeyword();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    VCommand *createHostCommand(const CommandCatalogue::Entry &entry, QObject *host, QObject *parent);
    void buildToolBar();
    void buildStatusBar();
    void collectIconNames(const QVector<CommandCatalogue::Entry> &entries);

    void onCurrentDocumentChanged(DocumentView *document);
    void showMessage(const QString &message);
    void showZoom(int percent);
    void refreshSummary();
    void refreshAccount();
    // Icons are drawn for the theme's background.
    void refreshIcons();

    QString m_program;
    VMdiArea *m_area;
    DocumentManager *m_documents = nullptr;
    CommandMenus *m_menus = nullptr;
    CommandRunner *m_runner = nullptr;
    AddonCommandInstaller *m_installer = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QLabel *m_accountLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QHash<QString, QString> m_iconNames;
    QPointer<ScreenGrabCommand> m_screenGrab;
    QPointer<DemoServicesAction> m_demoServices;
    QString m_lastMessage;
    bool m_askToSave = true;
};

#endif
