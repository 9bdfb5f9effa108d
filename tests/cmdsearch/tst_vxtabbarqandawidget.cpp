/*
 * Drives the search box by mouse, keys, focus and direct calls, and checks its state, the
 * statistics it writes and the popup a search opens. A typical case brings the box to a start
 * state with reach(), does one thing with act(), then compares m_state, the report codes added
 * since a mark, and m_popups. A popup blocks in exec(), so a 10 ms timer runs watchPopups() inside
 * that loop to note the popup and hide it. showCmdsContent() stops this timer and looks for
 * itself. init() gives each row a new window and an empty log.
 */
#include "statisticslog.h"
#include "testmain.h"

#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxtabbarmorehelpcommand.h"
#include "cmdsearch/vxtabbarnomatchwidget.h"
#include "cmdsearch/vxtabbarqandalineedit.h"
#include "cmdsearch/vxtabbarqandawidget.h"
#include "resources/bundledata.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdpiscale.h>
#include <vcore/vinfocollector.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vpopupwidgetex.h>
#include <vcore/vtooltip.h>
#include <vcore/vtriggercommand.h>

#include <QFile>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// What the test saw of one popup while it was open.
struct PopupVisit
{
    // Kept as a string, because the content may be deleted before the test compares it.
    QString contentClass;
    // The state during exec(). Once the popup is gone the focus may return to the line edit and
    // change it, so stateTransitions() compares this copy.
    int boxState = -1;
    // How many searches were already reported when the popup was seen; oneSearchAfterTyping() uses
    // it to show that the report is written before the popup opens.
    int searchReportsBefore = 0;
};

} // namespace

class tst_VxTabbarQAndAWidget : public QObject
{
    Q_OBJECT

public:
    // Start states for reach(). IdleAfterEditing differs from FreshIdle in that the line edit
    // already exists, which FocusLineEdit needs.
    enum Setup { FreshIdle, IdleAfterEditing, ShowingKeyword, EditingText };
    enum Action {
        ClickText,
        ClickBulb,
        PressText,
        FocusLineEdit,
        PressEnter,
        ClickSearchButton,
        DelayTimeout,
        FocusElsewhere,
        RunSearch,
        EnterThenClickText,
    };
    // Registers the enums with the meta-type system, so that they can be column types in
    // addColumn() and QFETCH.
    Q_ENUM(Setup)
    Q_ENUM(Action)

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void invokableByName();
    void stateTransitions_data();
    void stateTransitions();
    void editRestartsDelay_data();
    void editRestartsDelay();
    void oneSearchAfterTyping();
    void noDelayedSearchLeft_data();
    void noDelayedSearchLeft();
    void searchReport_data();
    void searchReport();
    void openingReportedOnPress_data();
    void openingReportedOnPress();
    void searchButtonPressSurvivesFocusLoss_data();
    void searchButtonPressSurvivesFocusLoss();
    void editingAgainSelectsPreviousKeyword();
    void blankEditKeepsKeyword();
    void angleAfterTicks_data();
    void angleAfterTicks();
    void showCmdsContent_data();
    void showCmdsContent();
    void helpRunReported();
    void toolTip();
    void paintsThemeColours_data();
    void paintsThemeColours();

private:
    void reach(Setup setup, const QString &text);
    void act(Action action);
    // Both points are asked of the box at the moment of use, so the clicks follow its layout
    // instead of fixed pixels.
    QPoint textPoint() const { return m_box->textRect().center(); }
    QPoint searchButtonPoint() const { return m_box->searchButtonRect().center(); }

    static QList<QJsonObject> logLines() { return StatisticsLog::lines(); }
    static QList<QStringList> records() { return StatisticsLog::records(); }
    QStringList codesSince(int mark) const;
    int searchReports() const;

    void watchPopups();
    void backToWindow();

    VxCommandSearchShared m_searchShared;
    QTemporaryDir m_logDir;
    std::unique_ptr<QWidget> m_window;
    // Owned by the window. It turns null with it, which watchPopups() checks before touching the
    // box.
    QPointer<VxTabbarQAndAWidget> m_box;
    QLineEdit *m_other = nullptr;
    QTimer m_popupWatcher;
    QList<PopupVisit> m_popups;
};

// The log file is named once for the whole run; init() deletes it between rows instead of choosing
// a new name.
void tst_VxTabbarQAndAWidget::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    VInfoCollector::setLogFile(m_logDir.filePath(QStringLiteral("stats.log")));
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    // A search opens a popup whose exec() blocks; close each one as soon as
    // it shows, noting what it held.
    m_popupWatcher.setInterval(10);
    connect(&m_popupWatcher, &QTimer::timeout, this, &tst_VxTabbarQAndAWidget::watchPopups);
}

void tst_VxTabbarQAndAWidget::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VxTabbarQAndAWidget::init()
{
    setDpiScaleFactor(1.0);
    // Record counts start at zero in each row, so searchReports() can count from the beginning of
    // the log.
    QFile::remove(VInfoCollector::logFile());
    m_popups.clear();

    m_window.reset(new QWidget);
    m_window->resize(300, 100);
    m_box = new VxTabbarQAndAWidget(m_window.get());
    m_box->move(0, 0);
    m_other = new QLineEdit(m_window.get());
    m_other->move(0, 60);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Started last, once the window is active, so the watcher doesn't run while the box is being
    // set up.
    m_popupWatcher.start();
}

// The watcher stops before the box goes. Deferred deletions are normally carried out by an event
// loop, and none is running here, so they are sent by hand; otherwise objects of this row could
// live on into the next.
void tst_VxTabbarQAndAWidget::cleanup()
{
    m_popupWatcher.stop();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_VxTabbarQAndAWidget::backToWindow()
{
    // The offscreen platform activates every popup and gives nothing back
    // when it goes, in its own time; a desktop's window manager hands the
    // activation back to the box's window. Asked through the platform, so
    // that it comes after whatever the popup's going still has queued.
    m_window->activateWindow();
    // Only widgets in the active window get focus events. Without this wait, a following
    // m_other->setFocus() would not make the box see the focus leave.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Runs from the timer, usually nested inside the exec() of the popup it finds. Hiding the popup
// ends that exec() and lets the blocked search return to the box.
void tst_VxTabbarQAndAWidget::watchPopups()
{
    if (!m_box)
        return;
    const QList<VPopupWidget *> popups = m_box->findChildren<VPopupWidget *>();
    for (VPopupWidget *popup : popups) {
        // A popup hidden on an earlier tick can still be a child of the box until it is deleted;
        // without this test it would be counted twice.
        if (!popup->isVisible())
            continue;
        PopupVisit visit;
        QWidget *content = popup->contentWidget();
        visit.contentClass = content ? QString::fromLatin1(content->metaObject()->className()) : QString();
        visit.boxState = m_box->m_state;
        visit.searchReportsBefore = searchReports();
        // Stored before hide(), so the visit is complete whatever closing the popup sets off.
        m_popups.append(visit);
        popup->hide();
    }
}

// Picks the p4 value out of each record from index mark on. The fields "pnum=6", "p4=2",
// "p5=table" give "2", as mid(3) cuts off "p4=". A typed keyword can't be mistaken for a code,
// because its field starts with "p5=".
QStringList tst_VxTabbarQAndAWidget::codesSince(int mark) const
{
    QStringList codes;
    const QList<QStringList> all = records();
    for (int i = mark; i < all.size(); ++i) {
        for (const QString &field : all.at(i)) {
            if (field.startsWith(QLatin1String("p4=")))
                codes.append(field.mid(3));
        }
    }
    return codes;
}

// Code 2 is what a search with a keyword writes; openings write 1 and a run of the help command
// writes 4.
int tst_VxTabbarQAndAWidget::searchReports() const
{
    return codesSince(0).count(QStringLiteral("2"));
}

// Uses real clicks and key events, so the box passes through its own transitions instead of having
// m_state set. These steps write reports as well, which is why callers take their mark afterwards.
void tst_VxTabbarQAndAWidget::reach(Setup setup, const QString &text)
{
    switch (setup) {
    case FreshIdle:
        break;
    case IdleAfterEditing:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        // Nothing was typed, so losing the focus takes the box back to idle.
        m_other->setFocus();
        break;
    case ShowingKeyword:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        QTest::keyClicks(m_box->m_lineEdit, text);
        // With text in the line edit the same loss of focus leaves the box showing the keyword.
        m_other->setFocus();
        break;
    case EditingText:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        QTest::keyClicks(m_box->m_lineEdit, text);
        break;
    }
    // Only the action under test may start a search.
    m_box->m_delaySearchTimer.stop();
}

// Performs one step and, except for RunSearch, returns without waiting, so a caller can still see
// the searching state. The steps that use m_lineEdit need a setup that has opened the editor
// before.
void tst_VxTabbarQAndAWidget::act(Action action)
{
    switch (action) {
    case ClickText:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        break;
    case ClickBulb:
        // Eight pixels from the left edge falls on the bulb, outside the text area, and must not
        // open the editor.
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, QPoint(8, m_box->contentRect().center().y()));
        break;
    case PressText:
        // Leaves the button down: a box that shows a keyword must start editing on the press
        // alone.
        QTest::mousePress(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        break;
    case FocusLineEdit:
        m_box->m_lineEdit->setFocus(Qt::OtherFocusReason);
        break;
    case PressEnter:
        QTest::keyClick(m_box->m_lineEdit, Qt::Key_Return);
        break;
    case ClickSearchButton:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, searchButtonPoint());
        break;
    case DelayTimeout:
        // What the delay timer's timeout runs; the wiring of the timer is
        // oneSearchAfterTyping()'s business.
        m_box->onDelaySearchTimeout();
        break;
    case FocusElsewhere:
        m_other->setFocus();
        break;
    case RunSearch:
        QTest::keyClick(m_box->m_lineEdit, Qt::Key_Return);
        // Spins the event loop, so the search started by Enter can run. With a keyword this
        // includes the popup, which the watcher has to close before the wait can end.
        QTRY_VERIFY(m_box->m_state != VxTabbarQAndAWidget::Searching);
        break;
    case EnterThenClickText:
        QTest::keyClick(m_box->m_lineEdit, Qt::Key_Return);
        // The click arrives while the box is still searching, and must not bring it back to
        // editing.
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
        break;
    }
}

// Sizes are cut, not rounded: 166 * 1.25 = 207.5 gives 207, and 26 * 1.25 = 32.5 gives 32. The
// help icon doesn't scale along: it is 16 pixels at factor 1.0 and 32 at both larger factors, not
// 20 or 24.
void tst_VxTabbarQAndAWidget::construction_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("helpIconSize");

    QTest::newRow("base density") << 1.0 << QSize(166, 26) << QSize(16, 16);
    QTest::newRow("1.5") << 1.5 << QSize(249, 39) << QSize(32, 32);
    QTest::newRow("1.25, truncated") << 1.25 << QSize(207, 32) << QSize(32, 32);
}

void tst_VxTabbarQAndAWidget::construction()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QSize, helpIconSize);

    setDpiScaleFactor(scale);
    VxTabbarQAndAWidget box;
    // Put back before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the factor behind. The box must keep the size it took when it was built.
    setDpiScaleFactor(1.0);

    QCOMPARE(box.size(), size);
    // Equal minimum and maximum make the size fixed, so a layout can't stretch the box.
    QCOMPARE(box.minimumSize(), size);
    QCOMPARE(box.maximumSize(), size);
    QCOMPARE(box.m_state, int(VxTabbarQAndAWidget::Idle));
    QCOMPARE(box.property("qtspyName").toString(), QStringLiteral("VxTabbarQAndAWidget"));
    QCOMPARE(box.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(box.hasMouseTracking());

    QVERIFY(box.m_delaySearchTimer.isSingleShot());
    // The wait in milliseconds between the last edit and the search it starts;
    // oneSearchAfterTyping() depends on it being much longer than its pause between keys.
    QCOMPARE(box.m_delaySearchTimer.interval(), 1000);
    QVERIFY(!box.m_animationTimer.isSingleShot());
    QCOMPARE(box.m_animationTimer.interval(), 100);

    QVERIFY(box.m_moreHelp);
    QCOMPARE(box.m_moreHelp->host(), &box);
    QCOMPARE(box.m_moreHelp->parent(), &box);
    // value(0) returns an invalid size for an icon without pixmaps, so a missing picture shows up
    // as a failed comparison.
    QCOMPARE(box.m_moreHelp->icon().availableSizes().value(0), helpIconSize);
    QVERIFY(box.m_collector);
    // The line edit is made when editing first starts, so code that reaches for it earlier must
    // expect null.
    QVERIFY(!box.m_lineEdit);
}

// Fixes the names, the signatures and also the order of the methods the box adds itself;
// methodOffset() skips the inherited ones. A new signal or slot in the class has to be added to
// this list.
void tst_VxTabbarQAndAWidget::invokableByName()
{
    const QMetaObject *meta = &VxTabbarQAndAWidget::staticMetaObject;
    QStringList ownMethods;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        ownMethods.append(QString::fromLatin1(meta->method(i).methodSignature()));
    QCOMPARE(ownMethods, (QStringList{"searchDone()", "onSearchClicked()", "doSearch()", "onSearchDone()",
                                      "onDelaySearchTimeout()", "onAnimationTimeout()", "onTextChanged(QString)",
                                      "onLineEditFocusIn()", "onLineEditFocusOut()", "onMoreHelpTriggered(QString)",
                                      "showCmds(QList<VCommand*>)"}));
    // Normalizing drops the const and the reference, which gives showCmds(QList<VCommand*>), the
    // form indexOfSlot() looks up. Counting from searchDone() at 0, it is number 10.
    const QByteArray showCmds = QMetaObject::normalizedSignature("showCmds(const QList<VCommand*>&)");
    QCOMPARE(meta->indexOfSlot(showCmds.constData()), meta->methodOffset() + 10);
    // An argument type must be registered by name before a queued call can carry it.
    QVERIFY(QMetaType::type("QList<VCommand*>") != QMetaType::UnknownType);
}

// The reports column lists p4 codes: 1 for an opening by mouse, 2 for a search with a keyword.
// Focus set by code opens the editor just the same but reports nothing.
void tst_VxTabbarQAndAWidget::stateTransitions_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<int>("popups");

    const QStringList none;
    // Copied into int because the state column and m_state are int, and QCOMPARE wants the same
    // type on both sides.
    const int idle = VxTabbarQAndAWidget::Idle;
    const int editing = VxTabbarQAndAWidget::Editing;
    const int searching = VxTabbarQAndAWidget::Searching;
    const int showKeyword = VxTabbarQAndAWidget::ShowKeyword;

    QTest::newRow("idle, click in the text area") << FreshIdle << QString() << ClickText << editing << QStringList{"1"} << 0;
    QTest::newRow("idle, click on the bulb") << FreshIdle << QString() << ClickBulb << idle << none << 0;
    QTest::newRow("idle, line edit focused") << IdleAfterEditing << QString() << FocusLineEdit << editing << none << 0;
    QTest::newRow("keyword, press in the text area") << ShowingKeyword << "abc" << PressText << editing << QStringList{"1"} << 0;
    QTest::newRow("keyword, line edit focused") << ShowingKeyword << "abc" << FocusLineEdit << editing << none << 0;
    QTest::newRow("editing, Enter") << EditingText << "abc" << PressEnter << searching << none << 0;
    QTest::newRow("editing, search button") << EditingText << "abc" << ClickSearchButton << searching << none << 0;
    QTest::newRow("editing, delay over") << EditingText << "abc" << DelayTimeout << searching << none << 0;
    // The delay looks at the text before trimming, so blanks do start a search. An empty text, in
    // the next row, leaves the box in editing.
    QTest::newRow("editing, delay over, blanks") << EditingText << "   " << DelayTimeout << searching << none << 0;
    QTest::newRow("editing, delay over, no text") << EditingText << QString() << DelayTimeout << editing << none << 0;
    QTest::newRow("editing, focus lost with text") << EditingText << "abc" << FocusElsewhere << showKeyword << none << 0;
    QTest::newRow("editing, focus lost with blanks") << EditingText << "   " << FocusElsewhere << idle << none << 0;
    // Unlike the delay, Enter starts a search even without text. That search ends in idle, with no
    // report and no popup, and a blank keyword ends the same way.
    QTest::newRow("searching, empty keyword") << EditingText << QString() << RunSearch << idle << none << 0;
    QTest::newRow("searching, blank keyword") << EditingText << "  " << RunSearch << idle << none << 0;
    // The one row that gets as far as a popup, so the one that expects code 2.
    QTest::newRow("searching, keyword") << EditingText << "abc" << RunSearch << showKeyword << QStringList{"2"} << 1;
    QTest::newRow("searching, click ignored") << EditingText << "abc" << EnterThenClickText << searching << none << 0;
}

// Compares three results of one action: the state, the codes written and the number of popups.
void tst_VxTabbarQAndAWidget::stateTransitions()
{
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(Action, action);
    QFETCH(int, state);
    QFETCH(QStringList, reports);
    QFETCH(int, popups);

    reach(setup, text);
    // Taken after reach(), whose click has usually written an opening record of its own.
    const int mark = records().size();
    act(action);

    if (popups > 0) {
        // The box already showed the keyword when the popup opened.
        QTRY_COMPARE(m_popups.size(), popups);
        QCOMPARE(m_popups.first().boxState, state);
    } else {
        QCOMPARE(m_box->m_state, state);
    }
    QCOMPARE(codesSince(mark), reports);
    // One more turn of the event loop gives an unexpected popup the chance to appear. Rows that
    // end in searching skip it, since their search is still to come and could rightly open one.
    if (state != VxTabbarQAndAWidget::Searching) {
        QCoreApplication::processEvents();
        QCOMPARE(m_popups.size(), popups);
    }
}

void tst_VxTabbarQAndAWidget::editRestartsDelay_data()
{
    QTest::addColumn<bool>("inputMethod");

    QTest::newRow("key") << false;
    QTest::newRow("input method composition") << true;
}

// Both ways of entering text must start the wait again and leave the box editing; reach() stopped
// the timer, so an active one can only come from the edit below.
void tst_VxTabbarQAndAWidget::editRestartsDelay()
{
    QFETCH(bool, inputMethod);

    reach(EditingText, QStringLiteral("ab"));
    QVERIFY(!m_box->m_delaySearchTimer.isActive());

    VxTabbarQAndALineEdit *edit = m_box->m_lineEdit;
    if (inputMethod) {
        // A composition changes neither the line edit's text nor sends a key press, so the box has
        // to notice the input method event itself.
        QInputMethodEvent composing(QStringLiteral("c"), QList<QInputMethodEvent::Attribute>());
        QCoreApplication::sendEvent(edit, &composing);
        QVERIFY(m_box->m_delaySearchTimer.isActive());
        // Stopped again, so that the check at the end proves the commit restarts the wait too.
        m_box->m_delaySearchTimer.stop();
        // The filter passes the event on: committed text arrives.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("c"));
        QCoreApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    } else {
        QTest::keyClick(edit, Qt::Key_C);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }
    QVERIFY(m_box->m_delaySearchTimer.isActive());
    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::Editing));
}

// Checks the real timer from typing to popup, where act(DelayTimeout) only calls its slot.
void tst_VxTabbarQAndAWidget::oneSearchAfterTyping()
{
    QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
    // Five keys 20 ms apart take about 100 ms, far less than the wait of 1000 ms. Each key starts
    // the wait again, so the word leads to one search and not five.
    QTest::keyClicks(m_box->m_lineEdit, QStringLiteral("table"), Qt::NoModifier, 20);
    QCOMPARE(searchReports(), 0);

    QTRY_COMPARE(m_popups.size(), 1);
    // The report is already in the log when the popup shows, so it doesn't depend on how the popup
    // is closed.
    QCOMPARE(m_popups.first().searchReportsBefore, 1);
    QCOMPARE(m_box->m_keyword, QStringLiteral("table"));
    QVERIFY(!m_box->m_delaySearchTimer.isActive());
    QCOMPARE(searchReports(), 1);
    QCOMPARE(records().last(), (QStringList{"dm=/zefro/client/app", "action=cmdsearch", "pnum=6", "p4=2", "p5=table"}));
}

// Two ways a delayed search could be left behind: an explicit search while the wait still runs,
// and the trimming on focus, which changes the text without the user typing.
void tst_VxTabbarQAndAWidget::noDelayedSearchLeft_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("state");

    const int editing = VxTabbarQAndAWidget::Editing;
    const int searching = VxTabbarQAndAWidget::Searching;
    QTest::newRow("Enter right after the last key") << EditingText << PressEnter << searching;
    QTest::newRow("search button right after the last key") << EditingText << ClickSearchButton << searching;
    QTest::newRow("keyword, line edit focused, blanks trimmed") << ShowingKeyword << FocusLineEdit << editing;
    QTest::newRow("keyword, press in the text area, blanks trimmed") << ShowingKeyword << PressText << editing;
}

// An active timer here would later run a search nobody asked for, a second one after Enter or one
// right after the editor was opened.
void tst_VxTabbarQAndAWidget::noDelayedSearchLeft()
{
    QFETCH(Setup, setup);
    QFETCH(Action, action);
    QFETCH(int, state);

    // The outer blanks are there for the focus rows: going back to editing cuts them, so the text
    // really changes while the timer must stay off.
    reach(setup, QStringLiteral("  table  "));
    if (setup == EditingText) {
        // The last key has just restarted the wait.
        QTest::keyClick(m_box->m_lineEdit, Qt::Key_Space);
        QVERIFY(m_box->m_delaySearchTimer.isActive());
    }
    act(action);

    QCOMPARE(m_box->m_state, state);
    QVERIFY(!m_box->m_delaySearchTimer.isActive());
    if (state == VxTabbarQAndAWidget::Editing)
        QCOMPARE(m_box->m_lineEdit->text(), QStringLiteral("table"));
}

// Outer blanks go and inner ones stay. The other rows hold characters with a meaning elsewhere:
// "=" and "&" separate fields in many formats, and "%1" is a place marker for QString::arg(). They
// must arrive in the log as typed.
void tst_VxTabbarQAndAWidget::searchReport_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keyword");

    QTest::newRow("plain") << "table" << "table";
    QTest::newRow("blanks around") << "  table  " << "table";
    QTest::newRow("inner blank kept") << " page break " << "page break";
    QTest::newRow("= and & unchanged") << "a=b&c" << "a=b&c";
    QTest::newRow("placeholder-like text") << "%1 %2" << "%1 %2";
}

void tst_VxTabbarQAndAWidget::searchReport()
{
    QFETCH(QString, typed);
    QFETCH(QString, keyword);

    reach(EditingText, typed);
    act(RunSearch);

    QCOMPARE(m_box->m_keyword, keyword);
    // The report precedes the popup, but the row waits for the popup so that the search is
    // finished before the log is read.
    QTRY_COMPARE(m_popups.size(), 1);
    backToWindow();
    const QList<QJsonObject> lines = logLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last().value(QStringLiteral("version")).toString(), QStringLiteral("D1S1E1"));
    QCOMPARE(records().last(), (QStringList{"dm=/zefro/client/app", "action=cmdsearch", "pnum=6", "p4=2", "p5=" + keyword}));
}

// The numbers are records counted after the press and after the release. An idle box reports on
// release, 0 then 1; one showing a keyword reports on the press, and the release must not add a
// second, 1 then 1.
void tst_VxTabbarQAndAWidget::openingReportedOnPress_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("afterPress");
    QTest::addColumn<int>("afterRelease");

    QTest::newRow("idle: on release") << FreshIdle << 0 << 1;
    QTest::newRow("showing a keyword: on press") << ShowingKeyword << 1 << 1;
}

void tst_VxTabbarQAndAWidget::openingReportedOnPress()
{
    QFETCH(Setup, setup);
    QFETCH(int, afterPress);
    QFETCH(int, afterRelease);

    reach(setup, QStringLiteral("abc"));
    const int mark = records().size();

    QTest::mousePress(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
    QCOMPARE(codesSince(mark).size(), afterPress);
    QTest::mouseRelease(m_box, Qt::LeftButton, Qt::NoModifier, textPoint());
    QCOMPARE(codesSince(mark).size(), afterRelease);

    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::Editing));
    // An opening carries no keyword: the p5 field is absent and pnum is 5, where a search has 6.
    QCOMPARE(records().last(), (QStringList{"dm=/zefro/client/app", "action=cmdsearch", "pnum=5", "p4=1"}));
    QCOMPARE(logLines().last().value(QStringLiteral("version")).toString(), QStringLiteral("D1S1E1"));
}

void tst_VxTabbarQAndAWidget::searchButtonPressSurvivesFocusLoss_data()
{
    QTest::addColumn<bool>("releaseOnButton");
    QTest::addColumn<int>("state");

    QTest::newRow("released on the button") << true << int(VxTabbarQAndAWidget::Searching);
    QTest::newRow("moved off, released") << false << int(VxTabbarQAndAWidget::Editing);
}

// While the search button is held down, losing the focus must not end editing. With "abc" typed
// the box would otherwise go to showing the keyword, and the release could no longer start the
// search.
void tst_VxTabbarQAndAWidget::searchButtonPressSurvivesFocusLoss()
{
    QFETCH(bool, releaseOnButton);
    QFETCH(int, state);

    reach(EditingText, QStringLiteral("abc"));
    QTest::mousePress(m_box, Qt::LeftButton, Qt::NoModifier, searchButtonPoint());
    QVERIFY(m_box->m_searchIconPressed);

    m_other->setFocus();
    QVERIFY(!m_box->m_lineEdit->hasFocus());
    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::Editing));

    const QPoint releaseAt = releaseOnButton ? searchButtonPoint() : textPoint();
    QTest::mouseMove(m_box, releaseAt);
    QTest::mouseRelease(m_box, Qt::LeftButton, Qt::NoModifier, releaseAt);
    QVERIFY(!m_box->m_searchIconPressed);
    QCOMPARE(m_box->m_state, state);
    // Released elsewhere, the press counts for nothing. Events are processed first, so a search
    // that had been queued would show in the reports or in the state.
    if (!releaseOnButton) {
        QCoreApplication::processEvents();
        QCOMPARE(searchReports(), 0);
        QCOMPARE(m_box->m_state, state);
    }
}

// Covers the way back into editing after a search: the same line edit is moved into place again,
// with the trimmed keyword selected so that typing replaces it.
void tst_VxTabbarQAndAWidget::editingAgainSelectsPreviousKeyword()
{
    reach(EditingText, QStringLiteral(" abc "));
    act(RunSearch);
    QTRY_COMPARE(m_popups.size(), 1);
    // The loss of focus below is noticed only in an active window, and the popup took the
    // activation.
    backToWindow();

    // Parked out of the box, not hidden: it keeps its text.
    VxTabbarQAndALineEdit *edit = m_box->m_lineEdit;
    m_other->setFocus();
    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::ShowKeyword));
    QCOMPARE(edit->pos(), m_box->rect().bottomRight());
    QVERIFY(edit->isVisible());

    act(ClickText);
    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::Editing));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->geometry(), m_box->editRect());
    QCOMPARE(edit->font().family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(edit->font().pointSize(), 9);
    QVERIFY(!edit->hasFrame());
    QVERIFY(!edit->isReadOnly());
    QVERIFY(!edit->acceptDrops());
    // A base colour with no opacity lets the background painted by the box show through the line
    // edit.
    QCOMPARE(edit->palette().brush(QPalette::Base).color().alpha(), 0);
}

void tst_VxTabbarQAndAWidget::blankEditKeepsKeyword()
{
    reach(EditingText, QStringLiteral("abc"));
    act(RunSearch);
    QTRY_COMPARE(m_popups.size(), 1);
    backToWindow();
    m_other->setFocus();

    act(ClickText);
    // The old keyword is selected when editing starts, so the first blank replaces it and only
    // blanks remain.
    QTest::keyClicks(m_box->m_lineEdit, QStringLiteral("   "));
    m_other->setFocus();
    QCOMPARE(m_box->m_state, int(VxTabbarQAndAWidget::Idle));
    // Idle because nothing usable was typed, yet the keyword of the last search is kept.
    QCOMPARE(m_box->m_keyword, QStringLiteral("abc"));
}

// The angle grows by 10 per tick and 360 is a value of its own: tick 36 reaches it, and only tick
// 37 goes back to 0. A cycle is therefore 37 ticks, and 74 ticks are two of them.
void tst_VxTabbarQAndAWidget::angleAfterTicks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("angle");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 10;
    QTest::newRow("35") << 35 << 350;
    QTest::newRow("36 reaches 360") << 36 << 360;
    QTest::newRow("37 back at 0") << 37 << 0;
    QTest::newRow("38") << 38 << 10;
    QTest::newRow("two turns") << 74 << 0;
}

void tst_VxTabbarQAndAWidget::angleAfterTicks()
{
    QFETCH(int, ticks);
    QFETCH(int, angle);

    // Calls the slot directly, so the row doesn't wait for the 100 ms timer.
    for (int i = 0; i < ticks; ++i)
        m_box->onAnimationTimeout();
    QCOMPARE(m_box->m_angle, angle);
}

// The help command is taken out of what the menu lists: "a", "help", "b" leaves "a", "b". If it
// was the only hit, nothing is left and the no-match panel appears.
void tst_VxTabbarQAndAWidget::showCmdsContent_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("nothing found") << QStringList() << QStringList();
    QTest::newRow("only the help command") << QStringList{"help"} << QStringList();
    QTest::newRow("help command in the middle") << QStringList{"a", "help", "b"} << QStringList{"a", "b"};
}

// showCmds() blocks in exec(), so a zero timer set up beforehand does the looking from inside that
// loop. It copies what it needs into locals and hides the popup, after which the call returns and
// the checks begin.
void tst_VxTabbarQAndAWidget::showCmdsContent()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, listed);

    VTriggerCommand a(m_box, nullptr);
    a.setText(QStringLiteral("a"));
    VTriggerCommand b(m_box, nullptr);
    b.setText(QStringLiteral("b"));
    QList<VCommand *> cmds;
    for (const QString &name : found)
        cmds.append(name == QLatin1String("help") ? static_cast<VCommand *>(m_box->m_moreHelp.data())
                                                   : name == QLatin1String("a") ? &a : &b);
    m_box->m_keyword = QStringLiteral("kw");

    // Look into the popup while exec() runs, then close it.
    m_popupWatcher.stop();
    QPointer<VPopupWidget> seen;
    QString contentClass;
    QStringList entries;
    QString menuKeyword;
    bool listOwnedByContent = false;
    QPoint pos;
    QTimer::singleShot(0, this, [&] {
        const QList<VPopupWidget *> popups = m_box->findChildren<VPopupWidget *>();
        if (popups.size() != 1) {
            // With any other number of popups all are hidden, as exec() would otherwise not
            // return. The pointer seen stays null, and the check after the call fails.
            for (VPopupWidget *popup : popups)
                popup->hide();
            return;
        }
        seen = popups.first();
        pos = seen->pos();
        QWidget *content = seen->contentWidget();
        if (content) {
            contentClass = QString::fromLatin1(content->metaObject()->className());
            menuKeyword = content->property("searchkeyword").toString();
            // Looks at direct children only, so finding the list also proves that the content owns
            // it and takes it along when it is deleted.
            VListCommand *list = content->findChild<VListCommand *>(QString(), Qt::FindDirectChildrenOnly);
            listOwnedByContent = list != nullptr;
            for (int i = 0; list && i < list->count(); ++i)
                entries.append(list->subCommand(i)->text());
        }
        seen->hide();
    });
    // The call by name depends on the slot's exact signature, which invokableByName() fixes. In
    // the same thread it runs at once and returns when the popup has closed.
    QVERIFY(QMetaObject::invokeMethod(m_box, "showCmds", Q_ARG(QList<VCommand *>, cmds)));

    // Hiding must not delete the popup on the spot, since its parent and type are still read
    // below.
    QVERIFY(seen);
    QCOMPARE(seen->parentWidget(), m_box.data());
    QCOMPARE(seen->popupType(), 4);
    // Where a popup opened at the box's bottom-left corner lands once this
    // platform has added its frame offset.
    VPopupWidgetEx reference(m_box, 4, Qt::Popup);
    QWidget *referenceContent = new QWidget(&reference);
    referenceContent->setFixedSize(150, 44);
    reference.setContentWidget(referenceContent);
    reference.popup(m_box, VPopupWidget::getWidgetGlobalBottomLeftPos(m_box));
    QTRY_COMPARE(reference.pos(), pos);
    reference.hide();
    QVERIFY(listOwnedByContent);
    QCOMPARE(entries, listed);
    if (listed.isEmpty()) {
        QCOMPARE(contentClass, QStringLiteral("VxTabbarNoMatchWidget"));
        // Hiding the panel frees its popup on the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!seen);
    } else {
        QVERIFY(contentClass.startsWith(QLatin1String("VMenuWidget")));
        QCOMPARE(menuKeyword, QStringLiteral("kw"));
        // The menu's popup is deleted by the test, ahead of a and b, the local commands its list
        // refers to.
        delete seen.data();
    }
}

// Triggers the command without any search, so the log must hold this one record, with code 4 and
// the keyword the command was given.
void tst_VxTabbarQAndAWidget::helpRunReported()
{
    m_box->m_moreHelp->setKeyword(QStringLiteral("page break"));
    m_box->m_moreHelp->trigger();

    QCOMPARE(records(), (QList<QStringList>{{"dm=/zefro/client/app", "action=cmdsearch", "pnum=6", "p4=4", "p5=page break"}}));
}

void tst_VxTabbarQAndAWidget::toolTip()
{
    // Clears whatever an earlier row left, so the texts below can only come from this event.
    VToolTip::hideText();
    // Sent straight to the box, which avoids the wait a hovering pointer would need.
    QHelpEvent help(QEvent::ToolTip, textPoint(), m_box->mapToGlobal(textPoint()));
    QVERIFY(QCoreApplication::sendEvent(m_box, &help));
    QCOMPARE(VToolTip::lastTitle(), QStringLiteral("Find Commands"));
    QCOMPARE(VToolTip::lastText(), QStringLiteral("Enter a feature name to find relative commands."));
}

// Mode 1 means dark only together with generation 2016 here. With 2013 the same mode must still
// give the light keyword fill, 237.
void tst_VxTabbarQAndAWidget::paintsThemeColours_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("colorMode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");

    const int editing = VxTabbarQAndAWidget::Editing;
    const int showKeyword = VxTabbarQAndAWidget::ShowKeyword;
    QTest::newRow("light, editing") << 2016 << 0 << editing << QColor(219, 219, 219);
    QTest::newRow("light, keyword") << 2016 << 0 << showKeyword << QColor(237, 237, 237);
    QTest::newRow("dark, editing") << 2016 << 1 << editing << QColor(64, 65, 66);
    QTest::newRow("dark, keyword") << 2016 << 1 << showKeyword << QColor(77, 78, 79);
    QTest::newRow("dark mode of an older theme") << 2013 << 1 << showKeyword << QColor(237, 237, 237);
}

// Changes the application's theme just long enough for the box to take it over, then paints and
// samples one pixel.
void tst_VxTabbarQAndAWidget::paintsThemeColours()
{
    QFETCH(int, generation);
    QFETCH(int, colorMode);
    QFETCH(int, state);
    QFETCH(QColor, fill);

    VAppTheme *theme = VApplication::instance()->theme();
    const VThemeInfo saved = theme->themeInfo();
    VThemeInfo info = saved;
    info.generation = generation;
    info.colorMode = colorMode;
    theme->setThemeInfo(info);
    QEvent themeChange(static_cast<QEvent::Type>(VApplication::ThemeChangeEvent));
    QCoreApplication::sendEvent(m_box, &themeChange);
    // Restored before the first comparison, so a failure can't leave the theme to other rows. The
    // checks that follow thus also show that the box keeps its own copy, taken when the event
    // arrived.
    theme->setThemeInfo(saved);

    QCOMPARE(m_box->m_themeInfo.field(0), generation);
    QCOMPARE(m_box->m_themeInfo.field(2), colorMode);
    // Set directly, so the fill is tested without a line edit or a search.
    m_box->m_state = state;
    // Right of the search button and inside the 160-pixel box.
    const QImage image = m_box->grab().toImage();
    QCOMPARE(image.pixelColor(157, 2), fill);
}

TELLBOX_TEST_MAIN(tst_VxTabbarQAndAWidget)

#include "tst_vxtabbarqandawidget.moc"
