/*
 * Exercises commands, the registry that finds them by id or by text, and the lists, proxies and
 * widgets that show or run them. A test changes a command through its setters or trigger(), counts
 * the resulting signals with QSignalSpy, and reads back the state of whatever is attached to it.
 * Lists and registries have to forget a command as soon as it is deleted, and being listed does
 * not make them its owner. Many commands therefore live on the stack, where the order of
 * declaration decides what is destroyed first.
 */
#include "testmain.h"

#include <vcore/vapicommand.h>
#include <vcore/vcommands.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtoolbutton.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxlineedit.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Returns the captions unaltered, accelerator marks included and in the order given, so a
// comparison checks order as well as content.
QStringList captions(const QList<VCommand *> &commands)
{
    QStringList texts;
    for (VCommand *command : commands)
        texts << command->text();
    return texts;
}

class PaneCommand : public VxTaskPaneCommand
{
public:
    using VxTaskPaneCommand::VxTaskPaneCommand;
    // Counts the widgets built, which tells a reused pane from a new one.
    int created = 0;

    QWidget *createExtendedWidget(QWidget *parent) override
    {
        ++created;
        return new QLabel(QStringLiteral("pane"), parent);
    }
};

} // namespace

class tst_VCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setterEmitsChangedOnRealChange_data();
    void setterEmitsChangedOnRealChange();
    void triggerHonoursEnabled_data();
    void triggerHonoursEnabled();
    void updateAnnounces();

    void matchCommands_data();
    void matchCommands();
    void matchDropsDeletedCommand();
    void registrySetsAndReplacesIds();
    void removeCommand();
    void windowTakesAnotherRegistry();

    void listTracksEntries();
    void listOwningItsEntriesDies();
    void proxyForwardsWhenReady_data();
    void proxyForwardsWhenReady();
    void comboBoxPocketWidgetFollowsCommand();
    void taskPaneCommandOpensPane();

    void toolButtonRunsDefaultCommand_data();
    void toolButtonRunsDefaultCommand();
    void toolButtonSizeFollowsStyle();
    void lineEditFirstClickSelectsAll_data();
    void lineEditFirstClickSelectsAll();
};

void tst_VCommands::setterEmitsChangedOnRealChange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // The pixmap needs a size: a QIcon made from a null pixmap is itself null and would not differ
    // from an unset icon.
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    QTest::newRow("text") << "text" << QVariant(QStringLiteral("Insert"));
    QTest::newRow("toolTip") << "toolTip" << QVariant(QStringLiteral("Inserts"));
    QTest::newRow("shortcut") << "shortcut" << QVariant::fromValue(QKeySequence(QStringLiteral("Ctrl+K")));
    QTest::newRow("icon") << "icon" << QVariant::fromValue(QIcon(pixmap));
    // False is the value that counts as a change here, since a new command is enabled and visible.
    QTest::newRow("enabled") << "enabled" << QVariant(false);
    QTest::newRow("visible") << "visible" << QVariant(false);
}

void tst_VCommands::setterEmitsChangedOnRealChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    VCommand command(nullptr);
    QSignalSpy changed(&command, &VCommand::changed);
    const auto apply = [&] {
        if (property == QLatin1String("text"))
            command.setText(value.toString());
        else if (property == QLatin1String("toolTip"))
            command.setToolTip(value.toString());
        else if (property == QLatin1String("shortcut"))
            command.setShortcut(value.value<QKeySequence>());
        else if (property == QLatin1String("icon"))
            command.setIcon(value.value<QIcon>());
        else if (property == QLatin1String("enabled"))
            command.setEnabled(value.toBool());
        else if (property == QLatin1String("visible"))
            command.setVisible(value.toBool());
    };
    apply();
    QCOMPARE(changed.count(), 1);
    // Setting the value it already has must stay silent. In the icon row both calls pass copies of
    // one QIcon, which share the same cacheKey(); QIcon has no equality operator.
    apply();
    QCOMPARE(changed.count(), 1);
}

void tst_VCommands::triggerHonoursEnabled_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("triggered");

    QTest::newRow("enabled") << true << 1;
    QTest::newRow("disabled") << false << 0;
}

// A disabled command drops trigger() itself, so the caller need not ask first: one signal when
// enabled, none when disabled.
void tst_VCommands::triggerHonoursEnabled()
{
    QFETCH(bool, enabled);
    QFETCH(int, triggered);

    VTriggerCommand command(nullptr);
    command.setEnabled(enabled);
    QSignalSpy spy(&command, &VCommand::triggered);
    command.trigger();
    QCOMPARE(spy.count(), triggered);
}

void tst_VCommands::updateAnnounces()
{
    VCommand command(nullptr);
    QSignalSpy spy(&command, &VCommand::aboutToUpdate);
    // The announcement does not depend on a changed property, unlike the changed signal of the
    // setters.
    command.update();
    QCOMPARE(spy.count(), 1);
}

// Rows for the text search. The query is trimmed and looked for, ignoring case, anywhere in the
// caption as the user would see it: a single & is dropped and && counts as one &. "Ta&ble Style"
// is thus compared as "Table Style" and contains "table s".
void tst_VCommands::matchCommands_data()
{
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QStringList tables{"Insert Table", "Chart", "table of contents"};
    QTest::newRow("ignores case") << tables << "TABLE" << QStringList{"Insert Table", "table of contents"};
    QTest::newRow("inner match") << tables << "of con" << QStringList{"table of contents"};
    QTest::newRow("no match") << tables << "picture" << QStringList();
    QTest::newRow("accelerator at start") << QStringList{"&Table", "Chart"} << "table" << QStringList{"&Table"};
    QTest::newRow("accelerator inside") << QStringList{"Ta&ble Style"} << "table s" << QStringList{"Ta&ble Style"};
    // The caption is compared as "Table", which holds no &, so "&t" finds nothing.
    QTest::newRow("mark is not text") << QStringList{"&Table"} << "&t" << QStringList();
    // "Find && Replace" reads as "Find & Replace" and contains "d & r"; "Find Replace" does not.
    QTest::newRow("doubled mark is text") << QStringList{"Find && Replace", "Find Replace"} << "d & r"
                                          << QStringList{"Find && Replace"};
    // Results are not sorted by caption; b stays ahead of a because it was registered first.
    QTest::newRow("registration order") << QStringList{"b table", "a table", "c table"} << "table"
                                         << QStringList{"b table", "a table", "c table"};
    // Case is folded for letters outside ASCII too, but accents still count: "Arger" is no match
    // for a query with the umlaut.
    QTest::newRow("beyond ascii") << QStringList{QString::fromUtf8("ÄRGER"), "Arger"} << QString::fromUtf8("ärg")
                                  << QStringList{QString::fromUtf8("ÄRGER")};
    QTest::newRow("outer blanks trimmed") << tables << "  chart " << QStringList{"Chart"};
    // Every string contains the empty string, so an empty query needs its own rule to give no
    // results. The blank row below trims down to the same case.
    QTest::newRow("empty") << tables << "" << QStringList();
    QTest::newRow("blank") << tables << "   " << QStringList();
}

void tst_VCommands::matchCommands()
{
    QFETCH(QStringList, registered);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    // Declared before the registry, so the registry is destroyed first and the commands outlive
    // it.
    QObject owner;
    VCommands registry;
    for (int i = 0; i < registered.size(); ++i) {
        auto *command = new VTriggerCommand(nullptr, &owner);
        command->setText(registered.at(i));
        // Distinct ids, cmd0, cmd1 and so on, keep one command from taking over another's lookup.
        registry.addCommand(QStringLiteral("cmd%1").arg(i), command);
    }
    QCOMPARE(captions(registry.matchCommands(text)), expected);
}

void tst_VCommands::matchDropsDeletedCommand()
{
    VCommands registry;
    auto *first = new VTriggerCommand(nullptr);
    auto *second = new VTriggerCommand(nullptr);
    auto *third = new VTriggerCommand(nullptr);
    first->setText(QStringLiteral("Table"));
    second->setText(QStringLiteral("Table Style"));
    third->setText(QStringLiteral("Delete Table"));
    registry.addCommand(QStringLiteral("first"), first);
    registry.addCommand(QStringLiteral("second"), second);
    registry.addCommand(QStringLiteral("third"), third);

    // No removeCommand() call goes before this: the registry has to notice the deletion by itself
    // and drop the entry from its count, its ids and its search, while first and third keep their
    // order.
    delete second;
    QCOMPARE(registry.count(), 2);
    QVERIFY(!registry.command(QStringLiteral("second")));
    QCOMPARE(registry.matchCommands(QStringLiteral("table")), (QList<VCommand *>{first, third}));
    delete first;
    delete third;
    QVERIFY(registry.commands().isEmpty());
}

void tst_VCommands::registrySetsAndReplacesIds()
{
    VCommands registry;
    // Both commands are declared after the registry and die before it, so it must cope with
    // entries vanishing at the end of the test.
    VTriggerCommand a(nullptr);
    VTriggerCommand b(nullptr);

    registry.addCommand(QStringLiteral("x"), &a);
    // The id is also written to the command itself, as its "id" property.
    QCOMPARE(a.property("id").toString(), QStringLiteral("x"));
    QCOMPARE(registry.command(QStringLiteral("x")), &a);

    // A second command under the same id takes over the lookup only.
    registry.addCommand(QStringLiteral("x"), &b);
    QCOMPARE(registry.command(QStringLiteral("x")), &b);
    // The first command stays in the list although no id leads to it at this point.
    QCOMPARE(registry.commands(), (QList<VCommand *>{&a, &b}));

    // Registering again renames without listing the command twice.
    registry.addCommand(QStringLiteral("y"), &a);
    QCOMPARE(a.property("id").toString(), QStringLiteral("y"));
    QCOMPARE(registry.command(QStringLiteral("y")), &a);
    // The id "x" passed to the other command earlier, so renaming the first to "y" must not clear
    // it.
    QCOMPARE(registry.command(QStringLiteral("x")), &b);
    QCOMPARE(registry.commands(), (QList<VCommand *>{&a, &b}));
}

void tst_VCommands::windowTakesAnotherRegistry()
{
    VxMainWindow window;
    QPointer<VCommands> first = window.commands();
    QVERIFY(first);
    QPointer<VCommands> second = new VCommands;
    // The window becomes the parent of the new registry and deletes the old one at once: first is
    // null right after the call, without an event loop having run.
    window.setCommands(second);
    QCOMPARE(window.commands(), second.data());
    QCOMPARE(second->parent(), &window);
    QVERIFY(first.isNull());

    // Null or the same registry again changes nothing.
    window.setCommands(nullptr);
    window.setCommands(second);
    QCOMPARE(window.commands(), second.data());
    // Going through the replacement again with the registry already in use would delete it; the
    // QPointer shows that it is still alive.
    QVERIFY(second);
}

void tst_VCommands::removeCommand()
{
    VCommands registry;
    VTriggerCommand a(nullptr);
    a.setText(QStringLiteral("Table"));
    registry.addCommand(QStringLiteral("a"), &a);
    // Removal covers the list, the id and the text search, but leaves the command itself alive to
    // be added again below.
    registry.removeCommand(&a);
    QCOMPARE(registry.count(), 0);
    QVERIFY(!registry.command(QStringLiteral("a")));
    QVERIFY(registry.matchCommands(QStringLiteral("table")).isEmpty());
    // Registering again works once it is out.
    registry.addCommand(QStringLiteral("a"), &a);
    QCOMPARE(registry.commands(), QList<VCommand *>{&a});
}

void tst_VCommands::listTracksEntries()
{
    VListCommand list(nullptr);
    VTriggerCommand a(nullptr);
    VTriggerCommand b(nullptr);
    // On the heap because the test deletes it while it is still listed.
    auto *c = new VTriggerCommand(nullptr);
    QSignalSpy inserted(&list, &VAbstractListCommand::commandInserted);
    QSignalSpy removed(&list, &VAbstractListCommand::commandRemoved);

    list.addSubCommand(&a);
    list.addSubCommand(&b);
    // Inserting at 1 moves the last entry along, giving a, c, b. The repeated command and the null
    // that follow are ignored, so five calls leave three entries and three signals.
    list.insertSubCommand(1, c);
    list.addSubCommand(&a);
    list.addSubCommand(nullptr);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.subCommand(0), &a);
    QCOMPARE(list.subCommand(1), c);
    QCOMPARE(list.subCommand(2), &b);
    // An index outside 0 to 2 gives null, on either side of the range.
    QVERIFY(!list.subCommand(3));
    QVERIFY(!list.subCommand(-1));
    QCOMPARE(inserted.count(), 3);
    // The signal carries the index and the command. The third emission is the one for c, at index
    // 1.
    QCOMPARE(inserted.at(2).at(0).toInt(), 1);
    QCOMPARE(inserted.at(2).at(1).value<VCommand *>(), c);

    // Deletion is reported like a removal, with the index the entry had, and b moves up from 2 to
    // 1.
    delete c;
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.subCommand(1), &b);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 1);

    list.clear();
    QCOMPARE(list.count(), 0);
    // clear() reports each remaining entry on its own: one removal from before plus two makes
    // three.
    QCOMPARE(removed.count(), 3);
}

void tst_VCommands::listOwningItsEntriesDies()
{
    // Entries that are the list's own children go after the list's members.
    QPointer<VCommand> entry;
    {
        VListCommand list(nullptr);
        entry = new VTriggerCommand(nullptr, &list);
        list.addSubCommand(entry);
    }
    // The main point is to get here without a crash. The null pointer confirms that the entry died
    // with its parent.
    QVERIFY(!entry);
}

void tst_VCommands::proxyForwardsWhenReady_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<int>("runs");

    QTest::newRow("ready") << int(VProxyCommand::StatusReady) << true << true << 1;
    QTest::newRow("loading") << 2 << true << true << 0;
    // Being ready is an exact match with StatusReady, not a minimum that later states also meet.
    QTest::newRow("past ready") << 4 << true << true << 0;
    QTest::newRow("ready but disabled") << int(VProxyCommand::StatusReady) << false << true << 0;
    // With nothing to forward to, the proxy does not emit triggered either.
    QTest::newRow("ready without target") << int(VProxyCommand::StatusReady) << true << false << 0;
}

void tst_VCommands::proxyForwardsWhenReady()
{
    QFETCH(int, status);
    QFETCH(bool, enabled);
    QFETCH(bool, hasTarget);
    QFETCH(int, runs);

    VTriggerCommand target(nullptr);
    VProxyCommand proxy(nullptr);
    proxy.setStatus(status);
    proxy.setEnabled(enabled);
    if (hasTarget)
        proxy.setTarget(&target);
    QSignalSpy targetRuns(&target, &VCommand::triggered);
    QSignalSpy proxyRuns(&proxy, &VCommand::triggered);

    proxy.trigger();
    // One trigger() runs the target once and also makes the proxy emit its own signal. The two
    // happen together or not at all.
    QCOMPARE(targetRuns.count(), hasTarget ? runs : 0);
    QCOMPARE(proxyRuns.count(), runs);
}

void tst_VCommands::comboBoxPocketWidgetFollowsCommand()
{
    // Declared before the command, so the combo box it owns outlives the command at the end of the
    // test.
    QWidget bar;
    VxComboBoxCommand command(nullptr);
    command.setItems({"10", "12", "14"});
    command.setCurrentIndex(1);

    // The new widget starts from the command's present state: three items with index 1 selected,
    // hence "12".
    auto *box = qobject_cast<QComboBox *>(command.createPocketWidget(&bar));
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &bar);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QStringLiteral("12"));

    QSignalSpy indexChanged(&command, &VxComboBoxCommand::currentIndexChanged);
    // A choice made in the box reaches the command. Exactly one signal shows that the two do not
    // keep notifying each other.
    box->setCurrentIndex(2);
    QCOMPARE(command.currentIndex(), 2);
    QCOMPARE(indexChanged.count(), 1);

    // The other direction: the command drives the box, including its items and enabled state.
    command.setCurrentIndex(0);
    QCOMPARE(box->currentIndex(), 0);
    // The list shrinks from three items to two; index 0 still names an item, so it stays selected.
    command.setItems({"8", "9"});
    QCOMPARE(box->itemText(1), QStringLiteral("9"));
    QCOMPARE(box->currentIndex(), 0);
    command.setEnabled(false);
    QVERIFY(!box->isEnabled());

    // An index that names no item means no selection, as in QComboBox.
    command.setCurrentIndex(5);
    QCOMPARE(command.currentIndex(), -1);
    QCOMPARE(box->currentIndex(), -1);
}

void tst_VCommands::taskPaneCommandOpensPane()
{
    VxMainWindow window;
    // The window is its parent too, yet it is a local variable. That works because it is declared
    // after the window and so is destroyed first, detaching itself before the window deletes its
    // children.
    PaneCommand command(&window, &window);
    VxTaskPaneContainer *container = window.taskpaneContainer();
    QSignalSpy triggered(&command, &VCommand::triggered);

    command.setEnabled(false);
    // While disabled, trigger() must neither open the pane nor build its widget.
    command.trigger();
    QVERIFY(!container->currentCommand());
    QCOMPARE(command.created, 0);

    command.setEnabled(true);
    command.trigger();
    QCOMPARE(container->currentCommand(), &command);
    QVERIFY(qobject_cast<QLabel *>(command.extendedWidget()));
    // Triggering again keeps the widget that exists, so created stays at 1. The signal count is 2
    // because the disabled attempt emitted nothing.
    command.trigger();
    QCOMPARE(command.created, 1);
    QCOMPARE(triggered.count(), 2);
}

void tst_VCommands::toolButtonRunsDefaultCommand_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("runs");

    QTest::newRow("click") << int(Qt::LeftButton) << QPoint(5, 5) << true << 1;
    // The button is resized to 40 by 24 below, so x = 500 lies well outside. Leaving before the
    // release cancels the click.
    QTest::newRow("released outside") << int(Qt::LeftButton) << QPoint(500, 5) << true << 0;
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(5, 5) << true << 0;
    QTest::newRow("disabled command") << int(Qt::LeftButton) << QPoint(5, 5) << false << 0;
}

void tst_VCommands::toolButtonRunsDefaultCommand()
{
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, enabled);
    QFETCH(int, runs);

    VTriggerCommand command(nullptr);
    command.setEnabled(enabled);
    VToolButton toolButton;
    toolButton.setDefaultCommand(&command);
    toolButton.resize(40, 24);
    QSignalSpy triggered(&command, &VCommand::triggered);

    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(&toolButton, mouseButton, Qt::NoModifier, QPoint(5, 5));
    // The left button presses it down even in the disabled row; only the run on release is
    // withheld. Other mouse buttons do not press it at all.
    QCOMPARE(toolButton.isDown(), mouseButton == Qt::LeftButton);
    QTest::mouseRelease(&toolButton, mouseButton, Qt::NoModifier, releaseAt);
    QVERIFY(!toolButton.isDown());
    QCOMPARE(triggered.count(), runs);
}

void tst_VCommands::toolButtonSizeFollowsStyle()
{
    VTriggerCommand command(nullptr);
    command.setText(QStringLiteral("Find Commands"));
    VToolButton toolButton;
    toolButton.setDefaultCommand(&command);

    toolButton.setButtonStyle(VToolButton::ShowIcon);
    const QSize iconOnly = toolButton.sizeHint();
    toolButton.setButtonStyle(VToolButton::ShowIcon | VToolButton::ShowText | VToolButton::TextBesideIcon);
    const QSize beside = toolButton.sizeHint();
    // Without TextBesideIcon the caption goes below the icon.
    toolButton.setButtonStyle(VToolButton::ShowIcon | VToolButton::ShowText);
    const QSize below = toolButton.sizeHint();

    // Sizes are compared with each other and with the width of one word, because exact values
    // depend on font and style. Text beside the icon adds width; text below it adds height and
    // saves width.
    QVERIFY(beside.width() > iconOnly.width() + toolButton.fontMetrics().horizontalAdvance(QStringLiteral("Find")));
    QVERIFY(below.height() > beside.height());
    QVERIFY(below.width() < beside.width());
}

void tst_VCommands::lineEditFirstClickSelectsAll_data()
{
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<QString>("selectedAfterFirst");

    QTest::newRow("click into unfocused entry") << false << "hello world";
    // An entry that already has the focus treats the click as ordinary editing, so nothing gets
    // selected.
    QTest::newRow("click into focused entry") << true << "";
}

void tst_VCommands::lineEditFirstClickSelectsAll()
{
    QFETCH(bool, focusedBefore);
    QFETCH(QString, selectedAfterFirst);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Holds the focus at first, so the entry under test gains it only through the click.
    auto *other = new QLineEdit(&window);
    auto *edit = new VxLineEdit(nullptr, &window);
    layout->addWidget(other);
    layout->addWidget(edit);
    edit->setText(QStringLiteral("hello world"));
    window.show();
    window.activateWindow();
    // A widget has keyboard focus only while its window is active, so the focus steps have to wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus(Qt::OtherFocusReason);
    if (focusedBefore) {
        edit->setFocus(Qt::OtherFocusReason);
        // Clears any selection left by gaining the focus, so text selected after the click can
        // only come from the click.
        edit->deselect();
    }

    const QPoint inside(edit->width() / 2, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), selectedAfterFirst);

    // Only the click that brought the focus selects; the next one edits.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    // Empty in both rows: the second click places the cursor and drops the selection made by the
    // first.
    QCOMPARE(edit->selectedText(), QString());
}

TELLBOX_TEST_MAIN(tst_VCommands)

#include "tst_vcommands.moc"
