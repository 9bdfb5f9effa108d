#ifndef ZEFROAPP_ADDONCOMMANDINSTALLER_H
#define ZEFROAPP_ADDONCOMMANDINSTALLER_H

#include "commandcatalogue.h"

#include <QObject>
#include <QPointer>

class CommandAction;
class CommandMenus;
class CommandRunner;
class VCommand;
class VxMainWindow;

// Brings the add-on's four commands into a main window: the command
// factory makes them by class name, they take the place of the
// catalogue's placeholders and their entries go to the Help menu.
class AddonCommandInstaller : public QObject
{
    Q_OBJECT
public:
    // Belongs to window; menus and runner are the window's too.
    AddonCommandInstaller(VxMainWindow *window, CommandMenus *menus, CommandRunner *runner);
    ~AddonCommandInstaller() override;

    // Tells the runner which of the top-level commands built from entries
    // stand in for the add-on's panes until it comes.
    void markPlaceholders(const QVector<CommandCatalogue::Entry> &entries, const QList<VCommand *> &built);

    // Creates the commands, registers them in place of the placeholders
    // and hands the pane commands screenGrab. Returns how many the
    // factory made.
    int install(VCommand *screenGrab);

    // The add-on's help-on command, once installed.
    VCommand *helpOnCommand() const;

private:
    void placeInHelpMenu(CommandAction *action, const QString &afterId);

    VxMainWindow *m_window;
    QPointer<CommandMenus> m_menus;
    QPointer<CommandRunner> m_runner;
    QPointer<VCommand> m_helpOn;
};

#endif
