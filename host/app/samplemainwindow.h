#ifndef ZEFROAPP_SAMPLEMAINWINDOW_H
#define ZEFROAPP_SAMPLEMAINWINDOW_H

#include "commandcatalogue.h"

#include <vcore/vxmainwindow.h>

#include <QHash>
#include <QPointer>

class CommandAction;
class DemoServicesAction;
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

private:
    VCommand *createHostCommand(const CommandCatalogue::Entry &entry, QObject *host, QObject *parent);
    CommandAction *ensureAction(VCommand *command);
    void buildMenus(const CommandCatalogue &catalogue, const QList<VCommand *> &built);
    QMenu *menuForPath(const QString &path);
    void addToMenu(QMenu *menu, VCommand *command);
    void fillListMenu(QMenu *menu, VCommand *list);
    void fillComboMenu(QMenu *menu, VCommand *combo);
    void refreshMenu(QMenu *menu);
    void buildToolBar();
    void buildStatusBar();
    void placeInHelpMenu(CommandAction *action, const QString &afterId);

    void onCommandTriggered();
    void onComboIndexChanged(int index);
    void runCommand(VCommand *command);
    bool runWindowCommand(const QString &id);

    DocumentView *createDocument(int sample) const;
    void addDocument(DocumentView *document);
    void closeDocuments(int keep);
    void closeDocument(int index);
    void onCurrentDocumentChanged();
    void setZoom(int percent);
    void showMessage(const QString &message);
    void refreshSummary();
    void refreshAccount();
    // Icons are drawn for the theme's background.
    void refreshIcons();

    QString m_program;
    VMdiArea *m_area;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QLabel *m_accountLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<VCommand *, CommandAction *> m_actions;
    QHash<QString, QString> m_iconNames;
    QList<QPointer<VCommand>> m_placeholders;
    QPointer<ScreenGrabCommand> m_screenGrab;
    QPointer<VCommand> m_helpOn;
    QPointer<DocumentView> m_document;
    QPointer<DemoServicesAction> m_demoServices;
    QString m_lastMessage;
    int m_untitled = 0;
    bool m_syncingZoom = false;
};

#endif
