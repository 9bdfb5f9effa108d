/*
 * Builds the menu bar from catalogue entries and their commands, and keeps one CommandAction per
 * command in m_actions, shared by the menus and the window's shortcuts. build() makes the standard
 * menus, creates the actions that carry shortcuts, places the commands and finally hides what is
 * empty. Plain lists are spread out in their menu, while galleries, extensible lists and combos
 * get a submenu that is refilled when it opens. Menus made by menuForPath() refresh their
 * commands' states at that same moment.
 */
#include "commandmenus.h"

#include "commandaction.h"
#include "commandcatalogue.h"

#include <vcore/vcommand.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vxcomboboxcommand.h>

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

// The order here is the order in the menu bar. The English titles are also the keys in m_menus;
// the macro marks them for translation, which menuForPath() does when it makes the menu.
const char *const topMenuTitles[] = {QT_TR_NOOP("File"),   QT_TR_NOOP("Edit"),  QT_TR_NOOP("Insert"), QT_TR_NOOP("Format"),
                                     QT_TR_NOOP("View"),   QT_TR_NOOP("Tools"), QT_TR_NOOP("Help")};

} // namespace

CommandMenus::CommandMenus(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

CommandMenus::~CommandMenus() = default;

// "built" must come from the same catalogue, because entry and command are paired by index.
void CommandMenus::build(const CommandCatalogue &catalogue, const QList<VCommand *> &built)
{
    // Made before the catalogue's own menus, so that their order is fixed and Help already exists
    // when another menu has to go in front of it.
    for (const char *title : topMenuTitles)
        menuForPath(QLatin1String(title));

    const QVector<CommandCatalogue::Entry> entries = catalogue.entries();
    for (int i = 0; i < entries.size() && i < built.size(); ++i) {
        VCommand *command = built.at(i);
        // Done even for commands without a menu, as their shortcuts must work all the same.
        addShortcutActions(command);
        if (!entries.at(i).menu.isEmpty())
            addToMenu(menuForPath(entries.at(i).menu), command);
    }
    hideEmptyMenus();
}

// Commands with a shortcut get their entry at once, wherever they sit.
void CommandMenus::addShortcutActions(VCommand *command)
{
    if (!command->shortcut().isEmpty())
        ensureAction(command);
    // Nested entries need this too: otherwise their action would first be made when their submenu
    // opens, and the shortcut would be dead until then.
    for (int i = 0; i < command->count(); ++i)
        if (VCommand *entry = command->subCommand(i))
            addShortcutActions(entry);
}

// Menus that only hold another program's commands stay out of sight.
void CommandMenus::hideEmptyMenus()
{
    std::function<bool(QMenu *)> hideIfEmpty = [&](QMenu *menu) {
        bool shown = false;
        for (QAction *action : menu->actions()) {
            // A gallery or combo also has a menu, but that one is filled on opening and is still
            // empty now, so it is judged by its own visibility. The recursive call stands before
            // "|| shown" so that it runs for each submenu, even after something visible was found.
            if (action->menu() && !qobject_cast<CommandAction *>(action))
                shown = hideIfEmpty(action->menu()) || shown;
            else if (!action->isSeparator() && action->isVisible())
                shown = true;
        }
        menu->menuAction()->setVisible(shown);
        return shown;
    };
    for (QAction *action : m_window->menuBar()->actions())
        if (action->menu())
            hideIfEmpty(action->menu());
}

// Walks the path one level at a time and makes what is missing: "Format/Paragraph" looks up
// "Format", then "Format/Paragraph". Empty parts are skipped, and an empty path gives null.
QMenu *CommandMenus::menuForPath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString key;
    QMenu *parentMenu = nullptr;
    for (const QString &part : parts) {
        key += (key.isEmpty() ? QString() : QStringLiteral("/")) + part;
        // The map holds guarded pointers, so a menu that has been deleted reads as null and is
        // made again.
        QMenu *menu = m_menus.value(key);
        if (!menu) {
            // Paths stay in English as the catalogue writes them; titles
            // are translated.
            const QString title = tr(part.toUtf8().constData());
            if (parentMenu) {
                menu = parentMenu->addMenu(title);
            } else {
                menu = new QMenu(title, m_window);
                // Menus the catalogue invents go before Help.
                QMenu *help = m_menus.value(QStringLiteral("Help"));
                if (help && part != QLatin1String("Help"))
                    m_window->menuBar()->insertMenu(help->menuAction(), menu);
                else
                    m_window->menuBar()->addMenu(menu);
            }
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { refreshMenu(menu); });
            m_menus.insert(key, menu);
        }
        parentMenu = menu;
    }
    return parentMenu;
}

// Looks up the exact key without splitting it, so the path must be written as menuForPath() builds
// its keys, in English and with single slashes.
QMenu *CommandMenus::menuAt(const QString &path) const
{
    return m_menus.value(path);
}

CommandAction *CommandMenus::ensureAction(VCommand *command)
{
    if (CommandAction *existing = m_actions.value(command))
        return existing;
    auto *action = new CommandAction(command, m_window);
    m_actions.insert(command, action);
    // One action per command, owned by the window, so that its shortcut
    // works before any menu showing it was opened and is never doubled.
    m_window->addAction(action);
    forgetWhenDestroyed(command);
    return action;
}

CommandAction *CommandMenus::actionFor(VCommand *command) const
{
    return m_actions.value(command);
}

// The menus hold the action and not the command, so the entry keeps its place in each of them and
// just changes what it shows. The key has to move along, or actionFor() would still answer for the
// old command.
CommandAction *CommandMenus::moveAction(VCommand *from, VCommand *to)
{
    CommandAction *action = m_actions.take(from);
    if (!action)
        return nullptr;
    action->setCommand(to);
    m_actions.insert(to, action);
    forgetWhenDestroyed(to);
    return action;
}

// m_actions is keyed by raw pointers. A stale key could match a new command created at the same
// address and hand it the old action. The captured pointer serves as a key and is not
// dereferenced.
void CommandMenus::forgetWhenDestroyed(VCommand *command)
{
    connect(command, &QObject::destroyed, this, [this, command] { m_actions.remove(command); });
}

void CommandMenus::addToMenu(QMenu *menu, VCommand *command)
{
    if (!menu || !command)
        return;
    auto *list = qobject_cast<VAbstractListCommand *>(command);
    // Extensible lists and galleries go on to the submenu branch below.
    if (list && !list->isExtensible() && !qobject_cast<VGalleryCommand *>(command)) {
        // A plain list shows its entries in place, as a group; a list for
        // another program leaves no empty heading behind.
        if (!command->isVisible())
            return;
        menu->addSection(command->text());
        for (int i = 0; i < list->count(); ++i)
            addToMenu(menu, list->subCommand(i));
        menu->addSeparator();
        return;
    }
    CommandAction *action = ensureAction(command);
    if (list || qobject_cast<VxComboBoxCommand *>(command)) {
        // The action is shared, so a command placed in a second menu reuses the submenu it already
        // has and is not connected twice.
        if (!action->menu()) {
            auto *sub = new QMenu(m_window);
            action->setMenu(sub);
            // Entries are read when the menu opens: galleries fill up later.
            connect(sub, &QMenu::aboutToShow, this, [this, sub, command] {
                if (qobject_cast<VxComboBoxCommand *>(command))
                    fillComboMenu(sub, command);
                else
                    fillListMenu(sub, command);
            });
        }
    }
    menu->addAction(action);
}

void CommandMenus::fillListMenu(QMenu *menu, VCommand *list)
{
    // clear() deletes the actions the menu owns, such as headings and the "(No items)" line. The
    // CommandActions belong to the window and survive to be added again.
    menu->clear();
    for (int i = 0; i < list->count(); ++i) {
        VCommand *entry = list->subCommand(i);
        if (!entry)
            continue;
        // Updated before it is added, because addToMenu() leaves out a plain list that is not
        // visible at that moment.
        entry->update();
        addToMenu(menu, entry);
        // A plain list spread out in place may have no action of its own, hence the check.
        if (CommandAction *action = m_actions.value(entry))
            action->sync();
    }
    if (menu->actions().isEmpty())
        menu->addAction(tr("(No items)"))->setEnabled(false);
}

void CommandMenus::fillComboMenu(QMenu *menu, VCommand *command)
{
    auto *combo = qobject_cast<VxComboBoxCommand *>(command);
    menu->clear();
    // The groups are children of the menu and not actions, so clear() leaves them; without this
    // one more would remain after each opening.
    qDeleteAll(menu->findChildren<QActionGroup *>());
    auto *group = new QActionGroup(menu);
    const QStringList items = combo->items();
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = menu->addAction(items.at(i));
        item->setCheckable(true);
        // The group allows one checked item at a time. A current index of -1 leaves them all
        // unchecked.
        item->setChecked(i == combo->currentIndex());
        group->addAction(item);
        // The captured index fits the items as read just now, which holds because the menu is
        // refilled on each opening. With the combo as context the connection ends when the combo
        // is destroyed.
        connect(item, &QAction::triggered, combo, [combo, i] { combo->setCurrentIndex(i); });
    }
    if (items.isEmpty())
        menu->addAction(tr("(No items)"))->setEnabled(false);
}

void CommandMenus::refreshMenu(QMenu *menu)
{
    if (menu == m_menus.value(QStringLiteral("Help")))
        emit helpAboutToShow();
    for (QAction *action : menu->actions()) {
        if (auto *commandAction = qobject_cast<CommandAction *>(action)) {
            // The command brings its own state up to date first, since sync() copies that state
            // into the entry. Headings, separators and plain submenus are passed over.
            if (VCommand *command = commandAction->command())
                command->update();
            commandAction->sync();
        }
    }
}
