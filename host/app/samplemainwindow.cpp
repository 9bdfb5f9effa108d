/*
 * Builds the host's main window and keeps its title, bars, menus and labels in step with the
 * documents, the theme and the signed-in user. The constructor creates the parts one after
 * another, each one receiving those it needs: documents, menus, catalogue commands, tool bar,
 * runner, add-on installer. Signals from these parts then call small refresh methods that read the
 * current state again. Commands are found by id through commands(), so the tool bar, the icons and
 * the sign-in state act on the same objects. The destructor removes the parts in reverse order
 * before the base class goes.
 */
#include "samplemainwindow.h"

#include "addoncommandinstaller.h"
#include "commandaction.h"
#include "commandmenus.h"
#include "commandrunner.h"
#include "demoservicesaction.h"
#include "documentmanager.h"
#include "documentview.h"
#include "findcommandsbinding.h"
#include "iconlibrary.h"
#include "sampleapplication.h"
#include "screengrabcommand.h"
#include "taskpanewidthmemory.h"
#include "usercentercommand.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommand.h>
#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vdpiscale.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxcomboboxcommand.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The host's own special commands.
const QString screenGrabId = QStringLiteral("ScreenGrabCmd");
const QString userCenterId = QStringLiteral("userCenterCmd");

// The order of the tool bar's entries, where an empty string marks a break between groups. One
// list serves all three programs, because buildToolBar() skips ids that have no visible command.
const QStringList toolBarIds = {
    QStringLiteral("FileNew"),    QStringLiteral("FileOpen"),    QStringLiteral("FileSave"),
    QString(),                    QStringLiteral("Undo"),        QStringLiteral("Redo"),
    QString(),                    QStringLiteral("FontName"),    QStringLiteral("FontSize"),
    QStringLiteral("Bold"),       QStringLiteral("Italic"),      QStringLiteral("Underline"),
    QStringLiteral("FontColor"),  QString(),                     QStringLiteral("AlignLeft"),
    QStringLiteral("AlignCenter"), QStringLiteral("AlignRight"), QStringLiteral("BulletList"),
    QString(),                    QStringLiteral("NewSlide"),    QStringLiteral("InsertTable"),
    QStringLiteral("InsertPicture"), QStringLiteral("InsertChart"), QStringLiteral("AutoSum"),
    QStringLiteral("SortAscending"), QStringLiteral("AutoFilter"), QString(),
    QStringLiteral("Zoom"),       screenGrabId,
};

// SampleApplication::instance() is a checked cast and gives null when the application object is of
// another class; the bare application name then serves as the title.
QString productTitle()
{
    return SampleApplication::instance() ? SampleApplication::instance()->productTitle()
                                         : QCoreApplication::applicationName();
}

} // namespace

SampleMainWindow::SampleMainWindow(const CommandCatalogue &catalogue, QWidget *parent)
    : VxMainWindow(parent)
    , m_program(QCoreApplication::applicationName())
    , m_area(getMdiArea())
{
    // Any other application name runs as "zefro", so the document manager and the catalogue below
    // get one of just three values.
    if (m_program != QLatin1String("prezo") && m_program != QLatin1String("tabu"))
        m_program = QStringLiteral("zefro");

    // The office main window brings the document area beside its task
    // panes; the add-on looks for a VDocTabbarEx there.
    if (!m_area) {
        m_area = new VMdiArea(this);
        setMdiArea(m_area);
    }
    // The bar is replaced only when it is of another type, since FindCommandsBinding::bind() below
    // receives it cast to VDocTabbarEx.
    if (!qobject_cast<VDocTabbarEx *>(m_area->tabBarEx()))
        m_area->setTabBarEx(new VDocTabbarEx(m_area));
    // Closing a tab is the area's own business.
    m_area->tabBarEx()->setTabsClosable(true);

    // The window's parts; its status bar, title and help-on command follow them.
    m_documents = new DocumentManager(m_area, m_program, commands(), this);
    connect(m_documents, &DocumentManager::currentDocumentChanged, this, &SampleMainWindow::onCurrentDocumentChanged);
    connect(m_documents, &DocumentManager::currentSelectionChanged, this, &SampleMainWindow::updateHelpKeyword);
    connect(m_documents, &DocumentManager::currentSummaryChanged, this, &SampleMainWindow::refreshSummary);
    connect(m_documents, &DocumentManager::zoomChanged, this, &SampleMainWindow::showZoom);
    m_menus = new CommandMenus(this);
    connect(m_menus, &CommandMenus::helpAboutToShow, this, &SampleMainWindow::updateHelpKeyword);

    // The callback offers this window each host-made entry; a null result from createHostCommand()
    // means that the window has no class of its own for it.
    const QList<VCommand *> built = catalogue.build(
        commands(), this, this, m_program,
        [this](const CommandCatalogue::Entry &entry, QObject *host, QObject *parent) {
            return createHostCommand(entry, host, parent);
        });
    m_menus->build(catalogue, built);
    // The tool bar takes its actions from m_menus and is itself handed to the runner, so it has to
    // be built between the two.
    buildToolBar();
    m_runner = new CommandRunner(this, m_documents, m_menus, m_toolBar);
    connect(m_runner, &CommandRunner::message, this, &SampleMainWindow::showMessage);
    connect(m_runner, &CommandRunner::accountChanged, this, &SampleMainWindow::refreshAccount);
    for (VCommand *command : built)
        m_runner->watch(command);
    m_installer = new AddonCommandInstaller(this, m_menus, m_runner);
    m_installer->markPlaceholders(catalogue.entries(), built);
    buildStatusBar();
    FindCommandsBinding::bind(commands()->command(FindCommandsBinding::commandId()),
                              qobject_cast<VDocTabbarEx *>(m_area->tabBarEx()));
    new TaskPaneWidthMemory(this);

    // The names must be collected before the first refreshIcons(), which walks only this table.
    collectIconNames(catalogue.entries());
    if (VApplication *app = VApplication::instance()) {
        if (VAppTheme *theme = app->theme())
            connect(theme, &VAppTheme::themeChanged, this, &SampleMainWindow::refreshIcons);
    }
    refreshIcons();

    if (VxApplication *app = VxApplication::instance()) {
        // The four signals share one slot, because refreshAccount() ignores what was sent and asks
        // the service for its current user.
        if (VAccountService *account = app->accountService()) {
            connect(account, &VAccountService::userInfoChange, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::logincancel, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::disconnected, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::initFinished, this, &SampleMainWindow::refreshAccount);
        }
    }
    refreshAccount();

    // Opened only now, since a change of the current document leads to updateHelpKeyword(), which
    // uses m_installer without a null check.
    m_documents->openSamples();

    // Never larger than the screen at a large scale: the search box sits
    // at the right end of the tab bar and has to stay in view.
    QSize size(int(dpiScaled(1180)), int(dpiScaled(760)));
    // At a scale of 1.5 the wanted size is 1770 x 1140; on a screen with 1440 x 860 available it
    // becomes 1440 x 860.
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    showMessage(tr("Ready"));
}

SampleMainWindow::~SampleMainWindow()
{
    // The base class deletes the documents and commands after this
    // object's members are gone; their signals must reach neither this
    // window nor its parts then, so the parts go first.
    delete m_installer;
    // The runner was given the documents and the menus, so it goes before both of them.
    delete m_runner;
    delete m_menus;
    delete m_documents;
    if (VApplication *app = VApplication::instance())
        disconnect(app->theme(), nullptr, this, nullptr);
}

QString SampleMainWindow::program() const
{
    return m_program;
}

// Makes the commands that need a class of the host's own. The caller's parent owns the result, and
// null is returned for every other id and for entries that are not triggers.
VCommand *SampleMainWindow::createHostCommand(const CommandCatalogue::Entry &entry, QObject *host, QObject *parent)
{
    if (entry.kind != CommandCatalogue::Trigger)
        return nullptr;
    if (entry.id == screenGrabId) {
        // Remembered in a QPointer, which turns null by itself if the command is deleted
        // elsewhere, so screenGrabCommand() never returns a dangling pointer.
        m_screenGrab = new ScreenGrabCommand(host, parent);
        return m_screenGrab;
    }
    if (entry.id == userCenterId)
        return new UserCenterCommand(host, parent);
    return nullptr;
}

// Walks toolBarIds once and adds a widget for combo box commands and a shared action for the rest.
// Commands must be registered and m_menus must exist before this runs.
void SampleMainWindow::buildToolBar()
{
    m_toolBar = addToolBar(tr("Standard"));
    m_toolBar->setObjectName(QStringLiteral("standardToolBar"));
    m_toolBar->setMovable(false);
    const int iconSize = int(dpiScaled(20));
    m_toolBar->setIconSize(QSize(iconSize, iconSize));
    bool pendingSeparator = false;
    for (const QString &id : toolBarIds) {
        if (id.isEmpty()) {
            // A break is only noted here and drawn before the next entry that really appears. So
            // the bar never starts or ends with a separator, and when a whole group is missing the
            // breaks on both sides of it become one.
            pendingSeparator = !m_toolBar->actions().isEmpty();
            continue;
        }
        VCommand *command = commands()->command(id);
        if (!command || !command->isVisible())
            continue;
        if (pendingSeparator)
            m_toolBar->addSeparator();
        pendingSeparator = false;
        if (auto *combo = qobject_cast<VxComboBoxCommand *>(command)) {
            // A command may bring its own tool bar widget; the plain combo box is made only when
            // it returns null.
            QWidget *widget = combo->createPocketWidget(m_toolBar);
            if (!widget) {
                auto *box = new QComboBox(m_toolBar);
                box->addItems(combo->items());
                box->setCurrentIndex(combo->currentIndex());
                // activated() is sent for a user's choice only, not for setCurrentIndex(), so the
                // command's change can be mirrored in the box by the next connection without
                // coming back as a new choice.
                connect(box, QOverload<int>::of(&QComboBox::activated), combo, &VxComboBoxCommand::setCurrentIndex);
                connect(combo, &VxComboBoxCommand::currentIndexChanged, box, &QComboBox::setCurrentIndex);
                widget = box;
            }
            widget->setToolTip(command->text());
            m_toolBar->addWidget(widget);
        } else {
            // ensureAction() gives the action that CommandMenus keeps for the command, so
            // actionFor() finds the same one for menus and bar.
            m_toolBar->addAction(m_menus->ensureAction(command));
        }
    }
}

// The labels start empty and are filled by the refresh methods. As permanent widgets they stay
// visible while showMessage() displays a temporary text.
void SampleMainWindow::buildStatusBar()
{
    m_summaryLabel = new QLabel(this);
    m_accountLabel = new QLabel(this);
    m_zoomLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_summaryLabel);
    statusBar()->addPermanentWidget(m_accountLabel);
    statusBar()->addPermanentWidget(m_zoomLabel);
}

// Gathers the icon name of each command id through all nesting levels. Entries without an id or an
// icon add nothing themselves, but their children are still visited; if an id occurs twice, the
// later icon replaces the earlier one.
void SampleMainWindow::collectIconNames(const QVector<CommandCatalogue::Entry> &entries)
{
    for (const CommandCatalogue::Entry &entry : entries) {
        if (!entry.id.isEmpty() && !entry.icon.isEmpty())
            m_iconNames.insert(entry.id, entry.icon);
        collectIconNames(entry.entries);
    }
}

int SampleMainWindow::installAddonCommands()
{
    // The pointer is null when the catalogue made no screen-grab command. The keyword is set right
    // after, because the help-on command may exist only from this call on.
    const int created = m_installer->install(m_screenGrab.data());
    updateHelpKeyword();
    return created;
}

// True says that the command was found and triggered, not that it succeeded.
bool SampleMainWindow::triggerCommand(const QString &id)
{
    VCommand *command = commands()->command(id);
    if (!command)
        return false;
    command->trigger();
    return true;
}

// The setting lasts until the program shows the window again: showEvent() turns asking back on, so
// a script has to call this after show().
void SampleMainWindow::setAskToSave(bool ask)
{
    m_askToSave = ask;
}

void SampleMainWindow::closeEvent(QCloseEvent *event)
{
    // With asking switched off confirmCloseAll() is not called at all. When it returns false the
    // event is ignored and the window stays open with its documents.
    if (m_askToSave && !m_documents->confirmCloseAll()) {
        event->ignore();
        return;
    }
    // Answered: the program's exit closes the window once more, and must
    // not ask again about what the user discarded.
    m_askToSave = false;
    VxMainWindow::closeEvent(event);
}

void SampleMainWindow::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; they must not bring back a question that was switched off. Only a show made by the
    // program does.
    if (!event->spontaneous())
        m_askToSave = true;
    VxMainWindow::showEvent(event);
}

void SampleMainWindow::setEmbeddingMode(bool embedding)
{
    setEmbedding(embedding);
    if (m_toolBar)
        m_toolBar->setVisible(!embedding);
}

DocumentView *SampleMainWindow::currentDocument() const
{
    return m_documents->currentDocument();
}

DocumentView *SampleMainWindow::newDocument()
{
    return m_documents->newDocument();
}

int SampleMainWindow::documentCount() const
{
    return m_documents->documentCount();
}

DemoServicesAction *SampleMainWindow::addDemoServicesToggle(LocalServices *services)
{
    // Deleting an action also takes it out of its menu, so a second call replaces the entry. On
    // the first call the pointer is null and the delete does nothing.
    delete m_demoServices;
    m_demoServices = new DemoServicesAction(services, this);
    connect(m_demoServices, &DemoServicesAction::message, this, &SampleMainWindow::showMessage);
    QMenu *tools = m_menus->menuForPath(QStringLiteral("Tools"));
    tools->addSeparator();
    tools->addAction(m_demoServices);
    // The menu's title may be hidden at this point; showing it makes the new entry reachable.
    tools->menuAction()->setVisible(true);
    return m_demoServices;
}

DemoServicesAction *SampleMainWindow::demoServicesToggle() const
{
    return m_demoServices.data();
}

ScreenGrabCommand *SampleMainWindow::screenGrabCommand() const
{
    return m_screenGrab.data();
}

VCommand *SampleMainWindow::helpOnCommand() const
{
    return m_installer->helpOnCommand();
}

CommandAction *SampleMainWindow::actionFor(VCommand *command) const
{
    return m_menus->actionFor(command);
}

QMenu *SampleMainWindow::menuAt(const QString &path) const
{
    return m_menus->menuAt(path);
}

QString SampleMainWindow::lastMessage() const
{
    return m_lastMessage;
}

// Runs when the selection or document changes and again just before the Help menu opens, so the
// command's title fits the cursor's place. Does nothing as long as there is no help-on command.
void SampleMainWindow::updateHelpKeyword()
{
    VCommand *helpOn = m_installer->helpOnCommand();
    if (!helpOn)
        return;
    const DocumentView *document = currentDocument();
    // A page may hand over a whole paragraph; a keyword stays short.
    const QString keyword = document ? document->currentWord().left(40).trimmed() : QString();
    // The command retitles itself; its action follows through changed().
    helpOn->setProperty("keyword", keyword);
}

void SampleMainWindow::onCurrentDocumentChanged(DocumentView *document)
{
    // The two-argument arg() fills both places in one pass, so a title that itself contains "%2"
    // is shown as it is. A null document means none is open, and the product name stands alone.
    setWindowTitle(document ? tr("%1 - %2").arg(document->title(), productTitle()) : productTitle());
    refreshSummary();
    updateHelpKeyword();
}

// The status bar drops the text after 10000 ms, while m_lastMessage keeps it for lastMessage()
// until the next one.
void SampleMainWindow::showMessage(const QString &message)
{
    m_lastMessage = message;
    statusBar()->showMessage(message, 10000);
}

// The label is tested because the signal is connected before buildStatusBar() creates it.
void SampleMainWindow::showZoom(int percent)
{
    if (m_zoomLabel)
        m_zoomLabel->setText(tr("%1%").arg(percent));
}

void SampleMainWindow::refreshSummary()
{
    const DocumentView *document = currentDocument();
    if (m_summaryLabel)
        m_summaryLabel->setText(document ? document->summary() : QString());
}

// Looks up each command afresh, so one that has been registered in place of another under the same
// id gets the icon on the next run. Without an application or theme the light icons are used, and
// ids without a command are passed over.
void SampleMainWindow::refreshIcons()
{
    VApplication *app = VApplication::instance();
    const bool dark = app && app->theme() && app->theme()->isDark();
    for (auto it = m_iconNames.constBegin(); it != m_iconNames.constEnd(); ++it) {
        if (VCommand *command = commands()->command(it.key()))
            command->setIcon(IconLibrary::icon(it.value(), dark));
    }
}

// Shows who is signed in and enables exactly one of the two commands, if both exist. Without an
// application or account service a default-constructed user is shown instead.
void SampleMainWindow::refreshAccount()
{
    VxApplication *app = VxApplication::instance();
    VAccountService *account = app ? app->accountService() : nullptr;
    const VZefroUserInfo user = account ? account->currentUser() : VZefroUserInfo();
    if (m_accountLabel)
        m_accountLabel->setText(user.logined() ? tr("Signed in as %1").arg(user.userName()) : tr("Not signed in"));
    if (VCommand *signIn = commands()->command(QStringLiteral("SignInCmd")))
        signIn->setEnabled(!user.logined());
    if (VCommand *signOut = commands()->command(QStringLiteral("SignOutCmd")))
        signOut->setEnabled(user.logined());
}
