/*
 * Puts a search command's widget into a VDocTabbarEx and checks where the bar places it, how hints
 * and tabs make room for it, when it is destroyed and what a screen reader finds. QtTest calls
 * init before each test function and data row, so a run starts with a fresh bar holding one tab
 * and a BoxCommand not yet handed to it. The test passes that command to setCommandSearch, and the
 * bar obtains the widget through createPocketWidget. The shared geometry check lives in
 * checkPlacement, and cleanup destroys the bar before the command.
 */
#include "testmain.h"

#include <vcore/vcommand.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vdpiscale.h>

#include <QAccessible>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace {

// A search command whose pocket widget is a plain box of the search box's
// size; it counts how often the bar asks for it.
class BoxCommand : public VCommand
{
public:
    BoxCommand()
        : VCommand(nullptr)
    {
    }

    QWidget *createPocketWidget(QWidget *parent) override
    {
        ++created;
        auto *box = new QWidget(parent);
        // The fixed size gives the size hint test exact numbers to add: 166 in width and 26 in
        // height.
        box->setFixedSize(166, 26);
        return box;
    }

    // Stays at 1 while the bar keeps reusing the widget it was given.
    int created = 0;
};

} // namespace

class tst_VDocTabbarEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placesWidgetAtRightEnd_data();
    void placesWidgetAtRightEnd();
    void staysAboveNewTabs();
    void sizeHintMakesRoom();
    void tabsKeepClearOfWidget_data();
    void tabsKeepClearOfWidget();
    void secondCommandReplacesWidget();
    void widgetGoesWithCommand();
    void readerFindsTheSearchWidget_data();
    void readerFindsTheSearchWidget();

private:
    void checkPlacement() const;

    std::unique_ptr<VDocTabbarEx> m_bar;
    std::unique_ptr<BoxCommand> m_command;
};

void tst_VDocTabbarEx::init()
{
    // Sizes such as 26 and the 12 pixel margin are compared unscaled, so the factor has to be 1.
    setDpiScaleFactor(1.0);
    m_bar = std::make_unique<VDocTabbarEx>();
    // This tab counts as the first one, which is why loops that fill the bar up to a given number
    // start at 1.
    m_bar->addTab(QStringLiteral("Document 1"));
    m_command = std::make_unique<BoxCommand>();
}

void tst_VDocTabbarEx::cleanup()
{
    // The bar goes while its command is still alive; the opposite order is a case of its own,
    // tested in widgetGoesWithCommand.
    m_bar.reset();
    m_command.reset();
}

// A failing QVERIFY returns only from this function. The failure is recorded, but the calling test
// goes on with its next line.
void tst_VDocTabbarEx::checkPlacement() const
{
    const QWidget *box = m_bar->commandSearchWidget();
    QVERIFY(box);
    // QRect::right() is the last pixel inside, so in a bar 900 wide a flush box ends at 899, and
    // 887 to 899 is accepted.
    const QRect geometry = box->geometry();
    // Flush right, but for a small margin, and centred in height.
    QVERIFY2(geometry.right() < m_bar->width() && geometry.right() >= m_bar->width() - 1 - 12,
             qPrintable(QStringLiteral("right %1 in bar width %2").arg(geometry.right()).arg(m_bar->width())));
    // One pixel of slack covers integer halving: a box 26 high at y 7 in a bar 41 high has its
    // centre at 19, the bar at 20.
    QVERIFY(qAbs(geometry.center().y() - m_bar->rect().center().y()) <= 1);
}

void tst_VDocTabbarEx::placesWidgetAtRightEnd_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("wide") << 900 << 30;
    QTest::newRow("narrow") << 400 << 30;
    QTest::newRow("tall") << 600 << 41;
}

void tst_VDocTabbarEx::placesWidgetAtRightEnd()
{
    QFETCH(int, width);
    QFETCH(int, height);

    // None of the data rows uses this size, so the later resize is a real change.
    m_bar->resize(700, 28);
    m_bar->show();
    m_bar->setCommandSearch(m_command.get());
    QCOMPARE(m_command->created, 1);
    QCOMPARE(m_bar->commandSearch(), m_command.get());
    QCOMPARE(m_bar->commandSearchWidget()->parentWidget(), m_bar.get());
    // A child created under a parent that is already shown starts out hidden, so this proves that
    // the bar shows the box.
    QVERIFY(m_bar->commandSearchWidget()->isVisible());
    checkPlacement();

    // It follows the bar's size without being created again.
    m_bar->resize(width, height);
    // No event loop turn lies in between, so the box must have moved within the resize call.
    checkPlacement();
    QCOMPARE(m_command->created, 1);
}

void tst_VDocTabbarEx::staysAboveNewTabs()
{
    m_bar->resize(300, 28);
    m_bar->show();
    m_bar->setCommandSearch(m_command.get());
    // Something else puts a widget of its own into the bar; the next tab
    // change brings the box back on top.
    auto *foreign = new QWidget(m_bar.get());
    foreign->show();
    // Qt keeps child widgets in stacking order, with the topmost last, so the end of children()
    // tells what lies on top.
    QCOMPARE(m_bar->children().last(), foreign);
    // Enough tabs to run under the box.
    for (int i = 0; i < 6; ++i)
        m_bar->addTab(QStringLiteral("Another document %1").arg(i));
    QCOMPARE(m_bar->children().last(), m_bar->commandSearchWidget());
    checkPlacement();
}

void tst_VDocTabbarEx::sizeHintMakesRoom()
{
    // Taken before the command is set, as the baseline for the growth and for the exact return at
    // the end.
    const QSize plain = m_bar->sizeHint();
    m_bar->setCommandSearch(m_command.get());
    const QSize hint = m_bar->sizeHint();
    QVERIFY(hint.height() >= 26 + 2);
    QVERIFY(hint.height() >= plain.height());
    QVERIFY(hint.width() >= plain.width() + 166);
    // The minimum has to grow too, or a tight layout could make the bar lower than the box.
    QVERIFY(m_bar->minimumSizeHint().height() >= 26 + 2);

    m_bar->setCommandSearch(nullptr);
    QVERIFY(!m_bar->commandSearchWidget());
    QCOMPARE(m_bar->sizeHint(), plain);
}

void tst_VDocTabbarEx::tabsKeepClearOfWidget_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tabs");

    QTest::newRow("two tabs, narrow bar") << 380 << 2;
    QTest::newRow("four tabs") << 700 << 4;
    QTest::newRow("room for all") << 1200 << 3;
}

void tst_VDocTabbarEx::tabsKeepClearOfWidget()
{
    QFETCH(int, width);
    QFETCH(int, tabs);

    for (int i = 1; i < tabs; ++i)
        m_bar->addTab(QStringLiteral("A document with a long title %1").arg(i));
    m_bar->resize(width, 28);
    m_bar->show();
    m_bar->setCommandSearch(m_command.get());
    // Lets the pending show and layout events run before tab rectangles are read.
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    // A tab may touch the box but not overlap it: with the box starting at 530, a tab may end at
    // 529 at most.
    const int boxLeft = m_bar->commandSearchWidget()->geometry().left();
    for (int i = 0; i < m_bar->count(); ++i)
        QVERIFY2(m_bar->tabRect(i).right() < boxLeft,
                 qPrintable(QStringLiteral("tab %1 ends at %2, box starts at %3")
                                .arg(i).arg(m_bar->tabRect(i).right()).arg(boxLeft)));
}

void tst_VDocTabbarEx::secondCommandReplacesWidget()
{
    m_bar->setCommandSearch(m_command.get());
    // The QPointer turns null when the widget is deleted. It is checked without running posted
    // events, so a deferred deletion would fail here.
    QPointer<QWidget> first = m_bar->commandSearchWidget();
    BoxCommand second;
    m_bar->setCommandSearch(&second);
    QVERIFY(!first);
    QCOMPARE(m_bar->commandSearch(), &second);
    QVERIFY(m_bar->commandSearchWidget());
    QCOMPARE(second.created, 1);
    QCOMPARE(m_command->created, 1);

    // The first command going away no longer touches the bar.
    m_command.reset();
    QVERIFY(m_bar->commandSearchWidget());
    // The second command lives on this stack frame and dies before cleanup runs, so the bar lets
    // go of it first.
    m_bar->setCommandSearch(nullptr);
}

void tst_VDocTabbarEx::widgetGoesWithCommand()
{
    m_bar->setCommandSearch(m_command.get());
    QPointer<QWidget> box = m_bar->commandSearchWidget();
    // The command dies while the bar still uses it; the bar must drop both the widget and its
    // pointer to the command at once.
    m_command.reset();
    QVERIFY(!box);
    QVERIFY(!m_bar->commandSearch());
    QVERIFY(!m_bar->commandSearchWidget());
}

void tst_VDocTabbarEx::readerFindsTheSearchWidget_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("width");
    QTest::newRow("one tab") << 1 << 700;
    QTest::newRow("three tabs") << 3 << 900;
    QTest::newRow("tabs that scroll") << 12 << 500;
}

void tst_VDocTabbarEx::readerFindsTheSearchWidget()
{
    QFETCH(int, tabs);
    QFETCH(int, width);
    for (int i = 1; i < tabs; ++i)
        m_bar->addTab(QStringLiteral("Document %1").arg(i + 1));
    m_bar->resize(width, 30);
    m_bar->show();
    m_bar->setCommandSearch(m_command.get());
    QWidget *box = m_bar->commandSearchWidget();
    QVERIFY(box);

    // Qt caches one accessible interface per object, so interfaces can be compared by pointer from
    // here on.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_bar.get());
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    QAccessibleInterface *boxFace = QAccessible::queryAccessibleInterface(box);
    QVERIFY(boxFace);
    QCOMPARE(boxFace->parent(), bar);
    const int index = bar->indexOfChild(boxFace);
    QVERIFY2(index >= 0, "the bar does not list the search widget");
    QCOMPARE(bar->child(index), boxFace);
    // The tabs, two tool buttons and the box. With one tab that is 4 children: the tab at 0, the
    // buttons at 1 and 2, the box at 3.
    QCOMPARE(bar->childCount(), tabs + 3);

    // Every child comes back at its index; the tabs keep theirs first.
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *child = bar->child(i);
        QVERIFY(child);
        QCOMPARE(bar->indexOfChild(child), i);
        QCOMPARE(child->parent(), bar);
    }
    for (int i = 0; i < tabs; ++i) {
        QCOMPARE(bar->child(i)->role(), QAccessible::PageTab);
        QCOMPARE(bar->child(i)->text(QAccessible::Name), m_bar->tabText(i));
    }
    // The first tab added to an empty QTabBar becomes current, and nothing has selected another
    // since.
    QCOMPARE(bar->child(0)->state().selected, true);
    bar->child(tabs - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_bar->currentIndex(), tabs - 1);
    for (int i = 0; i < 2; ++i)
        QVERIFY(qobject_cast<QToolButton *>(bar->child(tabs + i)->object()));

    // Probing the screen where the widget lies finds it, above any tab.
    const QPoint centre = box->mapToGlobal(box->rect().center());
    QCOMPARE(bar->childAt(centre.x(), centre.y()), boxFace);
    // Where the box covers the centre of the first tab, the box is the right answer, so the tab is
    // probed only when it lies free.
    const QRect firstTab = m_bar->tabRect(0);
    const QPoint onTab = m_bar->mapToGlobal(firstTab.center());
    if (!box->geometry().contains(firstTab.center()))
        QCOMPARE(bar->childAt(onTab.x(), onTab.y()), bar->child(0));

    // Gone with its command.
    m_command.reset();
    QCOMPARE(bar->childCount(), tabs + 2);
}

TELLBOX_TEST_MAIN(tst_VDocTabbarEx)

#include "tst_vdoctabbarex.moc"
