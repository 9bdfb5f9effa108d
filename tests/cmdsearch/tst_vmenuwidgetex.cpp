/*
 * Checks the menu of command search results, both built by hand and opened through the search
 * box's showCmds: its rows, its highlighted entry, the choices it reports and the lifetime of its
 * popup. Popup, menu and command list are nested so that deleting the popup frees all three, while
 * the commands found belong to the test and outlive them. Choosing an entry makes its command emit
 * triggered(), the menu reports that, and records() returns the reports for comparison. Hiding a
 * popup only queues its deletion, so the tests flush deferred deletions before they expect it to
 * be gone.
 */
#include "statisticslog.h"
#include "testmain.h"

#include "cmdsearch/vmenuwidgetex.h"
#include "cmdsearch/vxtabbarmorehelpcommand.h"
#include "cmdsearch/vxtabbarqandawidget.h"
#include "resources/bundledata.h"

#include <vcore/vinfocollector.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmenuwidgetgroupitem.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vmenuwidgetpopupitem.h>
#include <vcore/vmenuwidgettriggeritem.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vpopupwidgetex.h>
#include <vcore/vtriggercommand.h>

#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A result entry that can tell who listens to its triggered().
class ProbeCommand : public VTriggerCommand
{
public:
    using VTriggerCommand::VTriggerCommand;

    // receivers() is protected in QObject, hence the subclass. It counts connections, so a signal
    // spy on the same command would be counted too.
    int triggeredReceivers() const { return receivers(SIGNAL(triggered())); }
};

// Gives the run-time class, so a specialised row can be told from a plain VMenuWidgetItem. A null
// object gives an empty string, which makes a comparison fail instead of crashing.
QString classOf(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

QStringList classesOf(const QList<VMenuWidgetItem *> &items)
{
    QStringList classes;
    for (const VMenuWidgetItem *item : items)
        classes.append(classOf(item));
    return classes;
}

// A row without a command adds an empty string, so the list keeps one entry per item and the
// positions still match.
QStringList captionsOf(const QList<VMenuWidgetItem *> &items)
{
    QStringList captions;
    for (const VMenuWidgetItem *item : items)
        captions.append(item->command() ? item->command()->text() : QString());
    return captions;
}

// Builds the fields expected for one reported choice, in order. Only the last three vary: keyword
// "kw", id "B" and caption "b" give p5=kw, p6=B and p7=b. Fields are compared whole, so the
// keyword a=b&c has to come back as the single field p5=a=b&c.
QStringList choiceRecord(const QString &keyword, const QString &id, const QString &caption)
{
    return {QStringLiteral("dm=/zefro/client/app"), QStringLiteral("action=cmdsearch"), QStringLiteral("pnum=8"),
            QStringLiteral("p4=3"), QStringLiteral("p5=") + keyword, QStringLiteral("p6=") + id,
            QStringLiteral("p7=") + caption};
}

} // namespace

class tst_VMenuWidgetEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void metaObjectLayout();
    void itemsForCommands_data();
    void itemsForCommands();
    void listsInlineOrAsSubMenu_data();
    void listsInlineOrAsSubMenu();
    void firstEnabledIsCurrent_data();
    void firstEnabledIsCurrent();
    void choiceReported_data();
    void choiceReported();
    void mouseChoiceReportsItsRow();
    void reportsFollowChoices();
    void reportedOnlyFromSearchBox_data();
    void reportedOnlyFromSearchBox();
    void connectionsLiveWithMenu();
    void hidingFreesPopup_data();
    void hidingFreesPopup();
    void hidingOutsidePopupKeepsParent();

    void showCmdsContent_data();
    void showCmdsContent();
    void showCmdsChoiceReported();
    void clickOutsideFreesPopup();
    void freshPopupPerSearch();

private:
    // What a test saw of the popup that showCmds opened, while it was open.
    struct Visit
    {
        // Guarded pointers: they turn null once the widgets are deleted, so a test can check that
        // after runShowCmds has returned.
        QPointer<VPopupWidget> popup;
        QPointer<QWidget> content;
        // Popups that are direct children of the box: 1 is the normal case, 0 means none was seen,
        // and -1 means showCmds could not be invoked.
        int popupsOfBox = 0;
        QString keyword;
        QStringList rowCaptions;
        QStringList rowClasses;
        // Caption of the highlighted entry, empty when there is none. For an inline group it is
        // the caption of an entry inside the group, which rowCaptions does not list.
        QString current;
    };

    ProbeCommand *addCommand(const QString &caption, const QString &id = QString(), bool enabled = true);
    VListCommand *addList(const QString &caption, bool extensible, const QList<VCommand *> &entries);
    VCommand *addNamed(const QString &name);
    // The structure showCmds builds, without opening it.
    VMenuWidgetEx *buildMenu(QWidget *popupParent, const QList<VCommand *> &cmds, const QString &keyword);
    // Runs showCmds; while its popup is open, notes what it holds, hands it
    // to during(), then closes whatever is still open so exec() returns.
    Visit runShowCmds(const QList<VCommand *> &cmds, const std::function<void(VPopupWidget *)> &during = {});
    static QList<QStringList> records() { return StatisticsLog::records(); }

    QTemporaryDir m_logDir;
    // Owns the commands made by addCommand, addList and addNamed, so they survive the menus that
    // show them. The box's own help command is not among them.
    std::unique_ptr<QObject> m_commands;
    std::unique_ptr<QWidget> m_window;
    // A child of m_window, so it turns null when cleanup deletes the window.
    QPointer<VxTabbarQAndAWidget> m_box;
};

void tst_VMenuWidgetEx::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    // init deletes whatever file logFile() names, so the path has to point into the temporary
    // directory before the first test runs.
    VInfoCollector::setLogFile(m_logDir.filePath(QStringLiteral("stats.log")));
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
}

void tst_VMenuWidgetEx::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VMenuWidgetEx::init()
{
    // Each test starts without records. Before anything has been logged there is no file, and
    // remove() then just returns false.
    QFile::remove(VInfoCollector::logFile());
    m_commands.reset(new QObject);
    m_window.reset(new QWidget);
    m_window->resize(400, 300);
    m_box = new VxTabbarQAndAWidget(m_window.get());
    m_box->move(10, 10);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // Activation arrives through the event loop, so wait for it before a test opens popups or
    // sends keys.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_VMenuWidgetEx::cleanup()
{
    // The window goes first and takes the box with its popups and menus along while their commands
    // still exist. Deletions still queued are flushed next, so that no menue outlives the
    // commands, which go last.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_commands.reset();
}

ProbeCommand *tst_VMenuWidgetEx::addCommand(const QString &caption, const QString &id, bool enabled)
{
    auto *command = new ProbeCommand(nullptr, m_commands.get());
    command->setText(caption);
    // A null id leaves the property unset, whereas an empty one sets it to an empty string.
    // choiceReported covers both cases.
    if (!id.isNull())
        command->setProperty("id", id);
    command->setEnabled(enabled);
    return command;
}

// The extensible flag decides how a menu shows the list: true gives one row that opens a sub-menu,
// false an inline group.
VListCommand *tst_VMenuWidgetEx::addList(const QString &caption, bool extensible, const QList<VCommand *> &entries)
{
    auto *list = new VListCommand(nullptr, m_commands.get());
    list->setText(caption);
    list->setExtensible(extensible);
    for (VCommand *entry : entries)
        list->addSubCommand(entry);
    return list;
}

// Commands by the names the tables use: "a", "b" (trigger commands with
// ids), "off" (disabled), "hidden", "plain" (neither trigger nor list),
// "sub" (extensible list), "group" (inline list), "help" (the search box's
// own help-on command).
VCommand *tst_VMenuWidgetEx::addNamed(const QString &name)
{
    // Looked up, not created: the command belongs to the box, so init must have run. The result is
    // null if the box has no such child.
    if (name == QLatin1String("help"))
        return m_box->findChild<VxTabbarMoreHelpCommand *>();
    if (name == QLatin1String("off"))
        return addCommand(name, QStringLiteral("Off"), false);
    if (name == QLatin1String("hidden")) {
        ProbeCommand *command = addCommand(name, QStringLiteral("Hidden"));
        command->setVisible(false);
        return command;
    }
    if (name == QLatin1String("plain")) {
        auto *command = new VCommand(nullptr, m_commands.get());
        command->setText(name);
        return command;
    }
    // The two entries are named after the list, such as "sub 1" and "sub 2", and carry no id.
    if (name == QLatin1String("sub") || name == QLatin1String("group"))
        return addList(name, name == QLatin1String("sub"),
                       {addCommand(name + QStringLiteral(" 1")), addCommand(name + QStringLiteral(" 2"))});
    // The id is the name in capitals, so "a" gets "A"; the expected records rely on that. Any name
    // not handled above ends up here.
    return addCommand(name, name.toUpper());
}

VMenuWidgetEx *tst_VMenuWidgetEx::buildMenu(QWidget *popupParent, const QList<VCommand *> &cmds,
                                            const QString &keyword)
{
    auto *popup = new VPopupWidgetEx(popupParent, 4, Qt::Popup);
    // The menu needs the list when it is constructed, but the list is to be owned by the menu. It
    // therefore starts without a parent and is handed over once the menu exists.
    auto *list = new VListCommand(m_box, nullptr);
    for (VCommand *cmd : cmds)
        list->addSubCommand(cmd);
    auto *menu = new VMenuWidgetEx(list, popup);
    // Set after construction, so the constructor cannot see the keyword; it has to be in place
    // before the first choice.
    menu->setProperty("searchkeyword", keyword);
    list->setParent(menu);
    popup->setContentWidget(menu);
    return menu;
}

tst_VMenuWidgetEx::Visit tst_VMenuWidgetEx::runShowCmds(const QList<VCommand *> &cmds,
                                                        const std::function<void(VPopupWidget *)> &during)
{
    Visit visit;
    // A timer of this scope: should exec() not wait, it must not fire later.
    QTimer inspect;
    // showCmds does not return while its popup is open, so the inspection is armed beforehand. The
    // single shot fires once the popup's own event loop runs.
    inspect.setSingleShot(true);
    connect(&inspect, &QTimer::timeout, this, [&] {
        // Direct children only, so that a popup parented deeper in the box is not taken for the
        // one showCmds opened.
        const QList<VPopupWidget *> popups = m_box->findChildren<VPopupWidget *>(QString(), Qt::FindDirectChildrenOnly);
        visit.popupsOfBox = popups.size();
        // With no popup or several, nothing is noted and during() is not called; popupsOfBox then
        // tells the test why.
        if (popups.size() == 1) {
            visit.popup = popups.first();
            visit.content = visit.popup->contentWidget();
            // The content shown when nothing matches is not a menu, so the keyword, the rows and
            // the current entry stay empty for it.
            if (auto *menu = qobject_cast<VMenuWidget *>(visit.content.data())) {
                visit.keyword = menu->property("searchkeyword").toString();
                visit.rowCaptions = captionsOf(menu->items());
                visit.rowClasses = classesOf(menu->items());
                if (VMenuWidgetItem *current = menu->currentItem())
                    visit.current = current->command()->text();
            }
            // Runs after everything has been noted, because it may close the popup.
            if (during)
                during(visit.popup);
        }
        // Searched again instead of reusing the first list, since during() may have got the popup
        // deleted.
        for (VPopupWidget *popup : m_box->findChildren<VPopupWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (popup->isVisible())
                popup->hide();
        }
    });
    inspect.start(0);
    // The box lives in this thread, so this is a direct call that returns only after showCmds has.
    // It finds the method by name and argument type, and a mismatch makes it return false.
    const bool invoked = QMetaObject::invokeMethod(m_box, "showCmds", Q_ARG(QList<VCommand *>, cmds));
    if (!invoked)
        visit.popupsOfBox = -1;
    return visit;
}

// Pins down what the class adds to its base in the meta-object: two slots in this order and no
// properties. methodOffset() is the index of the first method of its own, so adding, removing or
// reordering slots or signals breaks this test.
void tst_VMenuWidgetEx::metaObjectLayout()
{
    const QMetaObject *meta = &VMenuWidgetEx::staticMetaObject;
    QCOMPARE(meta->superClass(), &VMenuWidget::staticMetaObject);
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 0);

    const QMetaMethod inserted = meta->method(meta->methodOffset());
    QCOMPARE(inserted.methodSignature(), QByteArray("onCommandInserted(int,VCommand*)"));
    QCOMPARE(inserted.methodType(), QMetaMethod::Slot);
    QCOMPARE(inserted.access(), QMetaMethod::Protected);
    // Parameter names are part of the meta-object, so even renaming them in the declaration fails
    // here.
    QCOMPARE(inserted.parameterNames(), (QList<QByteArray>{"idx", "cmd"}));

    const QMetaMethod triggered = meta->method(meta->methodOffset() + 1);
    // reportedOnlyFromSearchBox connects to this slot by its signature text, which works although
    // the slot is private.
    QCOMPARE(triggered.methodSignature(), QByteArray("onCmdTriggered()"));
    QCOMPARE(triggered.methodType(), QMetaMethod::Slot);
    QCOMPARE(triggered.access(), QMetaMethod::Private);
}

void tst_VMenuWidgetEx::itemsForCommands_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("itemClasses");

    QTest::newRow("trigger command") << QStringList{"a"} << QStringList{"VMenuWidgetTriggerItem"};
    QTest::newRow("disabled trigger command") << QStringList{"off"} << QStringList{"VMenuWidgetTriggerItem"};
    QTest::newRow("extensible list") << QStringList{"sub"} << QStringList{"VMenuWidgetPopupItem"};
    QTest::newRow("other list") << QStringList{"group"} << QStringList{"VMenuWidgetGroupItem"};
    QTest::newRow("other command") << QStringList{"plain"} << QStringList{"VMenuWidgetItem"};
    QTest::newRow("mixed, in result order")
        << QStringList{"plain", "group", "a", "sub", "b"}
        << QStringList{"VMenuWidgetItem", "VMenuWidgetGroupItem", "VMenuWidgetTriggerItem", "VMenuWidgetPopupItem",
                       "VMenuWidgetTriggerItem"};
}

void tst_VMenuWidgetEx::itemsForCommands()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, itemClasses);

    QList<VCommand *> cmds;
    for (const QString &name : found)
        cmds.append(addNamed(name));
    VMenuWidgetEx *menu = buildMenu(m_box, cmds, QString());
    // The popup is not opened in this test, so the items are asked for explicitly.
    menu->ensureItems();

    const QList<VMenuWidgetItem *> items = menu->items();
    QCOMPARE(classesOf(items), itemClasses);
    for (int i = 0; i < items.size(); ++i) {
        // Row i has to stand for command i: nothing skipped, merged or reordered.
        QCOMPARE(items.at(i)->command(), cmds.at(i));
        QCOMPARE(items.at(i)->menu(), menu);
    }
}

void tst_VMenuWidgetEx::listsInlineOrAsSubMenu_data()
{
    QTest::addColumn<bool>("extensible");
    QTest::addColumn<QStringList>("rows");

    // A sub-menu entry is one row of its own; an inline group offers its
    // entries as rows of the menu.
    QTest::newRow("extensible list") << true << QStringList{"a", "list"};
    QTest::newRow("other list") << false << QStringList{"a", "list 1", "list 2"};
}

void tst_VMenuWidgetEx::listsInlineOrAsSubMenu()
{
    QFETCH(bool, extensible);
    QFETCH(QStringList, rows);

    VListCommand *list = addList(QStringLiteral("list"), extensible,
                                 {addCommand(QStringLiteral("list 1")), addCommand(QStringLiteral("list 2"))});
    VMenuWidgetEx *menu = buildMenu(m_box, {addCommand(QStringLiteral("a")), list}, QString());
    auto *popup = qobject_cast<VPopupWidget *>(menu->parentWidget());
    popup->popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));

    QCOMPARE(captionsOf(menu->selectableItems()), rows);
    // An inline group has no sub-menu to open. The popup left open here is deleted with the window
    // in cleanup.
    if (!extensible)
        return;
    // Row 0 is "a", so the list is the item at index 1.
    auto *subMenuRow = qobject_cast<VMenuWidgetPopupItem *>(menu->items().at(1));
    QVERIFY(subMenuRow);
    subMenuRow->activate();
    // activate() must have opened the sub-menu in a popup of its own, with the entries of the list
    // as its rows.
    QVERIFY(subMenuRow->subMenuPopup());
    QVERIFY(subMenuRow->subMenuPopup()->isVisible());
    auto *subMenu = qobject_cast<VMenuWidget *>(subMenuRow->subMenuPopup()->contentWidget());
    QVERIFY(subMenu);
    QCOMPARE(captionsOf(subMenu->selectableItems()), (QStringList{"list 1", "list 2"}));
    subMenuRow->subMenuPopup()->hide();
    popup->hide();
}

void tst_VMenuWidgetEx::firstEnabledIsCurrent_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("current");

    QTest::newRow("first enabled") << QStringList{"a", "b"} << "a";
    QTest::newRow("first disabled") << QStringList{"off", "a", "b"} << "a";
    // addNamed makes a new command on each call, so these are two separate disabled entries with
    // the same caption.
    QTest::newRow("two disabled") << QStringList{"off", "off", "b"} << "b";
    QTest::newRow("hidden first") << QStringList{"hidden", "b"} << "b";
    // The highlight goes to the first entry inside the group, not to the item that holds the
    // group.
    QTest::newRow("inline group first") << QStringList{"group", "a"} << "group 1";
    // No entry can be chosen, so there is no current item, which the test reads as an empty
    // caption.
    QTest::newRow("nothing enabled") << QStringList{"off", "hidden"} << QString();
}

void tst_VMenuWidgetEx::firstEnabledIsCurrent()
{
    QFETCH(QStringList, found);
    QFETCH(QString, current);

    QList<VCommand *> cmds;
    for (const QString &name : found)
        cmds.append(addNamed(name));
    VMenuWidgetEx *menu = buildMenu(m_box, cmds, QString());
    // Nothing is highlighted before the popup is shown, so the entry found below was selected by
    // showing it.
    QVERIFY(!menu->currentItem());

    auto *popup = qobject_cast<VPopupWidget *>(menu->parentWidget());
    popup->popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));
    QVERIFY(menu->isVisible());
    VMenuWidgetItem *item = menu->currentItem();
    QCOMPARE(item ? item->command()->text() : QString(), current);
    popup->hide();
}

void tst_VMenuWidgetEx::choiceReported_data()
{
    QTest::addColumn<bool>("hasId");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<QStringList>>("expected");

    QTest::newRow("with id") << true << "InsertTable" << "Insert Table" << "table"
                             << QList<QStringList>{choiceRecord("table", "InsertTable", "Insert Table")};
    QTest::newRow("keyword with = and &") << true << "InsertTable" << "Insert Table" << "a=b&c"
                                          << QList<QStringList>{choiceRecord("a=b&c", "InsertTable", "Insert Table")};
    QTest::newRow("id with blanks") << true << "Title Bar (Charting)" << "Title" << "bar"
                                    << QList<QStringList>{choiceRecord("bar", "Title Bar (Charting)", "Title")};
    QTest::newRow("empty keyword") << true << "Bold" << "Bold" << ""
                                   << QList<QStringList>{choiceRecord("", "Bold", "Bold")};
    // Without an id, absent or empty, the command must still run but leave no record.
    QTest::newRow("no id") << false << "" << "Insert Table" << "table" << QList<QStringList>();
    QTest::newRow("empty id") << true << "" << "Insert Table" << "table" << QList<QStringList>();
}

void tst_VMenuWidgetEx::choiceReported()
{
    QFETCH(bool, hasId);
    QFETCH(QString, id);
    QFETCH(QString, caption);
    QFETCH(QString, keyword);
    QFETCH(QList<QStringList>, expected);

    ProbeCommand *chosen = addCommand(caption, hasId ? id : QString());
    QSignalSpy ran(chosen, &VCommand::triggered);
    VMenuWidgetEx *menu = buildMenu(m_box, {chosen}, keyword);
    QPointer<VPopupWidget> popup = qobject_cast<VPopupWidget *>(menu->parentWidget());
    popup->popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));

    // Enter runs the highlighted entry through the host's menu.
    QTest::keyClick(menu, Qt::Key_Return);

    QCOMPARE(ran.count(), 1);
    QCOMPARE(records(), expected);
    // The popup can still be asked for its state, because hiding it only queues the deletion.
    QVERIFY(!popup->isVisible());
}

void tst_VMenuWidgetEx::mouseChoiceReportsItsRow()
{
    VMenuWidgetEx *menu = buildMenu(m_box, {addNamed(QStringLiteral("a")), addNamed(QStringLiteral("b"))},
                                    QStringLiteral("kw"));
    auto *popup = qobject_cast<VPopupWidget *>(menu->parentWidget());
    popup->popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));

    // Opening highlights the first row. A report naming "a" would mean that the highlight was used
    // and not the row clicked.
    VMenuWidgetItem *second = menu->items().at(1);
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, second->rect().center());

    QCOMPARE(records(), (QList<QStringList>{choiceRecord("kw", "B", "b")}));
}

void tst_VMenuWidgetEx::reportsFollowChoices()
{
    VCommand *a = addNamed(QStringLiteral("a"));
    VCommand *b = addNamed(QStringLiteral("b"));
    // The popup is never opened and the commands are triggered directly: a report depends on the
    // connection to the command, not on a visible menu. The order b, a, b has to give three
    // records, the repeated one included.
    buildMenu(m_box, {a, b}, QStringLiteral("kw"));

    b->trigger();
    a->trigger();
    b->trigger();

    QCOMPARE(records(), (QList<QStringList>{choiceRecord("kw", "B", "b"), choiceRecord("kw", "A", "a"),
                                            choiceRecord("kw", "B", "b")}));
}

void tst_VMenuWidgetEx::reportedOnlyFromSearchBox_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("reported");

    QTest::newRow("popup of the search box") << "box popup" << true;
    QTest::newRow("popup of another widget") << "other popup" << false;
    QTest::newRow("menu without popup") << "no popup" << false;
    QTest::newRow("sender not a command") << "not a command" << false;
}

// Keyword, id and caption are the same in all four setups, so a missing record can only come from
// the one thing that differs: the parent of the popup, the lack of a popup, or the kind of sender.
void tst_VMenuWidgetEx::reportedOnlyFromSearchBox()
{
    QFETCH(QString, setup);
    QFETCH(bool, reported);

    ProbeCommand *chosen = addCommand(QStringLiteral("Insert Table"), QStringLiteral("InsertTable"));
    QSignalSpy ran(chosen, &VCommand::triggered);
    VMenuWidgetEx *menu = nullptr;
    if (setup == QLatin1String("no popup")) {
        auto *list = new VListCommand(m_box, nullptr);
        list->addSubCommand(chosen);
        // The parent is the search box itself, with no popup in between, and that must not be
        // enough for a report.
        menu = new VMenuWidgetEx(list, m_box);
        menu->setProperty("searchkeyword", QStringLiteral("table"));
        list->setParent(menu);
    } else {
        menu = buildMenu(setup == QLatin1String("other popup") ? m_window.get() : m_box.data(), {chosen},
                         QStringLiteral("table"));
    }

    QObject notACommand;
    if (setup == QLatin1String("not a command")) {
        // Changing the object name emits the signal and so calls the slot with a sender that is a
        // QObject but no VCommand. The slot takes no arguments, so the name passed by the signal
        // is dropped.
        QVERIFY(connect(&notACommand, SIGNAL(objectNameChanged(QString)), menu, SLOT(onCmdTriggered())));
        notACommand.setObjectName(QStringLiteral("InsertTable"));
    } else {
        chosen->trigger();
        // The command runs in each of these setups, whether or not the choice is reported.
        QCOMPARE(ran.count(), 1);
    }

    QCOMPARE(records(),
             reported ? QList<QStringList>{choiceRecord("table", "InsertTable", "Insert Table")} : QList<QStringList>());
}

void tst_VMenuWidgetEx::connectionsLiveWithMenu()
{
    auto *a = static_cast<ProbeCommand *>(addNamed(QStringLiteral("a")));
    auto *b = static_cast<ProbeCommand *>(addNamed(QStringLiteral("b")));
    // The baseline has to be zero for the counts below to mean the menu's connections. No signal
    // spy is used here, as it would add to them.
    QCOMPARE(a->triggeredReceivers(), 0);
    QPointer<VMenuWidgetEx> menu = buildMenu(m_box, {a, b}, QStringLiteral("kw"));

    // Exactly one connection per command; a second one would report each choice twice.
    QCOMPARE(a->triggeredReceivers(), 1);
    QCOMPARE(b->triggeredReceivers(), 1);
    a->trigger();
    QCOMPARE(records().size(), 1);

    // Deletes the popup and not the menu, so the ownership from popup to menu is tested as well.
    delete menu->parentWidget();
    QVERIFY(!menu);
    QCOMPARE(a->triggeredReceivers(), 0);
    QCOMPARE(b->triggeredReceivers(), 0);
    a->trigger();
    b->trigger();
    // Still the one record from before: the two triggers after the deletion reached no menu.
    QCOMPARE(records().size(), 1);
}

void tst_VMenuWidgetEx::hidingFreesPopup_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("hidden") << "hide";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("entry chosen") << "choose";
}

void tst_VMenuWidgetEx::hidingFreesPopup()
{
    QFETCH(QString, how);

    QPointer<VCommand> found = addNamed(QStringLiteral("a"));
    QPointer<VMenuWidgetEx> menu = buildMenu(m_box, {found}, QStringLiteral("kw"));
    // buildMenu made the list a direct child of the menu, which is why it is found here and has to
    // disappear with it.
    QPointer<VListCommand> list = menu->findChild<VListCommand *>(QString(), Qt::FindDirectChildrenOnly);
    QPointer<VPopupWidget> popup = qobject_cast<VPopupWidget *>(menu->parentWidget());
    QVERIFY(list);
    QVERIFY(popup);
    popup->popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));
    QVERIFY(menu->isVisible());

    if (how == QLatin1String("hide"))
        popup->hide();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(menu, Qt::Key_Escape);
    else
        QTest::keyClick(menu, Qt::Key_Return);

    // Freed later, not while the host may still be inside the menu's code.
    QVERIFY(popup);
    QVERIFY(!popup->isVisible());
    // Control does not return to the event loop here, so the queued deletion is carried out by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!popup);
    QVERIFY(!menu);
    QVERIFY(!list);
    // The list only refers to the command found, so the command has to survive the list.
    QVERIFY(found);
}

void tst_VMenuWidgetEx::hidingOutsidePopupKeepsParent()
{
    QPointer<QWidget> holder = new QWidget(m_window.get());
    auto *list = new VListCommand(m_box, nullptr);
    list->addSubCommand(addNamed(QStringLiteral("a")));
    // The menu sits in a plain widget, not in a popup. Hiding it must delete neither that widget
    // nor the menu, even after deferred deletions are flushed.
    QPointer<VMenuWidgetEx> menu = new VMenuWidgetEx(list, holder);
    list->setParent(menu);
    holder->show();
    QVERIFY(menu->isVisible());

    menu->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(holder);
    QVERIFY(menu);
}

void tst_VMenuWidgetEx::showCmdsContent_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("contentClass");
    QTest::addColumn<QStringList>("rowCaptions");
    QTest::addColumn<QStringList>("rowClasses");
    QTest::addColumn<QString>("current");

    const QString menu = QStringLiteral("VMenuWidgetEx");
    const QString trigger = QStringLiteral("VMenuWidgetTriggerItem");
    QTest::newRow("nothing found") << QStringList() << "VxTabbarNoMatchWidget" << QStringList() << QStringList()
                                   << QString();
    // The help command does not count as a match: alone it gives the same content as an empty
    // result.
    QTest::newRow("only the help command") << QStringList{"help"} << "VxTabbarNoMatchWidget" << QStringList()
                                           << QStringList() << QString();
    // The help command is left out wherever it stands, and the other entries keep their order.
    QTest::newRow("help command second of three") << QStringList{"a", "help", "b"} << menu << QStringList{"a", "b"}
                                                  << QStringList{trigger, trigger} << "a";
    QTest::newRow("disabled first") << QStringList{"off", "b"} << menu << QStringList{"off", "b"}
                                    << QStringList{trigger, trigger} << "b";
    QTest::newRow("extensible list") << QStringList{"sub", "a"} << menu << QStringList{"sub", "a"}
                                     << QStringList{"VMenuWidgetPopupItem", trigger} << "sub";
    // The rows list the group as one item, while the highlight is on its first entry, so the two
    // captions differ.
    QTest::newRow("other list") << QStringList{"group"} << menu << QStringList{"group"}
                                << QStringList{"VMenuWidgetGroupItem"} << "group 1";
}

void tst_VMenuWidgetEx::showCmdsContent()
{
    QFETCH(QStringList, found);
    QFETCH(QString, contentClass);
    QFETCH(QStringList, rowCaptions);
    QFETCH(QStringList, rowClasses);
    QFETCH(QString, current);

    QList<VCommand *> cmds;
    for (const QString &name : found)
        cmds.append(addNamed(name));
    // Stops here if the box has no help command, before a null pointer could reach showCmds.
    QVERIFY(!cmds.contains(nullptr));
    // Stands in for a search typed by the user; showCmds has to pass it on to the menu as its
    // searchkeyword property.
    m_box->m_keyword = QStringLiteral("kw");

    const Visit visit = runShowCmds(cmds);

    QCOMPARE(visit.popupsOfBox, 1);
    QCOMPARE(classOf(visit.content), contentClass);
    QCOMPARE(visit.rowCaptions, rowCaptions);
    QCOMPARE(visit.rowClasses, rowClasses);
    QCOMPARE(visit.current, current);
    if (contentClass == QLatin1String("VMenuWidgetEx"))
        QCOMPARE(visit.keyword, QStringLiteral("kw"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!visit.popup);
    QVERIFY(!visit.content);
}

void tst_VMenuWidgetEx::showCmdsChoiceReported()
{
    VCommand *a = addNamed(QStringLiteral("a"));
    VCommand *b = addNamed(QStringLiteral("b"));
    QSignalSpy ran(b, &VCommand::triggered);
    m_box->m_keyword = QStringLiteral("table");

    bool closedByChoice = false;
    const Visit visit = runShowCmds({a, b}, [&](VPopupWidget *popup) {
        QWidget *menu = popup->contentWidget();
        // The menu opens with "a" highlighted, so one step down selects "b" and Return runs it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        // Read before runShowCmds hides what is still open, so a true value means that the choice
        // itself closed the popup.
        closedByChoice = !popup->isVisible();
    });

    QVERIFY(visit.popup);
    QVERIFY(closedByChoice);
    QCOMPARE(ran.count(), 1);
    QCOMPARE(records(), (QList<QStringList>{choiceRecord("table", "B", "b")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!visit.popup);
}

void tst_VMenuWidgetEx::clickOutsideFreesPopup()
{
    QPointer<VCommand> found = addNamed(QStringLiteral("a"));
    bool closedByClick = false;
    const Visit visit = runShowCmds({found}, [&](VPopupWidget *popup) {
        // A point of the main window well away from the popup.
        const QPoint outside(m_window->width() - 5, 5);
        // The popup is a top-level window, so its geometry is in screen coordinates and the point
        // has to be mapped before comparing. A failure returns only from this lambda;
        // closedByClick then stays false and fails the test below.
        QVERIFY(!popup->geometry().contains(m_window->mapToGlobal(outside)));
        // The click runs the event loop: the popup may be gone afterwards.
        QPointer<VPopupWidget> guard = popup;
        // Sent to the native window and not to a widget, so that the click takes Qt's normal
        // route, where an open popup gets it first.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, outside);
        closedByClick = !guard || !guard->isVisible();
    });

    QCOMPARE(visit.popupsOfBox, 1);
    QVERIFY(closedByClick);
    // Dismissing the popup is not a choice, so nothing may be reported.
    QVERIFY(records().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!visit.popup);
    QVERIFY(!visit.content);
    QVERIFY(found);
}

void tst_VMenuWidgetEx::freshPopupPerSearch()
{
    VCommand *a = addNamed(QStringLiteral("a"));
    m_box->m_keyword = QStringLiteral("table");
    const Visit first = runShowCmds({a});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first.popup);

    m_box->m_keyword = QStringLiteral("chart");
    const Visit second = runShowCmds({a}, [&](VPopupWidget *popup) { QTest::keyClick(popup->contentWidget(), Qt::Key_Return); });

    QCOMPARE(second.popupsOfBox, 1);
    QVERIFY(second.popup);
    // The second menu must carry the new keyword and not the one from the first search.
    QCOMPARE(second.keyword, QStringLiteral("chart"));
    QCOMPARE(second.rowCaptions, QStringList{"a"});
    // The first menu's connections went with it: one choice, one report.
    QCOMPARE(records(), (QList<QStringList>{choiceRecord("chart", "A", "a")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Searches at any depth below the box: neither of the two searches may leave a popup behind.
    QVERIFY(m_box->findChildren<VPopupWidget *>().isEmpty());
}

TELLBOX_TEST_MAIN(tst_VMenuWidgetEx)

#include "tst_vmenuwidgetex.moc"
