#include "testmain.h"

#include <vcore/vapicommand.h>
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
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

namespace {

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
    const QStringList rows = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < rows.size(); ++i) {
        const QString &row = rows.at(i);
        if (row == QLatin1String("G") || row == QLatin1String("P")) {
            auto *sub = new VListCommand(nullptr, owner);
            sub->setText(row);
            sub->setExtensible(row == QLatin1String("P"));
            sub->addSubCommand(makeTrigger(row + QLatin1String(".0"), row == QLatin1String("P"), true, owner));
            sub->addSubCommand(makeTrigger(row + QLatin1String(".1"), true, true, owner));
            list->addSubCommand(sub);
        } else {
            list->addSubCommand(makeTrigger(QStringLiteral("r%1").arg(i), row != QLatin1String("d"),
                                            row != QLatin1String("h"), owner));
        }
    }
    return list;
}

QString textOf(const VMenuWidgetItem *item)
{
    return item && item->command() ? item->command()->text() : QString();
}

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
};

void tst_VMenuWidget::initTestCase()
{
    qRegisterMetaType<VMenuWidgetItem *>();
}

void tst_VMenuWidget::overrideMakesTheItems()
{
    QObject owner;
    VListCommand *list = buildList(QStringLiteral("e e"), &owner);
    RecordingMenu menu(list);
    QVERIFY(menu.calls.isEmpty());
    QVERIFY(menu.items().isEmpty());

    // Added before the first sizing: made once, with the others.
    VCommand *early = makeTrigger(QStringLiteral("early"), true, true, &owner);
    list->addSubCommand(early);
    menu.sizeHint();
    QCOMPARE(menu.calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(menu.calls.at(i).first, i);
        QCOMPARE(menu.calls.at(i).second, list->subCommand(i));
        QVERIFY(dynamic_cast<MarkedItem *>(menu.items().at(i)));
    }
    menu.show();
    menu.sizeHint();
    QCOMPARE(menu.calls.size(), 3);

    VCommand *late = makeTrigger(QStringLiteral("late"), true, true, &owner);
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
    QVERIFY(!menu.items().at(2)->isVisible());
}

void tst_VMenuWidget::defaultItemKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("itemClass");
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
        proxy->setTarget(&target);
        command = proxy;
    }
    command->setText(QStringLiteral("Command"));
    VListCommand list(nullptr);
    list.addSubCommand(command);

    VMenuWidget menu(&list);
    menu.ensureItems();
    QCOMPARE(menu.items().size(), 1);
    QCOMPARE(QString::fromLatin1(menu.items().first()->metaObject()->className()), itemClass);

    QSignalSpy triggered(command, &VCommand::triggered);
    menu.items().first()->activate();
    QCOMPARE(triggered.count(), runs);
    if (auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(menu.items().first())) {
        QVERIFY(popupRow->subMenuPopup() && popupRow->subMenuPopup()->isVisible());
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
    menu.ensureItems();
    QCOMPARE(textOf(menu.getFirstEnableItem()), first);
}

void tst_VMenuWidget::keyboardSkipsUnselectableRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("startAtFirst");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("current");

    QTest::newRow("down skips disabled") << "e d e" << true << "D" << "r2";
    QTest::newRow("down wraps") << "e d e" << true << "DD" << "r0";
    QTest::newRow("up wraps") << "e e d e" << true << "U" << "r3";
    QTest::newRow("up skips disabled") << "e d e e" << true << "UU" << "r2";
    QTest::newRow("down skips hidden") << "e h e" << true << "D" << "r2";
    QTest::newRow("down into group") << "e G e" << true << "D" << "G.1";
    QTest::newRow("down out of group") << "e G e" << true << "DD" << "r2";
    QTest::newRow("down from none") << "d e e" << false << "D" << "r1";
    QTest::newRow("up from none") << "e e d" << false << "U" << "r1";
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
    if (startAtFirst)
        menu.setCurrentItem(menu.getFirstEnableItem());
    for (const QChar key : keys)
        QTest::keyClick(&menu, key == QLatin1Char('D') ? Qt::Key_Down : Qt::Key_Up);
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
    QSignalSpy changed(&menu, &VMenuWidget::currentItemChanged);

    menu.setCurrentItem(menu.items().at(0));
    menu.setCurrentItem(menu.items().at(1));
    menu.setCurrentItem(menu.items().at(2));
    QCOMPARE(menu.currentItem(), menu.items().at(0));
    QCOMPARE(changed.count(), 1);

    // A row that becomes unusable stops being the current one.
    menu.items().at(0)->command()->setEnabled(false);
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
    menu->setCurrentItem(menu->items().at(2));

    VMenuWidgetItem *item = menu->items().at(row);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(item, &enter);
    QCOMPARE(menu->currentItem() == item, usable);

    QSignalSpy triggered(item->command(), &VCommand::triggered);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
    QCOMPARE(triggered.count(), usable ? 1 : 0);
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
    QVERIFY(menu.items().at(1)->isVisible());

    delete list->subCommand(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menu.items().size(), 3);
    QCOMPARE(menu.items().first()->command(), added);

    list->removeSubCommand(added);
    QCOMPARE(menu.items().size(), 2);
    QCOMPARE(textOf(menu.items().first()), QStringLiteral("r1"));

    auto *group = qobject_cast<VMenuWidgetGroupItem *>(menu.items().at(1));
    QVERIFY(group);
    auto *groupList = static_cast<VListCommand *>(group->command());
    groupList->addSubCommand(makeTrigger(QStringLiteral("G.2"), true, true, &owner));
    QCOMPARE(group->entries().size(), 3);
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
    menu->setCurrentItem(row);
    QTest::keyClick(menu, Qt::Key_Right);
    QPointer<VPopupWidget> subPopup = row->subMenuPopup();
    QVERIFY(subPopup && subPopup->isVisible());
    auto *subMenu = qobject_cast<VMenuWidget *>(subPopup->contentWidget());
    QVERIFY(subMenu);
    QCOMPARE(textOf(subMenu->currentItem()), QStringLiteral("P.0"));

    // Left closes the sub-menu only.
    QTest::keyClick(subMenu, Qt::Key_Left);
    QVERIFY(!subPopup->isVisible());
    QVERIFY(popup.isVisible());

    // Choosing inside a sub-menu closes the menus it came from as well.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    QVERIFY(subPopup->isVisible());
    QCOMPARE(row->subMenuPopup(), subPopup.data());
    QSignalSpy chosen(list->subCommand(1)->subCommand(1), &VCommand::triggered);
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
    QCOMPARE(allHint.height() - oneHidden.sizeHint().height(), all.items().at(1)->sizeHint().height());

    // A popup sized from the menu shows every row.
    VPopupWidget popup;
    auto *menu = new VMenuWidget(buildList(QStringLiteral("e e e"), &owner), &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(10, 10));
    QCOMPARE(popup.size(), allHint);
    QCOMPARE(menu->size(), allHint);
}

void tst_VMenuWidget::longMenuScrolls()
{
    QObject owner;
    QStringList rows;
    for (int i = 0; i < 300; ++i)
        rows << QStringLiteral("e");
    VPopupWidget popup;
    auto *menu = new VMenuWidget(buildList(rows.join(QLatin1Char(' ')), &owner), &popup);
    popup.setContentWidget(menu);
    popup.popup(nullptr, QPoint(0, 0));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(available.contains(popup.geometry()));
    VMenuWidgetItem *last = menu->items().last();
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
    QVERIFY(highlight.isValid() && background.isValid() && highlight != background);

    // Sampled at the right end of each row, where no text is drawn.
    const QImage image = menu.grab().toImage();
    const int x = menu.width() - 3;
    const auto rowCentre = [&](int row) {
        const QWidget *item = menu.items().at(row);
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
    row->command()->setText(QStringLiteral("Renamed"));
    QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), QStringLiteral("Renamed"));
}

TELLBOX_TEST_MAIN(tst_VMenuWidget)

#include "tst_vmenuwidget.moc"
