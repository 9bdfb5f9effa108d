#include "samplemainwindow.h"

#include "commandaction.h"
#include "demoservicesaction.h"
#include "documentview.h"
#include "findcommandsbinding.h"
#include "iconlibrary.h"
#include "sampleapplication.h"
#include "screengrabcommand.h"
#include "sheetdocument.h"
#include "slidedocument.h"
#include "taskpanewidthmemory.h"
#include "textdocument.h"
#include "usercentercommand.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommand.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vdpiscale.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmdiarea.h>
#include <vcore/vmemberuser.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <functional>

namespace {

const char *const topMenuTitles[] = {QT_TR_NOOP("File"),   QT_TR_NOOP("Edit"),  QT_TR_NOOP("Insert"), QT_TR_NOOP("Format"),
                                     QT_TR_NOOP("View"),   QT_TR_NOOP("Tools"), QT_TR_NOOP("Help")};

// Ids the host looks for: its own special commands and the add-on's.
const QString screenGrabId = QStringLiteral("ScreenGrabCmd");
const QString userCenterId = QStringLiteral("userCenterCmd");
const QString feedbackId = QStringLiteral("TpFeedback");
const QString qandaId = QStringLiteral("TpQAndA");
const QString donateId = QStringLiteral("TpDonateMoney");
const QString moreHelpId = QStringLiteral("TpMoreHelp");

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

QString commandId(const QObject *command)
{
    return command ? command->property("id").toString() : QString();
}

int percentIn(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

SampleMainWindow::SampleMainWindow(const CommandCatalogue &catalogue, QWidget *parent)
    : VxMainWindow(parent)
    , m_program(QCoreApplication::applicationName())
    , m_area(getMdiArea())
{
    if (m_program != QLatin1String("prezo") && m_program != QLatin1String("tabu"))
        m_program = QStringLiteral("zefro");

    // The office main window brings the document area beside its task
    // panes; the add-on looks for a VDocTabbarEx there.
    if (!m_area) {
        m_area = new VMdiArea(this);
        setMdiArea(m_area);
    }
    if (!qobject_cast<VDocTabbarEx *>(m_area->tabBarEx()))
        m_area->setTabBarEx(new VDocTabbarEx(m_area));
    // Closing a tab is the area's own business.
    m_area->tabBarEx()->setTabsClosable(true);
    connect(m_area, &VMdiArea::currentDocumentChanged, this, &SampleMainWindow::onCurrentDocumentChanged);

    const QList<VCommand *> built = catalogue.build(
        commands(), this, this, m_program,
        [this](const CommandCatalogue::Entry &entry, QObject *host, QObject *parent) {
            return createHostCommand(entry, host, parent);
        });
    buildMenus(catalogue, built);
    buildToolBar();
    buildStatusBar();
    FindCommandsBinding::bind(commands()->command(FindCommandsBinding::commandId()),
                              qobject_cast<VDocTabbarEx *>(m_area->tabBarEx()));
    new TaskPaneWidthMemory(this);

    std::function<void(const QVector<CommandCatalogue::Entry> &)> collectIcons =
        [&](const QVector<CommandCatalogue::Entry> &entries) {
            for (const CommandCatalogue::Entry &entry : entries) {
                if (!entry.id.isEmpty() && !entry.icon.isEmpty())
                    m_iconNames.insert(entry.id, entry.icon);
                collectIcons(entry.entries);
            }
        };
    collectIcons(catalogue.entries());
    if (VApplication *app = VApplication::instance()) {
        if (VAppTheme *theme = app->theme())
            connect(theme, &VAppTheme::themeChanged, this, &SampleMainWindow::refreshIcons);
    }
    refreshIcons();

    if (VxApplication *app = VxApplication::instance()) {
        if (VAccountService *account = app->accountService()) {
            connect(account, &VAccountService::userInfoChange, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::logincancel, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::disconnected, this, &SampleMainWindow::refreshAccount);
            connect(account, &VAccountService::initFinished, this, &SampleMainWindow::refreshAccount);
        }
    }
    refreshAccount();

    for (int sample = 0; sample < 2; ++sample) {
        DocumentView *document = createDocument(sample);
        if (m_program == QLatin1String("prezo"))
            document->setTitle(sample == 0 ? tr("Product Launch") : tr("Team Kickoff"));
        else if (m_program == QLatin1String("tabu"))
            document->setTitle(sample == 0 ? tr("Budget 2024") : tr("Sales by Region"));
        else
            document->setTitle(sample == 0 ? tr("Project Proposal") : tr("Meeting Notes"));
        addDocument(document);
    }
    if (QTabBar *tabs = m_area->tabBarEx())
        tabs->setCurrentIndex(0);
    onCurrentDocumentChanged();

    // Never larger than the screen at a large scale: the search box sits
    // at the right end of the tab bar and has to stay in view.
    QSize size(int(dpiScaled(1180)), int(dpiScaled(760)));
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    showMessage(tr("Ready"));
}

SampleMainWindow::~SampleMainWindow()
{
    // The base class deletes the documents and commands after this
    // object's members are gone; their signals must not reach it then.
    disconnect(m_area, nullptr, this, nullptr);
    if (VApplication *app = VApplication::instance())
        disconnect(app->theme(), nullptr, this, nullptr);
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    const QList<VCommand *> shown = m_actions.keys();
    for (VCommand *command : shown)
        disconnect(command, nullptr, this, nullptr);
}

QString SampleMainWindow::program() const
{
    return m_program;
}

VCommand *SampleMainWindow::createHostCommand(const CommandCatalogue::Entry &entry, QObject *host, QObject *parent)
{
    if (entry.kind != CommandCatalogue::Trigger)
        return nullptr;
    if (entry.id == screenGrabId) {
        m_screenGrab = new ScreenGrabCommand(host, parent);
        return m_screenGrab;
    }
    if (entry.id == userCenterId)
        return new UserCenterCommand(host, parent);
    return nullptr;
}

CommandAction *SampleMainWindow::ensureAction(VCommand *command)
{
    if (CommandAction *existing = m_actions.value(command))
        return existing;
    auto *action = new CommandAction(command, this);
    m_actions.insert(command, action);
    // One action per command, owned by the window, so that its shortcut
    // works before any menu showing it was opened and is never doubled.
    addAction(action);
    connect(command, &QObject::destroyed, this, [this, command] { m_actions.remove(command); });
    return action;
}

CommandAction *SampleMainWindow::actionFor(VCommand *command) const
{
    return m_actions.value(command);
}

void SampleMainWindow::buildMenus(const CommandCatalogue &catalogue, const QList<VCommand *> &built)
{
    for (const char *title : topMenuTitles)
        menuForPath(QLatin1String(title));

    std::function<void(VCommand *)> connectAll = [&](VCommand *command) {
        connect(command, &VCommand::triggered, this, &SampleMainWindow::onCommandTriggered);
        if (auto *combo = qobject_cast<VxComboBoxCommand *>(command))
            connect(combo, &VxComboBoxCommand::currentIndexChanged, this, &SampleMainWindow::onComboIndexChanged);
        if (!command->shortcut().isEmpty())
            ensureAction(command);
        for (int i = 0; i < command->count(); ++i)
            if (VCommand *entry = command->subCommand(i))
                connectAll(entry);
    };

    const QVector<CommandCatalogue::Entry> entries = catalogue.entries();
    for (int i = 0; i < entries.size() && i < built.size(); ++i) {
        VCommand *command = built.at(i);
        connectAll(command);
        if (entries.at(i).id == feedbackId || entries.at(i).id == qandaId)
            m_placeholders << command;
        if (!entries.at(i).menu.isEmpty())
            addToMenu(menuForPath(entries.at(i).menu), command);
    }

    // Menus that only hold another program's commands stay out of sight.
    std::function<bool(QMenu *)> hideIfEmpty = [&](QMenu *menu) {
        bool shown = false;
        for (QAction *action : menu->actions()) {
            if (action->menu() && !qobject_cast<CommandAction *>(action))
                shown = hideIfEmpty(action->menu()) || shown;
            else if (!action->isSeparator() && action->isVisible())
                shown = true;
        }
        menu->menuAction()->setVisible(shown);
        return shown;
    };
    for (QAction *action : menuBar()->actions())
        if (action->menu())
            hideIfEmpty(action->menu());
}

QMenu *SampleMainWindow::menuForPath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString key;
    QMenu *parentMenu = nullptr;
    for (const QString &part : parts) {
        key += (key.isEmpty() ? QString() : QStringLiteral("/")) + part;
        QMenu *menu = m_menus.value(key);
        if (!menu) {
            // Paths stay in English as the catalogue writes them; titles
            // are translated.
            const QString title = tr(part.toUtf8().constData());
            if (parentMenu) {
                menu = parentMenu->addMenu(title);
            } else {
                menu = new QMenu(title, this);
                // Menus the catalogue invents go before Help.
                QMenu *help = m_menus.value(QStringLiteral("Help"));
                if (help && part != QLatin1String("Help"))
                    menuBar()->insertMenu(help->menuAction(), menu);
                else
                    menuBar()->addMenu(menu);
            }
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { refreshMenu(menu); });
            m_menus.insert(key, menu);
        }
        parentMenu = menu;
    }
    return parentMenu;
}

QMenu *SampleMainWindow::menuAt(const QString &path) const
{
    return m_menus.value(path);
}

void SampleMainWindow::addToMenu(QMenu *menu, VCommand *command)
{
    if (!menu || !command)
        return;
    auto *list = qobject_cast<VAbstractListCommand *>(command);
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
        if (!action->menu()) {
            auto *sub = new QMenu(this);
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

void SampleMainWindow::fillListMenu(QMenu *menu, VCommand *list)
{
    menu->clear();
    for (int i = 0; i < list->count(); ++i) {
        VCommand *entry = list->subCommand(i);
        if (!entry)
            continue;
        entry->update();
        addToMenu(menu, entry);
        if (CommandAction *action = m_actions.value(entry))
            action->sync();
    }
    if (menu->actions().isEmpty())
        menu->addAction(tr("(No items)"))->setEnabled(false);
}

void SampleMainWindow::fillComboMenu(QMenu *menu, VCommand *command)
{
    auto *combo = qobject_cast<VxComboBoxCommand *>(command);
    menu->clear();
    qDeleteAll(menu->findChildren<QActionGroup *>());
    auto *group = new QActionGroup(menu);
    const QStringList items = combo->items();
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = menu->addAction(items.at(i));
        item->setCheckable(true);
        item->setChecked(i == combo->currentIndex());
        group->addAction(item);
        connect(item, &QAction::triggered, combo, [combo, i] { combo->setCurrentIndex(i); });
    }
    if (items.isEmpty())
        menu->addAction(tr("(No items)"))->setEnabled(false);
}

void SampleMainWindow::refreshMenu(QMenu *menu)
{
    if (menu == m_menus.value(QStringLiteral("Help")))
        updateHelpKeyword();
    for (QAction *action : menu->actions()) {
        if (auto *commandAction = qobject_cast<CommandAction *>(action)) {
            if (VCommand *command = commandAction->command())
                command->update();
            commandAction->sync();
        }
    }
}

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
            QWidget *widget = combo->createPocketWidget(m_toolBar);
            if (!widget) {
                auto *box = new QComboBox(m_toolBar);
                box->addItems(combo->items());
                box->setCurrentIndex(combo->currentIndex());
                connect(box, QOverload<int>::of(&QComboBox::activated), combo, &VxComboBoxCommand::setCurrentIndex);
                connect(combo, &VxComboBoxCommand::currentIndexChanged, box, &QComboBox::setCurrentIndex);
                widget = box;
            }
            widget->setToolTip(command->text());
            m_toolBar->addWidget(widget);
        } else {
            m_toolBar->addAction(ensureAction(command));
        }
    }
}

void SampleMainWindow::buildStatusBar()
{
    m_summaryLabel = new QLabel(this);
    m_accountLabel = new QLabel(this);
    m_zoomLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_summaryLabel);
    statusBar()->addPermanentWidget(m_accountLabel);
    statusBar()->addPermanentWidget(m_zoomLabel);
}

int SampleMainWindow::installAddonCommands()
{
    struct AddonCommand
    {
        const char *className;
        QString id;
        const char *caption;
        QString after;
    };
    // The Help menu shows the three panes under fixed names; the help-on
    // entry shows the command's own caption, which carries the keyword.
    const AddonCommand addonCommands[] = {
        {"VxTpFeedbackCommand", feedbackId, QT_TR_NOOP("Feedback"), qandaId},
        {"VxTpDonateMoneyCommand", donateId, QT_TR_NOOP("Donate"), feedbackId},
        {"VxTpQAndACommand", qandaId, QT_TR_NOOP("Help Q&A"), moreHelpId},
        {"VxTabbarMoreHelpCommand", moreHelpId, nullptr, QString()},
    };

    int created = 0;
    for (const AddonCommand &wanted : addonCommands) {
        VCommand *command = VCommandFactory::createCommand(QLatin1String(wanted.className), this, this);
        if (!command)
            continue;
        ++created;
        if (m_screenGrab && (wanted.id == feedbackId || wanted.id == qandaId))
            command->setProperty("screenGrabCmd", QVariant::fromValue<VCommand *>(m_screenGrab.data()));

        VCommand *placeholder = commands()->command(wanted.id);
        if (placeholder)
            commands()->removeCommand(placeholder);
        commands()->addCommand(wanted.id, command);
        connect(command, &VCommand::triggered, this, &SampleMainWindow::onCommandTriggered);

        const QString caption = wanted.caption ? tr(wanted.caption) : QString();
        // The pane commands come without a caption; the host names them
        // (the task pane shows it as its title). The help-on command names
        // itself from its keyword.
        if (command->text().isEmpty() && !caption.isEmpty())
            command->setText(caption);
        CommandAction *action = placeholder ? m_actions.take(placeholder) : nullptr;
        if (action) {
            action->setCommand(command);
            action->setCaptionOverride(caption);
            m_actions.insert(command, action);
        } else {
            action = ensureAction(command);
            action->setCaptionOverride(caption);
            placeInHelpMenu(action, wanted.after);
        }
        if (wanted.id == moreHelpId)
            m_helpOn = command;
        if (placeholder) {
            m_placeholders.removeAll(placeholder);
            placeholder->deleteLater();
        }
    }
    updateHelpKeyword();
    return created;
}

void SampleMainWindow::placeInHelpMenu(CommandAction *action, const QString &afterId)
{
    QMenu *help = m_menus.value(QStringLiteral("Help"));
    if (!help)
        return;
    const QList<QAction *> actions = help->actions();
    if (afterId.isEmpty() || afterId == moreHelpId) {
        // The help-on entry and what follows it head the menu.
        QAction *before = nullptr;
        for (QAction *candidate : actions) {
            auto *commandAction = qobject_cast<CommandAction *>(candidate);
            if (!commandAction || commandId(commandAction->command()) != moreHelpId) {
                before = candidate;
                break;
            }
        }
        if (afterId == moreHelpId) {
            for (int i = 0; i < actions.size(); ++i) {
                auto *commandAction = qobject_cast<CommandAction *>(actions.at(i));
                if (commandAction && commandId(commandAction->command()) == moreHelpId) {
                    before = actions.value(i + 1);
                    break;
                }
            }
        }
        help->insertAction(before, action);
        if (afterId.isEmpty() && before && !before->isSeparator())
            help->insertSeparator(before);
        return;
    }
    for (int i = 0; i < actions.size(); ++i) {
        auto *commandAction = qobject_cast<CommandAction *>(actions.at(i));
        if (commandAction && commandId(commandAction->command()) == afterId) {
            help->insertAction(actions.value(i + 1), action);
            return;
        }
    }
    help->addAction(action);
}

bool SampleMainWindow::triggerCommand(const QString &id)
{
    VCommand *command = commands()->command(id);
    if (!command)
        return false;
    command->trigger();
    return true;
}

void SampleMainWindow::setEmbeddingMode(bool embedding)
{
    setEmbedding(embedding);
    if (m_toolBar)
        m_toolBar->setVisible(!embedding);
}

DocumentView *SampleMainWindow::currentDocument() const
{
    return qobject_cast<DocumentView *>(m_area->currentDocument());
}

DocumentView *SampleMainWindow::newDocument()
{
    ++m_untitled;
    DocumentView *document = createDocument(-1);
    if (m_program == QLatin1String("prezo"))
        document->setTitle(tr("Presentation %1").arg(m_untitled));
    else if (m_program == QLatin1String("tabu"))
        document->setTitle(tr("Workbook %1").arg(m_untitled));
    else
        document->setTitle(tr("Document %1").arg(m_untitled));
    addDocument(document);
    if (QTabBar *tabs = m_area->tabBarEx())
        tabs->setCurrentIndex(m_area->documentCount() - 1);
    onCurrentDocumentChanged();
    return document;
}

// A document of this program's kind with a built-in sample, or empty for a
// sample number without one.
DocumentView *SampleMainWindow::createDocument(int sample) const
{
    if (m_program == QLatin1String("prezo")) {
        auto *slides = new SlideDocument;
        slides->loadSample(sample);
        return slides;
    }
    if (m_program == QLatin1String("tabu")) {
        auto *sheet = new SheetDocument;
        sheet->loadSample(sample);
        return sheet;
    }
    auto *text = new TextDocument;
    text->loadSample(sample);
    return text;
}

int SampleMainWindow::documentCount() const
{
    return m_area->documentCount();
}

DemoServicesAction *SampleMainWindow::addDemoServicesToggle(LocalServices *services)
{
    delete m_demoServices;
    m_demoServices = new DemoServicesAction(services, this);
    connect(m_demoServices, &DemoServicesAction::message, this, &SampleMainWindow::showMessage);
    QMenu *tools = menuForPath(QStringLiteral("Tools"));
    tools->addSeparator();
    tools->addAction(m_demoServices);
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
    return m_helpOn.data();
}

QString SampleMainWindow::lastMessage() const
{
    return m_lastMessage;
}

void SampleMainWindow::updateHelpKeyword()
{
    if (!m_helpOn)
        return;
    const DocumentView *document = currentDocument();
    // A page may hand over a whole paragraph; a keyword stays short.
    const QString keyword = document ? document->currentWord().left(40).trimmed() : QString();
    // The command retitles itself; its action follows through changed().
    m_helpOn->setProperty("keyword", keyword);
}

void SampleMainWindow::onCommandTriggered()
{
    runCommand(qobject_cast<VCommand *>(sender()));
}

void SampleMainWindow::runCommand(VCommand *command)
{
    if (!command)
        return;
    const QString id = commandId(command);
    QString caption = command->text();
    if (caption.isEmpty() && m_actions.value(command))
        caption = m_actions.value(command)->captionOverride();
    if (caption.isEmpty())
        caption = id;
    DocumentView *document = currentDocument();

    if (m_placeholders.contains(command)) {
        showMessage(tr("%1 is not available").arg(caption));
        return;
    }
    if (id.isEmpty()) {
        // An entry of a list: the list's command applies the chosen entry.
        auto *list = qobject_cast<VAbstractListCommand *>(command->parent());
        const QString listId = commandId(list);
        if (document && !listId.isEmpty())
            document->execute(listId, caption);
        showMessage(list ? tr("Ran: %1: %2").arg(list->text(), caption) : tr("Ran: %1").arg(caption));
        return;
    }
    if (!runWindowCommand(id) && document)
        document->execute(id);
    showMessage(tr("Ran: %1").arg(caption));
}

void SampleMainWindow::onComboIndexChanged(int index)
{
    auto *combo = qobject_cast<VxComboBoxCommand *>(sender());
    if (!combo || index < 0)
        return;
    const QString value = combo->items().value(index);
    if (commandId(combo) == QLatin1String("Zoom")) {
        if (!m_syncingZoom)
            setZoom(percentIn(value));
    } else if (DocumentView *document = currentDocument()) {
        document->execute(commandId(combo), value);
    }
    showMessage(tr("Ran: %1: %2").arg(combo->text(), value));
}

bool SampleMainWindow::runWindowCommand(const QString &id)
{
    QTabBar *tabs = m_area->tabBarEx();
    if (id == QLatin1String("FileNew")) {
        newDocument();
    } else if (id == QLatin1String("FileClose")) {
        if (tabs && tabs->currentIndex() >= 0)
            closeDocument(tabs->currentIndex());
    } else if (id == QLatin1String("CloseAllFiles")) {
        closeDocuments(-1);
    } else if (id == QLatin1String("CloseOtherWindows")) {
        closeDocuments(tabs ? tabs->currentIndex() : -1);
    } else if (id == QLatin1String("Exit")) {
        close();
    } else if (id == QLatin1String("ThemeLight") || id == QLatin1String("ThemeDark")) {
        const bool dark = id == QLatin1String("ThemeDark");
        if (SampleApplication *app = SampleApplication::instance())
            app->setDarkTheme(dark);
        else if (VApplication *host = VApplication::instance())
            host->changeTheme(dark ? VAppTheme::Dark : VAppTheme::Light);
    } else if (id == QLatin1String("SignInCmd") || id == QLatin1String("SignOutCmd")) {
        VxApplication *app = VxApplication::instance();
        VAccountService *account = app ? app->accountService() : nullptr;
        if (!account)
            return true;
        if (id == QLatin1String("SignInCmd"))
            account->login(VMemberUser::AdMenu);
        else
            account->logout();
        refreshAccount();
    } else if (id == FindCommandsBinding::commandId()) {
        // The search box in the tab bar answers it.
    } else if (id == QLatin1String("ShowOrHideTaskPane")) {
        if (QWidget *panes = taskpaneContainer())
            panes->setVisible(!panes->isVisible());
    } else if (id == QLatin1String("ViewToolbar")) {
        m_toolBar->setVisible(!m_toolBar->isVisible());
    } else if (id == QLatin1String("ViewStatusBar")) {
        statusBar()->setVisible(!statusBar()->isVisible());
    } else if (id == QLatin1String("FullScreen")) {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    } else if (id == QLatin1String("ZoomIn") || id == QLatin1String("ZoomOut") || id == QLatin1String("100%")) {
        const int zoom = currentDocument() ? currentDocument()->zoom() : 100;
        setZoom(id == QLatin1String("100%") ? 100 : (id == QLatin1String("ZoomIn") ? zoom + 10 : zoom - 10));
    } else if (id == QLatin1String("ActivateNextSubWindow") || id == QLatin1String("ActivatePreviousSubWindow")) {
        if (tabs && tabs->count() > 0) {
            const int step = id == QLatin1String("ActivateNextSubWindow") ? 1 : -1;
            tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
        }
    } else if (id == QLatin1String("About")) {
        const QString title = SampleApplication::instance() ? SampleApplication::instance()->productTitle()
                                                            : QCoreApplication::applicationName();
        QMessageBox::about(this, tr("About %1").arg(title),
                           tr("<h3>%1</h3><p>The sample office program that hosts add-ons built on vcore.</p>")
                               .arg(title));
    } else {
        return false;
    }
    return true;
}

void SampleMainWindow::addDocument(DocumentView *document)
{
    m_area->addDocument(document, document->title());
}

// Closes every document but the one at index keep (-1 closes all).
void SampleMainWindow::closeDocuments(int keep)
{
    for (int i = m_area->documentCount() - 1; i >= 0; --i)
        if (i != keep)
            closeDocument(i);
}

void SampleMainWindow::closeDocument(int index)
{
    if (index < 0 || index >= m_area->documentCount())
        return;
    m_area->removeDocument(index);
    onCurrentDocumentChanged();
}

void SampleMainWindow::onCurrentDocumentChanged()
{
    DocumentView *document = currentDocument();
    if (document != m_document) {
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        m_document = document;
        if (document) {
            connect(document, &DocumentView::selectionChanged, this, &SampleMainWindow::updateHelpKeyword);
            connect(document, &DocumentView::summaryChanged, this, &SampleMainWindow::refreshSummary);
        }
    }
    const QString product = SampleApplication::instance() ? SampleApplication::instance()->productTitle()
                                                          : QCoreApplication::applicationName();
    setWindowTitle(document ? tr("%1 - %2").arg(document->title(), product) : product);
    setZoom(document ? document->zoom() : 100);
    refreshSummary();
    updateHelpKeyword();
}

void SampleMainWindow::setZoom(int percent)
{
    DocumentView *document = currentDocument();
    if (document) {
        document->setZoom(percent);
        percent = document->zoom();
    }
    if (m_zoomLabel)
        m_zoomLabel->setText(tr("%1%").arg(percent));
    // Keep the zoom box on the new value without running it again.
    if (auto *zoom = qobject_cast<VxComboBoxCommand *>(commands()->command(QStringLiteral("Zoom")))) {
        const int index = zoom->items().indexOf(QStringLiteral("%1%").arg(percent));
        if (index >= 0 && index != zoom->currentIndex()) {
            m_syncingZoom = true;
            zoom->setCurrentIndex(index);
            m_syncingZoom = false;
        }
    }
}

void SampleMainWindow::showMessage(const QString &message)
{
    m_lastMessage = message;
    statusBar()->showMessage(message, 10000);
}

void SampleMainWindow::refreshSummary()
{
    if (m_summaryLabel)
        m_summaryLabel->setText(m_document ? m_document->summary() : QString());
}

void SampleMainWindow::refreshIcons()
{
    VApplication *app = VApplication::instance();
    const bool dark = app && app->theme() && app->theme()->isDark();
    for (auto it = m_iconNames.constBegin(); it != m_iconNames.constEnd(); ++it) {
        if (VCommand *command = commands()->command(it.key()))
            command->setIcon(IconLibrary::icon(it.value(), dark));
    }
}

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
