/*
 * Carries out commands when they are triggered and reports the result as a message. watch()
 * connects a command and its entries; after that a trigger arrives in runCommand() and a changed
 * combo in onComboIndexChanged(). An id is first offered to runWindowCommand(), and what the
 * window does not answer goes to the current document. Placeholders are stopped before either and
 * reported as not available.
 */
#include "commandrunner.h"

#include "commandaction.h"
#include "commandmenus.h"
#include "documentmanager.h"
#include "documentview.h"
#include "findcommandsbinding.h"
#include "sampleapplication.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmemberuser.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Gives an empty string for null and for a command without the property; runCommand() takes an
// empty id as the sign of a list entry.
QString commandId(const QObject *command)
{
    return command ? command->property("id").toString() : QString();
}

} // namespace

CommandRunner::CommandRunner(VxMainWindow *window, DocumentManager *documents, CommandMenus *menus, QToolBar *toolBar)
    : QObject(window)
    , m_window(window)
    , m_documents(documents)
    , m_menus(menus)
    , m_toolBar(toolBar)
{
}

CommandRunner::~CommandRunner() = default;

// Covers the entries present at the time of the call, so entries added later need their own
// watch(). Watching a command twice would connect it twice and run it twice per trigger.
void CommandRunner::watch(VCommand *command)
{
    connect(command, &VCommand::triggered, this, &CommandRunner::onCommandTriggered);
    if (auto *combo = qobject_cast<VxComboBoxCommand *>(command))
        connect(combo, &VxComboBoxCommand::currentIndexChanged, this, &CommandRunner::onComboIndexChanged);
    for (int i = 0; i < command->count(); ++i)
        if (VCommand *entry = command->subCommand(i))
            watch(entry);
}

void CommandRunner::addPlaceholder(VCommand *command)
{
    m_placeholders << command;
}

// Removes repeated additions too, so one call is enough to let the command run normally.
void CommandRunner::removePlaceholder(VCommand *command)
{
    m_placeholders.removeAll(command);
}

void CommandRunner::onCommandTriggered()
{
    // sender() is set only while a signal is being delivered to this slot; otherwise it is null,
    // and runCommand() ignores null.
    runCommand(qobject_cast<VCommand *>(sender()));
}

void CommandRunner::runCommand(VCommand *command)
{
    if (!command)
        return;
    const QString id = commandId(command);
    // The caption is used in messages and, for list entries, as the value to apply. It falls back
    // from the command's text to the entry's fixed caption and then to the id.
    QString caption = command->text();
    CommandAction *action = m_menus->actionFor(command);
    if (caption.isEmpty() && action)
        caption = action->captionOverride();
    if (caption.isEmpty())
        caption = id;
    DocumentView *document = m_documents->currentDocument();

    // Must come before the id is looked at, since a placeholder may carry an id that the window or
    // the document would otherwise act on.
    if (m_placeholders.contains(command)) {
        emit message(tr("%1 is not available").arg(caption));
        return;
    }
    if (id.isEmpty()) {
        // An entry of a list: the list's command applies the chosen entry.
        auto *list = qobject_cast<VAbstractListCommand *>(command->parent());
        const QString listId = commandId(list);
        // The caption identifies the choice: an entry "Red" in a list with the id "Color" runs
        // execute("Color", "Red"). A parent that is not a list, or a list without an id, executes
        // nothing.
        if (document && !listId.isEmpty())
            document->execute(listId, caption);
        emit message(list ? tr("Ran: %1: %2").arg(list->text(), caption) : tr("Ran: %1").arg(caption));
        return;
    }
    // The window goes first, so an id it answers does not reach the document.
    if (!runWindowCommand(id) && document)
        document->execute(id);
    emit message(tr("Ran: %1").arg(caption));
}

void CommandRunner::onComboIndexChanged(int index)
{
    auto *combo = qobject_cast<VxComboBoxCommand *>(sender());
    // A negative index means that nothing is selected, so there is no value to apply.
    if (!combo || index < 0)
        return;
    const QString value = combo->items().value(index);
    // Zoom is handled by the document manager, not by the document's execute(), and so is passed
    // on even when no document is open.
    if (commandId(combo) == QLatin1String("Zoom")) {
        m_documents->followZoomBox(value);
    } else if (DocumentView *document = m_documents->currentDocument()) {
        document->execute(commandId(combo), value);
    }
    emit message(tr("Ran: %1: %2").arg(combo->text(), value));
}

// The commands the window answers itself; false for any other id.
bool CommandRunner::runWindowCommand(const QString &id)
{
    // Ids are compared exactly, including case. A branch that matches ends in true even if it
    // found nothing to do, which keeps the id away from the document.
    if (id == QLatin1String("FileNew")) {
        m_documents->newDocument();
    } else if (id == QLatin1String("FileSave")) {
        m_documents->saveCurrentDocument();
    } else if (id == QLatin1String("FileClose")) {
        m_documents->closeCurrentDocument();
    } else if (id == QLatin1String("CloseAllFiles")) {
        m_documents->closeAllDocuments();
    } else if (id == QLatin1String("CloseOtherWindows")) {
        m_documents->closeOtherDocuments();
    } else if (id == QLatin1String("Exit")) {
        m_window->close();
    } else if (id == QLatin1String("ThemeLight") || id == QLatin1String("ThemeDark")) {
        const bool dark = id == QLatin1String("ThemeDark");
        // The sample application takes precedence; the plain host application is used when there
        // is no such instance.
        if (SampleApplication *app = SampleApplication::instance())
            app->setDarkTheme(dark);
        else if (VApplication *host = VApplication::instance())
            host->changeTheme(dark ? VAppTheme::Dark : VAppTheme::Light);
    } else if (id == QLatin1String("SignInCmd") || id == QLatin1String("SignOutCmd")) {
        VxApplication *app = VxApplication::instance();
        VAccountService *account = app ? app->accountService() : nullptr;
        // Still counts as answered: without an account service there is nothing to sign in to, and
        // the document should not receive the id.
        if (!account)
            return true;
        if (id == QLatin1String("SignInCmd"))
            account->login(VMemberUser::AdMenu);
        else
            account->logout();
        emit accountChanged();
    } else if (id == QLatin1String("ShowOrHideTaskPane")) {
        if (QWidget *panes = m_window->taskpaneContainer())
            panes->setVisible(!panes->isVisible());
    } else if (id == QLatin1String("ViewToolbar")) {
        // The tool bar is optional, so it is checked before use.
        if (m_toolBar)
            m_toolBar->setVisible(!m_toolBar->isVisible());
    } else if (id == QLatin1String("ViewStatusBar")) {
        m_window->statusBar()->setVisible(!m_window->statusBar()->isVisible());
    } else if (id == QLatin1String("FullScreen")) {
        if (m_window->isFullScreen())
            m_window->showNormal();
        else
            m_window->showFullScreen();
    } else if (id == QLatin1String("ZoomIn") || id == QLatin1String("ZoomOut") || id == QLatin1String("100%")) {
        const DocumentView *document = m_documents->currentDocument();
        // The step is 10 from the current document's zoom, with 100 standing in when no document
        // is open: ZoomIn then asks for 110 and ZoomOut for 90. "100%" ignores the current value.
        const int zoom = document ? document->zoom() : 100;
        m_documents->setZoom(id == QLatin1String("100%") ? 100 : (id == QLatin1String("ZoomIn") ? zoom + 10 : zoom - 10));
    } else if (id == QLatin1String("ActivateNextSubWindow") || id == QLatin1String("ActivatePreviousSubWindow")) {
        // 1 moves forward and -1 moves back.
        m_documents->activateNeighbour(id == QLatin1String("ActivateNextSubWindow") ? 1 : -1);
    } else if (id == QLatin1String("About")) {
        const QString title = SampleApplication::instance() ? SampleApplication::instance()->productTitle()
                                                            : QCoreApplication::applicationName();
        QMessageBox::about(m_window, tr("About %1").arg(title),
                           tr("<h3>%1</h3><p>The sample office program that hosts add-ons built on vcore.</p>")
                               .arg(title));
    } else if (id == FindCommandsBinding::commandId()) {
        // The search box in the tab bar answers it.
    } else {
        // Tells runCommand() to hand the id to the current document. A command the window should
        // answer therefore needs a branch above, even an empty one.
        return false;
    }
    return true;
}
