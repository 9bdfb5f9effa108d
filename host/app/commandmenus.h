#ifndef ZEFROAPP_COMMANDMENUS_H
#define ZEFROAPP_COMMANDMENUS_H

#include <QHash>
#include <QObject>
#include <QPointer>

class CommandAction;
class CommandCatalogue;
class QMainWindow;
class QMenu;
class VCommand;

// The menu bar of a main window, built from the command catalogue, and the
// one entry (a CommandAction) each shown command gets. Menus read their
// commands' states each time they open.
class CommandMenus : public QObject
{
    Q_OBJECT
public:
    // The menus, submenus and entries belong to window.
    explicit CommandMenus(QMainWindow *window);
    ~CommandMenus() override;

    // Puts the top-level commands built from catalogue into the menus
    // their entries name and hides the menus that show nothing.
    void build(const CommandCatalogue &catalogue, const QList<VCommand *> &built);

    // The menu at a catalogue path such as "Help" or "Format/Paragraph",
    // made (with the menus above it) when missing.
    QMenu *menuForPath(const QString &path);
    // The same without making one: null when there is none.
    QMenu *menuAt(const QString &path) const;

    // The entry that shows command in the menus and bars; made on first use.
    CommandAction *ensureAction(VCommand *command);
    CommandAction *actionFor(VCommand *command) const;
    // Points from's entry at to, for a command taking another's place, and
    // returns it; null when from had no entry.
    CommandAction *moveAction(VCommand *from, VCommand *to);

Q_SIGNALS:
    // The Help menu is opening; its entries read their commands after this.
    void helpAboutToShow();

private:
    void addShortcutActions(VCommand *command);
    void addToMenu(QMenu *menu, VCommand *command);
    void fillListMenu(QMenu *menu, VCommand *list);
    void fillComboMenu(QMenu *menu, VCommand *combo);
    void refreshMenu(QMenu *menu);
    void hideEmptyMenus();
    void forgetWhenDestroyed(VCommand *command);

    QMainWindow *m_window;
    QHash<QString, QPointer<QMenu>> m_menus;
    QHash<VCommand *, QPointer<CommandAction>> m_actions;
};

#endif
