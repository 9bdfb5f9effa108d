/*
 * Builds command lists, shows them in VMenuWidget and checks rows, keyboard and mouse handling,
 * sub-menus, sizes, painting and what a screen reader is told. Most tests get their list from
 * buildList, which turns a short pattern such as "e d G" into commands; the accessibility and
 * contrast tests use readerList. The menu makes its rows when first sized or shown, or on
 * ensureItems, so tests that do not show it call one of these first. Commands belong to an owner
 * object declared before the menu, so the menu is destroyed while they still exist.
 */
#include "accessibleeventlog.h"
#include "testmain.h"

#include <vcore/vapicommand.h>
#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetgroupitem.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vmenuwidgetpopupitem.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>

namespace {

// The command belongs to owner and is in no list yet; the caller adds it where it wants it.
VTriggerCommand *makeTrigger(const QString &text, bool enabled, bool visible, QObject *owner)
{
    auto *command = new VTriggerCommand(nullptr, owner);
    command->setText(text);
    command->setEnabled(enabled);
    command->setVisible(visible);
    return command;
}

// A list from a pattern of space-separated rows: "e" enabled, "d" disabled,
// "h" hidden, "G" an inline group of a disabled and an enabled entry ("G.0",
// "G.1"), "P" a sub-menu of two enabled entries ("P.0", "P.1"). Plain rows
// are named "r<index>".
VListCommand *buildList(const QString &pattern, QObject *owner)
{
    auto *list = new VListCommand(nullptr, owner);
    // Skipping empty parts lets a pattern end in a space, as the repeated "e " of
    // pageKeysMoveAScreenful does.
    const QStringList rows = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < rows.size(); ++i) {
        const QString &row = rows.at(i);
        if (row == QLatin1String("G") || row == QLatin1String("P")) {
            auto *sub = new VListCommand(nullptr, owner);
            sub->setText(row);
            // This flag alone decides whether the sub-list becomes a row that opens a sub-menu or
            // a group shown inline.
            sub->setExtensible(row == QLatin1String("P"));
            sub->addSubCommand(makeTrigger(row + QLatin1String(".0"), row == QLatin1String("P"), true, owner));
            sub->addSubCommand(makeTrigger(row + QLatin1String(".1"), true, true, owner));
            list->addSubCommand(sub);
        } else {
            // The index counts rows of all kinds, so the last row of "e G e" is r2, not r1.
            list->addSubCommand(makeTrigger(QStringLiteral("r%1").arg(i), row != QLatin1String("d"),
                                            row != QLatin1String("h"), owner));
        }
    }
    return list;
}

// Null items and items without a command give an empty text, so a test can expect "" where no row
// should be found.
QString textOf(const VMenuWidgetItem *item)
{
    return item && item->command() ? item->command()->text() : QString();
}

// Finds group entries as well, by appending them to the list being searched: "e G" is searched as
// r0, G, G.0, G.1. The loop runs by index because the list grows under it. Entries of sub-menus
// are not reached; null means no match.
VMenuWidgetItem *rowNamed(VMenuWidget *menu, const QString &text)
{
    QList<VMenuWidgetItem *> rows = menu->items();
    for (int i = 0; i < rows.size(); ++i) {
        if (textOf(rows.at(i)) == text)
            return rows.at(i);
        if (auto *group = qobject_cast<VMenuWidgetGroupItem *>(rows.at(i)))
            rows << group->entries();
    }
    return nullptr;
}

// Has no Q_OBJECT of its own, so tests recognise it with dynamic_cast and not with qobject_cast.
class MarkedItem : public VMenuWidgetItem
{
public:
    using VMenuWidgetItem::VMenuWidgetItem;
};

class RecordingMenu : public VMenuWidget
{
public:
    using VMenuWidget::VMenuWidget;
    QList<QPair<int, VCommand *>> calls;

protected:
    // Takes over making the row, so it has to insert the item itself; recording the call alone
    // would leave the menu without that row.
    void onCommandInserted(int idx, VCommand *cmd) override
    {
        calls.append(qMakePair(idx, cmd));
        insertItem(idx, new MarkedItem(cmd, this));
    }
};

} // namespace

class tst_VMenuWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void overrideMakesTheItems();
    void showMakesVisibleRows();
    void defaultItemKinds_data();
    void defaultItemKinds();
    void hiddenCommandKeepsHiddenRow();
    void firstEnabledItem_data();
    void firstEnabledItem();
    void keyboardSkipsUnselectableRows_data();
    void keyboardSkipsUnselectableRows();
    void activationKeysRunCurrent_data();
    void activationKeysRunCurrent();
    void currentRefusesUnselectableRows();
    void clickAndHover_data();
    void clickAndHover();
    void rowsFollowTheList();
    void subMenuOpensAndCloses();
    void sizeHintCountsVisibleRows();
    void longMenuScrolls();
    void paintsCurrentRow();
    void screenReaderNamesTheRows();
    void rowsAreMenuItems_data();
    void rowsAreMenuItems();
    void readerTreeIsTheMenu();
    void currentRowFocusedAfterTheMenu();
    void pageKeysMoveAScreenful();
    void contrastOfWhatIsDrawn_data();
    void contrastOfWhatIsDrawn();
};

void tst_VMenuWidget::initTestCase()
{
    // QSignalSpy needs the argument types of a signal to be known to the meta type system, and
    // currentItemChanged is spied on below.
    qRegisterMetaType<VMenuWidgetItem *>();
}

void tst_VMenuWidget::overrideMakesTheItems()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e e"), &owner);
    RecordingMenu menu(list);
    // The constructor must not make rows: while the base class is being constructed, a virtual
    // call does not reach the override.
    QVERIFY(menu.calls.isEmpty());
    QVERIFY(menu.items().isEmpty());

    // Added before the first sizing: made once, with the others.
    VCommand *early = makeTrigger(QStringLiteral("early"), true, true, &owner);
    list->addSubCommand(early);
    // The first size request makes the rows, one call for each of the three commands, with
    // ascending indexes.
    menu.sizeHint();
    QCOMPARE(menu.calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(menu.calls.at(i).first, i);
        QCOMPARE(menu.calls.at(i).second, list->subCommand(i));
        QVERIFY(dynamic_cast<MarkedItem *>(menu.items().at(i)));
    }
    menu.show();
    menu.sizeHint();
    // Showing and sizing again must not make the rows a second time.
    QCOMPARE(menu.calls.size(), 3);

    VCommand *late = makeTrigger(QStringLiteral("late"), true, true, &owner);
    // Once rows exist, an insertion reaches the hook at once, with the index that the command has
    // in the list.
    list->insertSubCommand(1, late);
    QCOMPARE(menu.calls.size(), 4);
    QCOMPARE(menu.calls.last(), qMakePair(1, late));
    QCOMPARE(menu.items().at(1)->command(), late);
    QVERIFY(dynamic_cast<MarkedItem *>(menu.items().at(1)));
}

void tst_VMenuWidget::showMakesVisibleRows()
{
    QObject owner;
    VMenuWidget menu(buildList(QStringLiteral("e d h"), &owner));
    menu.show();
    QCOMPARE(menu.items().size(), 3);
    QVERIFY(menu.items().at(0)->isVisible());
    QVERIFY(menu.items().at(1)->isVisible());
    // A hidden command has a row too, only not shown, so row indexes stay equal to command
    // indexes.
    QVERIFY(!menu.items().at(2)->isVisible());
}

void tst_VMenuWidget::defaultItemKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("itemClass");
    // How often activating the row emits triggered: 0 for kinds that only open or hold entries.
    QTest::addColumn<int>("runs");

    QTest::newRow("trigger") << "trigger" << "VMenuWidgetTriggerItem" << 1;
    QTest::newRow("extensible list") << "extensible" << "VMenuWidgetPopupItem" << 0;
    QTest::newRow("list") << "list" << "VMenuWidgetGroupItem" << 0;
    QTest::newRow("gallery") << "gallery" << "VMenuWidgetGroupItem" << 0;
    QTest::newRow("api command") << "api" << "VMenuWidgetItem" << 1;
    QTest::newRow("ready proxy") << "proxy" << "VMenuWidgetItem" << 1;
}

void tst_VMenuWidget::defaultItemKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, itemClass);
    QFETCH(int, runs);

    QObject owner;
    VTriggerCommand target(nullptr);
    VCommand *command = nullptr;
    if (kind == QLatin1String("trigger")) {
        command = new VTriggerCommand(nullptr, &owner);
    } else if (kind == QLatin1String("extensible") || kind == QLatin1String("list")) {
        auto *list = new VListCommand(nullptr, &owner);
        list->setExtensible(kind == QLatin1String("extensible"));
        list->addSubCommand(makeTrigger(QStringLiteral("entry"), true, true, &owner));
        command = list;
    } else if (kind == QLatin1String("gallery")) {
        command = new VGalleryCommand(nullptr, &owner);
    } else if (kind == QLatin1String("api")) {
        command = new VApiCommand(nullptr, &owner);
    } else {
        auto *proxy = new VProxyCommand(nullptr, &owner);
        proxy->setStatus(VProxyCommand::StatusReady);
        // The proxy counts as ready only through the status set above; the target is a plain
        // trigger on the stack.
        proxy->setTarget(&target);
        command = proxy;
    }
    command->setText(QStringLiteral("Command"));
    VListCommand list(nullptr);
    list.addSubCommand(command);

    VMenuWidget menu(&list);
    menu.ensureItems();
    QCOMPARE(menu.items().size(), 1);
    // Compares the exact class name, so a derived row class does not pass for its base.
    QCOMPARE(QString::fromLatin1(menu.items().first()->metaObject()->className()), itemClass);

    // Watches the command in the list, which for the proxy row is the proxy and not its target.
    QSignalSpy triggered(command, &VCommand::triggered);
    menu.items().first()->activate();
    QCOMPARE(triggered.count(), runs);
    if (auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(menu.items().first())) {
        QVERIFY(popupRow->subMenuPopup() && popupRow->subMenuPopup()->isVisible());
        // The popup row has opened its sub-menu on activation, so it is closed before the menu is
        // destroyed.
        popupRow->subMenuPopup()->hide();
    }
}

void tst_VMenuWidget::hiddenCommandKeepsHiddenRow()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e h e"), &owner);
    VMenuWidget menu(list);
    menu.show();
    QCOMPARE(menu.items().size(), 3);
    VMenuWidgetItem *hidden = menu.items().at(1);
    QVERIFY(hidden->isHidden());
    QVERIFY(!menu.selectableItems().contains(hidden));

    // The same item has to appear, in its place between its neighbours, without the menu making a
    // new one.
    list->subCommand(1)->setVisible(true);
    QVERIFY(hidden->isVisible());
    QCOMPARE(menu.selectableItems().indexOf(hidden), 1);
}

void tst_VMenuWidget::firstEnabledItem_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("first");

    QTest::newRow("first row") << "e e" << "r0";
    QTest::newRow("after disabled rows") << "d d e" << "r2";
    QTest::newRow("after hidden row") << "h e" << "r1";
    // A group is no choice itself and its first entry is disabled, so the second entry is the
    // first usable one.
    QTest::newRow("group entry") << "d G e" << "G.1";
    QTest::newRow("sub-menu row") << "d P" << "P";
    QTest::newRow("none") << "d h" << "";
}

void tst_VMenuWidget::firstEnabledItem()
{
    QFETCH(QString, pattern);
    QFETCH(QString, first);

    QObject owner;
    VMenuWidget menu(buildList(pattern, &owner));
    // Makes the rows without showing the menu; finding the first enabled row must not depend on
    // visibility on screen.
    menu.ensureItems();
    QCOMPARE(textOf(menu.getFirstEnableItem()), first);
}

void tst_VMenuWidget::keyboardSkipsUnselectableRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("startAtFirst");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("current");

    // Keys are one letter each: D and U for the arrows, H and E for Home and End, P for Page Down
    // and p for Page Up.
    QTest::newRow("down skips disabled") << "e d e" << true << "D" << "r2";
    QTest::newRow("down wraps") << "e d e" << true << "DD" << "r0";
    QTest::newRow("up wraps") << "e e d e" << true << "U" << "r3";
    // Up from r0 wraps to r3, and the second Up reaches r2.
    QTest::newRow("up skips disabled") << "e d e e" << true << "UU" << "r2";
    QTest::newRow("down skips hidden") << "e h e" << true << "D" << "r2";
    QTest::newRow("down into group") << "e G e" << true << "D" << "G.1";
    QTest::newRow("down out of group") << "e G e" << true << "DD" << "r2";
    QTest::newRow("down from none") << "d e e" << false << "D" << "r1";
    // With no current row Up starts from the bottom; r2 is disabled, so r1 is taken.
    QTest::newRow("up from none") << "e e d" << false << "U" << "r1";
    QTest::newRow("home") << "e e e" << true << "DDH" << "r0";
    QTest::newRow("home skips disabled") << "d e e" << false << "H" << "r1";
    // Home on the first row stays there; the Up after it wraps to r2.
    QTest::newRow("home does not wrap") << "e e e" << true << "HU" << "r2";
    QTest::newRow("end") << "e e e" << true << "E" << "r2";
    QTest::newRow("end skips hidden") << "e e h" << true << "E" << "r1";
    QTest::newRow("end into group") << "e G" << true << "E" << "G.1";
    // Paging stops at the ends where the arrows wrap: once on r2, another Page Down must not lead
    // back to r0.
    QTest::newRow("page down stops at the end") << "e e e" << true << "PP" << "r2";
    QTest::newRow("page up stops at the start") << "e e e" << true << "Ep" << "r0";
}

void tst_VMenuWidget::keyboardSkipsUnselectableRows()
{
    QFETCH(QString, pattern);
    QFETCH(bool, startAtFirst);
    QFETCH(QString, keys);
    QFETCH(QString, current);

    QObject owner;
    VMenuWidget menu(buildList(pattern, &owner));
    menu.show();
    // Without this the menu has no current row, and the first key has to choose one by itself.
    if (startAtFirst)
        menu.setCurrentItem(menu.getFirstEnableItem());
    // Upper and lower case P differ here.
    const QHash<QChar, Qt::Key> keyOf = {{QLatin1Char('D'), Qt::Key_Down},    {QLatin1Char('U'), Qt::Key_Up},
                                         {QLatin1Char('H'), Qt::Key_Home},    {QLatin1Char('E'), Qt::Key_End},
                                         {QLatin1Char('P'), Qt::Key_PageDown}, {QLatin1Char('p'), Qt::Key_PageUp}};
    for (const QChar key : keys)
        QTest::keyClick(&menu, keyOf.value(key));
    QCOMPARE(textOf(menu.currentItem()), current);
}

void tst_VMenuWidget::activationKeysRunCurrent_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void tst_VMenuWidget::activationKeysRunCurrent()
{
    QFETCH(int, key);

    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e e e"), &owner);
    VPopupWidget popup;
    auto *menu = new VMenuWidget(list, &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(10, 10));
    QVERIFY(popup.isVisible());

    QSignalSpy first(list->subCommand(0), &VCommand::triggered);
    QSignalSpy second(list->subCommand(1), &VCommand::triggered);
    // The second row is made current, so running the first enabled row instead would be noticed.
    menu->setCurrentItem(menu->items().at(1));
    QTest::keyClick(menu, Qt::Key(key));
    QCOMPARE(second.count(), 1);
    QCOMPARE(first.count(), 0);
    QVERIFY(!popup.isVisible());
}

void tst_VMenuWidget::currentRefusesUnselectableRows()
{
    QObject owner;
    VMenuWidget menu(buildList(QStringLiteral("e d G"), &owner));
    menu.ensureItems();
    // Three attempts follow but only the first is accepted: r1 is disabled and a group cannot be
    // current, so one change is reported.
    QSignalSpy changed(&menu, &VMenuWidget::currentItemChanged);

    menu.setCurrentItem(menu.items().at(0));
    menu.setCurrentItem(menu.items().at(1));
    menu.setCurrentItem(menu.items().at(2));
    QCOMPARE(menu.currentItem(), menu.items().at(0));
    QCOMPARE(changed.count(), 1);

    // A row that becomes unusable stops being the current one.
    menu.items().at(0)->command()->setEnabled(false);
    // The current row is cleared and not moved on, although G.1 could still be chosen.
    QVERIFY(!menu.currentItem());
    QCOMPARE(changed.count(), 2);
}

void tst_VMenuWidget::clickAndHover_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("usable");

    QTest::newRow("enabled row") << 0 << true;
    QTest::newRow("disabled row") << 1 << false;
}

void tst_VMenuWidget::clickAndHover()
{
    QFETCH(int, row);
    QFETCH(bool, usable);

    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e d e"), &owner);
    VPopupWidget popup;
    auto *menu = new VMenuWidget(list, &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(10, 10));
    // Starts on a row that neither data row uses, so a change caused by hovering can be seen.
    menu->setCurrentItem(menu->items().at(2));

    VMenuWidgetItem *item = menu->items().at(row);
    // Sent directly, so the result does not depend on where the real mouse pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(item, &enter);
    QCOMPARE(menu->currentItem() == item, usable);

    QSignalSpy triggered(item->command(), &VCommand::triggered);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
    QCOMPARE(triggered.count(), usable ? 1 : 0);
    // Clicking a usable row runs it and closes the popup; clicking a disabled one does neither.
    QCOMPARE(popup.isVisible(), !usable);
}

void tst_VMenuWidget::rowsFollowTheList()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e e G"), &owner);
    VMenuWidget menu(list);
    menu.show();

    VCommand *added = makeTrigger(QStringLiteral("added"), true, true, &owner);
    list->insertSubCommand(1, added);
    QCOMPARE(menu.items().size(), 4);
    QCOMPARE(menu.items().at(1)->command(), added);
    // A widget added under a shown parent is hidden until it is shown, so the menu has to show
    // rows that come later.
    QVERIFY(menu.items().at(1)->isVisible());

    // The command is deleted while it is still in the list, and both the list and the menu must
    // forget it.
    delete list->subCommand(0);
    // Gives rows that are removed with deleteLater the chance to go before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menu.items().size(), 3);
    QCOMPARE(menu.items().first()->command(), added);

    list->removeSubCommand(added);
    // No posted events have run since the removal, so items() must have dropped the row at once,
    // leaving r1 and the group.
    QCOMPARE(menu.items().size(), 2);
    QCOMPARE(textOf(menu.items().first()), QStringLiteral("r1"));

    auto *group = qobject_cast<VMenuWidgetGroupItem *>(menu.items().at(1));
    QVERIFY(group);
    // The group follows its own sub-list just as the menu follows the main list, without the
    // menu's list changing.
    auto *groupList = static_cast<VListCommand *>(group->command());
    groupList->addSubCommand(makeTrigger(QStringLiteral("G.2"), true, true, &owner));
    QCOMPARE(group->entries().size(), 3);
    // The usable rows are now r1, G.1 and G.2.
    QCOMPARE(textOf(menu.selectableItems().last()), QStringLiteral("G.2"));
    delete groupList->subCommand(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(group->entries().size(), 2);
}

void tst_VMenuWidget::subMenuOpensAndCloses()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e P"), &owner);
    VPopupWidget popup;
    auto *menu = new VMenuWidget(list, &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(10, 10));

    auto *row = qobject_cast<VMenuWidgetPopupItem *>(rowNamed(menu, QStringLiteral("P")));
    QVERIFY(row);
    // Right acts on the current row, so the sub-menu row has to be current first.
    menu->setCurrentItem(row);
    QTest::keyClick(menu, Qt::Key_Right);
    QPointer<VPopupWidget> subPopup = row->subMenuPopup();
    QVERIFY(subPopup && subPopup->isVisible());
    auto *subMenu = qobject_cast<VMenuWidget *>(subPopup->contentWidget());
    QVERIFY(subMenu);
    // A sub-menu opened from the keyboard starts on its first enabled entry.
    QCOMPARE(textOf(subMenu->currentItem()), QStringLiteral("P.0"));

    // Left closes the sub-menu only.
    QTest::keyClick(subMenu, Qt::Key_Left);
    QVERIFY(!subPopup->isVisible());
    QVERIFY(popup.isVisible());

    // Choosing inside a sub-menu closes the menus it came from as well.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    QVERIFY(subPopup->isVisible());
    // Opening a second time reuses the same popup, which keeps subMenu valid for the keys below.
    QCOMPARE(row->subMenuPopup(), subPopup.data());
    QSignalSpy chosen(list->subCommand(1)->subCommand(1), &VCommand::triggered);
    // The reopened sub-menu is on P.0, so one Down leads to P.1, the command being watched.
    QTest::keyClick(subMenu, Qt::Key_Down);
    QTest::keyClick(subMenu, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!subPopup->isVisible());
    QVERIFY(!popup.isVisible());
}

void tst_VMenuWidget::sizeHintCountsVisibleRows()
{
    QObject owner;
    VMenuWidget all(buildList(QStringLiteral("e e e"), &owner));
    VMenuWidget oneHidden(buildList(QStringLiteral("e h e"), &owner));

    const QSize allHint = all.sizeHint();
    QCOMPARE(all.items().size(), 3);
    // A hidden row takes no height at all: the two hints differ by exactly one row.
    QCOMPARE(allHint.height() - oneHidden.sizeHint().height(), all.items().at(1)->sizeHint().height());

    // A popup sized from the menu shows every row.
    VPopupWidget popup;
    auto *menu = new VMenuWidget(buildList(QStringLiteral("e e e"), &owner), &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(10, 10));
    // The popup adds no frame of its own around the menu.
    QCOMPARE(popup.size(), allHint);
    QCOMPARE(menu->size(), allHint);
}

void tst_VMenuWidget::longMenuScrolls()
{
    QObject owner;
    QStringList rows;
    // Enough rows to be higher than the screen, so the popup has to be limited and the menu has to
    // scroll.
    for (int i = 0; i < 300; ++i)
        rows << QStringLiteral("e");
    VPopupWidget popup;
    auto *menu = new VMenuWidget(buildList(rows.join(QLatin1Char(' ')), &owner), &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(0, 0));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(available.contains(popup.geometry()));
    VMenuWidgetItem *last = menu->items().last();
    // A row scrolled out of view still counts as visible for isVisible(), so the region left after
    // clipping is checked instead.
    QVERIFY(last->visibleRegion().isEmpty());

    // Up from the first row wraps to the last, which scrolls into view.
    menu->setCurrentItem(menu->getFirstEnableItem());
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->currentItem(), last);
    QVERIFY(!last->visibleRegion().isEmpty());
    QVERIFY(menu->items().first()->visibleRegion().isEmpty());
}

void tst_VMenuWidget::paintsCurrentRow()
{
    QObject owner;
    VMenuWidget menu(buildList(QStringLiteral("e e"), &owner));
    menu.show();
    menu.setCurrentItem(menu.items().at(1));

    const QString className = QStringLiteral("VMenuWidget");
    const QColor highlight = VDrawHelpFunc::getColorFromTheme(className, QStringLiteral("highlight"), QColor());
    const QColor background = VDrawHelpFunc::getColorFromTheme(className, QStringLiteral("background"), QColor());
    // Equal colours would let the pixel checks pass or fail for the wrong reason, so they are
    // ruled out first.
    QVERIFY(highlight.isValid() && background.isValid() && highlight != background);

    // Sampled at the right end of each row, where no text is drawn.
    const QImage image = menu.grab().toImage();
    const int x = menu.width() - 3;
    const auto rowCentre = [&](int row) {
        const QWidget *item = menu.items().at(row);
        // Rows lie in a scroll area inside the menu, so their own positions are not positions in
        // the image.
        return item->mapTo(&menu, QPoint(0, item->height() / 2)).y();
    };
    QCOMPARE(image.pixelColor(x, rowCentre(0)), background);
    QCOMPARE(image.pixelColor(x, rowCentre(1)), highlight);
}

void tst_VMenuWidget::screenReaderNamesTheRows()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e G"), &owner);
    VMenuWidget menu(list);
    menu.show();
    // Named as they are painted, group entries too, and renamed with their
    // commands.
    for (const QString &name : {QStringLiteral("r0"), QStringLiteral("G.0"), QStringLiteral("G.1")}) {
        VMenuWidgetItem *row = rowNamed(&menu, name);
        QVERIFY2(row, qPrintable(name));
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), name);
    }
    VMenuWidgetItem *row = rowNamed(&menu, QStringLiteral("r0"));
    // The name has to follow the command at once, with nothing repainted or rebuilt in between.
    row->command()->setText(QStringLiteral("Renamed"));
    QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), QStringLiteral("Renamed"));
}

namespace {

// A result list as a search shows one: a command with a mnemonic and a
// shortcut, a disabled one, a sub-menu and an inline group.
VListCommand *readerList(QObject *owner)
{
    auto *list = new VListCommand(nullptr, owner);
    // The ampersand marks the mnemonic. It stays in the command's text, so rowNamed looks for
    // "&Table" while the accessible name is "Table".
    VTriggerCommand *table = makeTrigger(QStringLiteral("&Table"), true, true, owner);
    table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    list->addSubCommand(table);
    list->addSubCommand(makeTrigger(QStringLiteral("Merge Cells"), false, true, owner));
    auto *sub = new VListCommand(nullptr, owner);
    sub->setText(QStringLiteral("Table Styles"));
    sub->setExtensible(true);
    sub->addSubCommand(makeTrigger(QStringLiteral("Plain"), true, true, owner));
    list->addSubCommand(sub);
    // Not made extensible, so its entries are shown inline, in contrast to the list above.
    auto *group = new VListCommand(nullptr, owner);
    group->setText(QStringLiteral("Table Borders"));
    group->addSubCommand(makeTrigger(QStringLiteral("Border Style"), true, true, owner));
    group->addSubCommand(makeTrigger(QStringLiteral("Border Width"), false, true, owner));
    list->addSubCommand(group);
    return list;
}

// Weighs the three channels by how bright they look, after undoing the sRGB curve. Black gives 0
// and white gives 1, as the weights add up to 1.
double luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The order of the two colours does not matter. Equal colours give 1; black on white gives 1.05 /
// 0.05, which is 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The strongest contrast against background of any pixel drawn in area:
// the core of the glyphs, where antialiasing does not blend.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    // 1 is the lowest ratio there is, so an area in which nothing is drawn ends at 1 and fails the
    // limits of the callers.
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = qMax(best, contrast(image.pixelColor(x, y), background));
    return best;
}

} // namespace

void tst_VMenuWidget::rowsAreMenuItems_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("hasPopup");
    QTest::addColumn<QStringList>("actions");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    // Shortcut texts differ between platforms in their native form, so the expected text is made
    // by QKeySequence and not written out.
    QTest::newRow("command with shortcut")
        << "&Table" << int(QAccessible::MenuItem) << "Table"
        << QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText) << false << false
        << QStringList{press};
    QTest::newRow("disabled command") << "Merge Cells" << int(QAccessible::MenuItem) << "Merge Cells" << QString()
                                      << true << false << QStringList();
    // The order of the actions counts: showing the menu comes first, then press.
    QTest::newRow("sub-menu") << "Table Styles" << int(QAccessible::MenuItem) << "Table Styles" << QString() << false
                              << true << QStringList{showMenu, press};
    // A group is neither a choice nor disabled; it has its own role and offers no action.
    QTest::newRow("group") << "Table Borders" << int(QAccessible::Grouping) << "Table Borders" << QString() << false
                           << false << QStringList();
    QTest::newRow("group entry") << "Border Style" << int(QAccessible::MenuItem) << "Border Style" << QString()
                                 << false << false << QStringList{press};
    QTest::newRow("disabled group entry") << "Border Width" << int(QAccessible::MenuItem) << "Border Width"
                                          << QString() << true << false << QStringList();
}

void tst_VMenuWidget::rowsAreMenuItems()
{
    QFETCH(QString, caption);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    QFETCH(bool, disabled);
    QFETCH(bool, hasPopup);
    QFETCH(QStringList, actions);

    QObject owner;
    VMenuWidget menu(readerList(&owner));
    menu.show();
    VMenuWidgetItem *row = rowNamed(&menu, caption);
    QVERIFY(row);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Accelerator), accelerator);
    QCOMPARE(bool(face->state().disabled), disabled);
    // Ties the reported state to the menu's own rule for which rows can be chosen. Groups are left
    // out, since they cannot be chosen yet do not report themselves disabled.
    QCOMPARE(bool(face->state().disabled), role == QAccessible::MenuItem && !row->isSelectable());
    QCOMPARE(bool(face->state().hasPopup), hasPopup);
    QAccessibleActionInterface *action = face->actionInterface();
    // The action interface has to exist even for rows that list no action.
    QVERIFY(action);
    QCOMPARE(action->actionNames(), actions);
    if (!accelerator.isEmpty())
        QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{accelerator});
}

void tst_VMenuWidget::readerTreeIsTheMenu()
{
    QObject owner;
    VMenuWidget menu(readerList(&owner));
    menu.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&menu);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::PopupMenu);
    // The rows themselves, not the scroll area they lie in.
    QCOMPARE(face->childCount(), menu.items().size());
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *row = face->child(i);
        QVERIFY(row);
        QCOMPARE(row->object(), static_cast<QObject *>(menu.items().at(i)));
        QCOMPARE(row->parent(), face);
        QCOMPARE(face->indexOfChild(row), i);
        // Accessible rectangles and childAt both use screen coordinates, so nothing is mapped. For
        // the group the answer has to be the group itself, even if an entry lies at its centre.
        const QPoint centre = row->rect().center();
        QCOMPARE(face->childAt(centre.x(), centre.y()), row);
    }
    // Group entries are children of the group and not of the menu, which keeps the menu's child
    // count equal to its number of rows.
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(rowNamed(&menu, QStringLiteral("Table Borders")));
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->text(QAccessible::Name), QStringLiteral("Border Style"));
    QCOMPARE(group->child(1)->parent(), group);
    QCOMPARE(group->indexOfChild(group->child(1)), 1);

    // An opened sub-menu hangs below its row.
    VMenuWidgetItem *styles = rowNamed(&menu, QStringLiteral("Table Styles"));
    QAccessibleInterface *stylesFace = QAccessible::queryAccessibleInterface(styles);
    // While closed, the row has no child and reports itself collapsed, so a reader does not walk
    // into a menu that is not there.
    QCOMPARE(stylesFace->childCount(), 0);
    QVERIFY(stylesFace->state().collapsed);
    stylesFace->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(styles);
    // Polls for a while, so the action may open the sub-menu after doAction has returned.
    QTRY_VERIFY(popupRow->subMenuPopup() && popupRow->subMenuPopup()->isVisible());
    QVERIFY(stylesFace->state().expanded);
    QCOMPARE(stylesFace->childCount(), 1);
    QCOMPARE(stylesFace->child(0)->role(), QAccessible::PopupMenu);
    // The window the focus enters is named after the row.
    QCOMPARE(QAccessible::queryAccessibleInterface(popupRow->subMenuPopup())->text(QAccessible::Name),
             QStringLiteral("Table Styles"));
    // The menu inside the window carries the name of the row too, so either one tells where the
    // focus has gone.
    QCOMPARE(stylesFace->child(0)->text(QAccessible::Name), QStringLiteral("Table Styles"));
    QCOMPARE(stylesFace->child(0)->child(0)->text(QAccessible::Name), QStringLiteral("Plain"));
    // Closed here, before the menu and its commands are destroyed.
    popupRow->subMenuPopup()->hide();
}

void tst_VMenuWidget::currentRowFocusedAfterTheMenu()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e d e"), &owner);
    VPopupWidget popup;
    auto *menu = new VMenuWidget(list, &popup);
    popup.setContentWidget(menu);
    // The menu has not been shown yet, so its rows are made here for getFirstEnableItem to find
    // one.
    menu->ensureItems();
    // Made current before the menu has the focus, as a result menu does.
    menu->setCurrentItem(menu->getFirstEnableItem());

    // Created after the row was made current, so it sees only what showing the popup reports.
    AccessibleEventLog log;
    popup.popup(nullptr, QPoint(10, 10));
    QVERIFY(menu->hasFocus());
    // The menu first, then the row that Enter would run.
    QTRY_COMPARE(log.focusTrail().size(), 2);
    // An entry is the name, a comma and the role. The menu's entry starts with the comma because
    // its list has no text.
    QCOMPARE(log.focusTrail(), (QStringList{QStringLiteral(", popup menu"), QStringLiteral("r0, menu item")}));
    const QList<AccessibleEventLog::Entry> selected = log.ofType(QAccessible::Selection);
    // The row was already current before the popup opened, and still it must be announced as
    // selected, exactly once.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().name, QStringLiteral("r0"));
    QVERIFY(selected.first().state.selected);
    QVERIFY(selected.first().state.focused);
    QAccessibleInterface *menuFace = QAccessible::queryAccessibleInterface(menu);
    // The widget with the keyboard focus is the menu, while readers are told that the current row
    // has it.
    QCOMPARE(menuFace->focusChild(), QAccessible::queryAccessibleInterface(menu->items().at(0)));

    log.clear();
    QTest::keyClick(menu, Qt::Key_Down);
    // With the menu focused, the move is reported within the key press, so nothing is waited for.
    // The disabled r1 is skipped without being mentioned.
    QCOMPARE(log.focusTrail(), QStringList{QStringLiteral("r2, menu item")});
    QCOMPARE(log.ofType(QAccessible::Selection).size(), 1);
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(menu->items().at(0));
    // The row left behind has to give up both states, or a reader would find two current rows.
    QVERIFY(!first->state().selected);
    QVERIFY(!first->state().focused);
    popup.hide();
}

void tst_VMenuWidget::pageKeysMoveAScreenful()
{
    QObject owner;
    VMenuWidget menu(buildList(QString(QStringLiteral("e ")).repeated(40), &owner));
    menu.show();
    // Read after showing, when the rows have been laid out and have their real height.
    const int rowHeight = menu.items().first()->height();
    menu.resize(menu.width(), rowHeight * 6);
    // Lets the new size reach the scroll area before the page keys depend on it.
    QCoreApplication::processEvents();
    menu.setCurrentItem(menu.getFirstEnableItem());

    QTest::keyClick(&menu, Qt::Key_PageDown);
    const int down = menu.selectableItems().indexOf(menu.currentItem());
    // A page is more than one row but less than the six in view, so 2 to 5 rows are accepted.
    QVERIFY2(down > 1 && down < 6, qPrintable(QString::number(down)));
    QVERIFY(!menu.currentItem()->visibleRegion().isEmpty());
    QTest::keyClick(&menu, Qt::Key_PageDown);
    // Pages are equally long: if the first press leads to row 5, the second leads to row 10 and
    // Page Up goes back to 5.
    QCOMPARE(menu.selectableItems().indexOf(menu.currentItem()), 2 * down);
    QTest::keyClick(&menu, Qt::Key_PageUp);
    QCOMPARE(menu.selectableItems().indexOf(menu.currentItem()), down);
    QTest::keyClick(&menu, Qt::Key_End);
    QCOMPARE(menu.currentItem(), menu.selectableItems().last());
    QVERIFY(!menu.currentItem()->visibleRegion().isEmpty());
}

void tst_VMenuWidget::contrastOfWhatIsDrawn_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(VAppTheme::Light);
    QTest::newRow("dark") << int(VAppTheme::Dark);
}

void tst_VMenuWidget::contrastOfWhatIsDrawn()
{
    QFETCH(int, theme);
    // Changed before the menu is made, so the menu is built and painted under this theme from the
    // start.
    VApplication::instance()->changeTheme(theme);

    QObject owner;
    VMenuWidget menu(readerList(&owner));
    menu.show();
    VMenuWidgetItem *current = rowNamed(&menu, QStringLiteral("&Table"));
    menu.setCurrentItem(current);
    const QImage image = menu.grab().toImage();
    // Areas are given in the menu's coordinates because the image shows the whole menu.
    const auto areaOf = [&menu](const QWidget *widget) { return QRect(widget->mapTo(&menu, QPoint(0, 0)), widget->size()); };

    const QColor background = VDrawHelpFunc::getColorFromTheme(QStringLiteral("VMenuWidget"), QStringLiteral("background"), QColor());
    QVERIFY(background.isValid());
    // The group caption, above its entries.
    VMenuWidgetItem *group = rowNamed(&menu, QStringLiteral("Table Borders"));
    const QRect groupArea = areaOf(group);
    // From the top of the group down to its first entry: with the group at 60 and the entry at 84,
    // the caption is 24 high. Including the entries would let their text pass for the caption's.
    const QRect caption(groupArea.topLeft(), QSize(groupArea.width(), areaOf(rowNamed(&menu, QStringLiteral("Border Style"))).top() - groupArea.top()));
    // Confirms that the caption lies on the menu's plain background, the colour its contrast is
    // measured against.
    QCOMPARE(image.pixelColor(caption.topRight()), background);
    const double captionContrast = strongestContrast(image, caption, background);
    QVERIFY2(captionContrast >= 4.5, qPrintable(QString::number(captionContrast)));

    // The current row against the row below it, at the right end where
    // nothing is drawn, and its text against it.
    const QRect currentArea = areaOf(current);
    // This row is disabled and not current, so it shows how an ordinary row looks beside the
    // highlighted one.
    const QRect nextArea = areaOf(rowNamed(&menu, QStringLiteral("Merge Cells")));
    // Both colours are taken from the image, so the check covers what is really painted, not what
    // the theme promises.
    const QColor highlight = image.pixelColor(currentArea.right() - 1, currentArea.center().y());
    const QColor neighbour = image.pixelColor(nextArea.right() - 1, nextArea.center().y());
    const double rowContrast = contrast(highlight, neighbour);
    QVERIFY2(rowContrast >= 3.0, qPrintable(QString::number(rowContrast)));
    // Measured against the painted highlight, since text that reads well on the menu background
    // may not do so on it. Text has to reach 4.5, while the fill above needs only 3.
    const double textContrast = strongestContrast(image, currentArea, highlight);
    QVERIFY2(textContrast >= 4.5, qPrintable(QString::number(textContrast)));

    // The theme belongs to the whole application, so it is set to light again for the tests that
    // come after.
    VApplication::instance()->changeTheme(VAppTheme::Light);
}

TELLBOX_TEST_MAIN(tst_VMenuWidget)

#include "tst_vmenuwidget.moc"
