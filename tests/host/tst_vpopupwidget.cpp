/*
 * Runs popup widgets for real and checks what a user or screen reader would notice: when the
 * blocking and non-blocking ways of opening return, where the popup lands, what it paints, how it
 * closes and how it appears in the accessibility tree. Most tests follow one path: build a popup,
 * hand it a content widget of known size, open it at a global point, then compare state or grabbed
 * pixels. Tests that block in exec() queue a zero timer beforehand, and that timer does the
 * checking and closing from inside the popup's own event loop. The theme is shared by the whole
 * application, so it is put back to light between tests.
 */
#include "accessibleeventlog.h"
#include "testmain.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vpopupwidgetex.h>
#include <vcore/vtooltip.h>
#include <vcore/vtriggercommand.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The result has no parent. Callers pass it to setContentWidget(), which reparents it, so the
// popup frees it. The fixed size makes the popup's own size predictable: 60x40 content gives a
// plain popup of 60x40.
QWidget *fixedContent(const QSize &size)
{
    auto *content = new QWidget;
    content->setFixedSize(size);
    return content;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once per row
// of that partner, and cleanup() runs after each such run, not just after each function.
class tst_VPopupWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void execReturnsWhenHidden();
    void execReturnsWhenDeleted();
    void popupDoesNotWait();
    void contentIsReparented();
    void escapeCloses_data();
    void escapeCloses();
    void positionStaysOnScreen_data();
    void positionStaysOnScreen();
    void bottomLeftPosIsJustBelow();
    void exPaintsThemeColours_data();
    void exPaintsThemeColours();
    void contentBaseFillsBehindContent_data();
    void contentBaseFillsBehindContent();
    void toolTipShowsRichText();
    void ownerWindowIsNotActivatedAgain_data();
    void ownerWindowIsNotActivatedAgain();
    void readersFindTheOpenPopupInTheTree();
    void popupNeverTakesOverADeadObjectsId();
};

void tst_VPopupWidget::cleanup()
{
    // Some tests switch to the dark theme; without this reset the next one would start with those
    // colours.
    if (VApplication *app = VApplication::instance())
        app->changeTheme(VAppTheme::Light);
    // Objects released with deleteLater() would otherwise wait for an event loop and could live on
    // into the next test, where they might still count as windows or accessible objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_VPopupWidget::readersFindTheOpenPopupInTheTree()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(app);
    // Taken before the popup exists, so the checks below are relative and do not depend on how
    // many other top-level windows the application has.
    const int windows = app->childCount();

    VPopupWidget popup;
    popup.setAccessibleName(QStringLiteral("3 results"));
    popup.setContentWidget(fixedContent(QSize(120, 80)));
    popup.popup(&window, window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    // Walking up from the popup and down from the application meet: a
    // reader that finds no place for the popup takes it for dead.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&popup);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("3 results"));
    QCOMPARE(face->parent(), app);
    QCOMPARE(app->childCount(), windows + 1);
    const int index = app->indexOfChild(face);
    // The popup has to come after the windows counted earlier: with one window before, its index
    // must be 1 or more. Indexes of the existing windows thus stay as they were.
    QVERIFY(index >= windows);
    QCOMPARE(app->child(index), face);

    popup.hide();
    QCOMPARE(app->childCount(), windows);
    // The popup object and its interface are still alive here; hiding alone must take it out of
    // the tree, from the count as well as from the lookup.
    QCOMPARE(app->indexOfChild(face), -1);
    // The windows Qt lists itself are unchanged.
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(app->child(app->indexOfChild(own)), own);
}

void tst_VPopupWidget::popupNeverTakesOverADeadObjectsId()
{
    // Ids are gathered over all rounds, so a later popup is compared with the earlier popups and
    // labels too, not just with the label deleted right before it.
    QSet<QAccessible::Id> seen;
    for (int round = 0; round < 3; ++round) {
        // The interface made last dies just before the popup is made: Qt
        // would hand its id out again.
        auto *gone = new QLabel(QStringLiteral("gone"));
        QAccessibleInterface *goneFace = QAccessible::queryAccessibleInterface(gone);
        QVERIFY(goneFace);
        seen.insert(QAccessible::uniqueId(goneFace));
        delete gone;

        VPopupWidget popup;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&popup);
        QVERIFY(face);
        const QAccessible::Id id = QAccessible::uniqueId(face);
        // Only the popup's id is checked. The labels may be given a used id, and inserting it in
        // the set twice does no harm.
        QVERIFY2(!seen.contains(id), qPrintable(QStringLiteral("id %1 was had before").arg(id)));
        seen.insert(id);
        // The row is a child of the popup and dies with it at the end of the round, so its id is
        // also one that the next popup must not receive.
        auto *row = new QLabel(QStringLiteral("row"), &popup);
        seen.insert(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(row)));
    }
}

void tst_VPopupWidget::ownerWindowIsNotActivatedAgain_data()
{
    QTest::addColumn<bool>("focusLeaves");
    // The window system moves its focus off the window under the popup and
    // back while the popup is open.
    QTest::newRow("focus comes back") << false;
    QTest::newRow("focus goes nowhere") << true;
}

void tst_VPopupWidget::ownerWindowIsNotActivatedAgain()
{
    QFETCH(bool, focusLeaves);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Document"));
    auto *button = new QLabel(QStringLiteral("Anchor"), &window);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Counts the logged state changes that concern the active flag of the owner window itself;
    // entries for the button or the popup are skipped. The log is a parameter because it is
    // created later, once the window is already active, which keeps that first activation out of
    // the count.
    const auto activations = [&window](const AccessibleEventLog &log) {
        int count = 0;
        for (const AccessibleEventLog::Entry &entry : log.ofType(QAccessible::StateChanged))
            if (entry.object == &window && entry.changed.active)
                ++count;
        return count;
    };

    AccessibleEventLog log;
    VPopupWidget popup(&window);
    popup.setContentWidget(fixedContent(QSize(60, 40)));
    // Stays -1 if the timer never runs, so the comparison with 0 cannot pass by accident.
    int whileOpen = -1;
    QTimer::singleShot(0, &popup, [&] {
        // With focusLeaves false the window system reports the owner window active and then the
        // popup again; with true it reports that no window is active.
        QWindowSystemInterface::handleWindowActivated(focusLeaves ? nullptr : window.windowHandle());
        // Reported activations are queued. Flushing delivers them now, so their effects are in the
        // log before it is counted.
        QWindowSystemInterface::flushWindowSystemEvents();
        if (!focusLeaves) {
            QWindowSystemInterface::handleWindowActivated(popup.windowHandle());
            QWindowSystemInterface::flushWindowSystemEvents();
        }
        whileOpen = activations(log);
        popup.hide();
    });
    // Blocks until the timer above hides the popup, so whileOpen is set by the time this returns.
    popup.exec(button, button->mapToGlobal(QPoint(0, button->height())));
    QCOMPARE(whileOpen, 0);

    // Closed, the popup leaves the window's own news alone.
    log.clear();
    window.activateWindow();
    QWindowSystemInterface::handleWindowActivated(window.windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
    // This also shows that the log can see an activation of the window, which gives the earlier
    // count of 0 its meaning. Polling allows for news that arrives late.
    QTRY_VERIFY(activations(log) > 0);
}

void tst_VPopupWidget::execReturnsWhenHidden()
{
    VPopupWidget popup;
    popup.setContentWidget(fixedContent(QSize(60, 40)));
    bool visibleWhileWaiting = false;
    // A zero timer fires only when an event loop runs, and the next one to run is the one inside
    // exec(). Finding the popup visible there proves that exec() showed it and was waiting.
    QTimer::singleShot(0, &popup, [&] {
        visibleWhileWaiting = popup.isVisible();
        popup.hide();
    });
    QCOMPARE(popup.exec(nullptr, QPoint(20, 30)), 0);
    QVERIFY(visibleWhileWaiting);
    QVERIFY(!popup.isVisible());
}

void tst_VPopupWidget::execReturnsWhenDeleted()
{
    QPointer<VPopupWidget> popup = new VPopupWidget;
    popup->setContentWidget(fixedContent(QSize(60, 40)));
    // The popup is destroyed while its own exec() is still on the stack, so exec() must notice
    // this and return 0 without touching its members again. The timer is given no context object,
    // and the QPointer turns null on deletion.
    QTimer::singleShot(0, [&] { delete popup.data(); });
    QCOMPARE(popup->exec(nullptr, QPoint(20, 30)), 0);
    QVERIFY(!popup);
}

void tst_VPopupWidget::popupDoesNotWait()
{
    VPopupWidget popup(nullptr, 4);
    QCOMPARE(popup.popupType(), 4);
    QSignalSpy shown(&popup, &VPopupWidget::aboutToShow);
    QSignalSpy hidden(&popup, &VPopupWidget::aboutToHide);
    popup.setContentWidget(fixedContent(QSize(60, 40)));

    // No timer is queued here: if popup() waited for the window to close, the test would hang on
    // this line.
    popup.popup(nullptr, QPoint(20, 30));
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.pos(), QPoint(20, 30));
    QCOMPARE(popup.size(), QSize(60, 40));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);
    popup.hide();
    QCOMPARE(hidden.count(), 1);
}

void tst_VPopupWidget::contentIsReparented()
{
    VPopupWidget popup;
    auto *first = new QLabel(QStringLiteral("first"));
    popup.setContentWidget(first);
    // Ownership moves with the parent, so neither label is deleted by the test; both go when the
    // popup does.
    QCOMPARE(first->parentWidget(), &popup);
    QCOMPARE(popup.contentWidget(), first);
    QVERIFY(popup.layout()->indexOf(first) >= 0);

    // A replaced content stays with the popup, out of sight.
    auto *second = new QLabel(QStringLiteral("second"));
    popup.setContentWidget(second);
    QCOMPARE(popup.contentWidget(), second);
    QCOMPARE(first->parentWidget(), &popup);
    QCOMPARE(popup.layout()->indexOf(first), -1);
    popup.popup(nullptr, QPoint(0, 0));
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
}

void tst_VPopupWidget::escapeCloses_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("toContent");

    QTest::newRow("pressed on the popup") << "label" << false;
    QTest::newRow("passed up by the content") << "label" << true;
    QTest::newRow("menu content") << "menu" << true;
}

void tst_VPopupWidget::escapeCloses()
{
    QFETCH(QString, content);
    QFETCH(bool, toContent);

    // Declared before the popup and therefore destroyed after it, so the commands outlive the menu
    // widget that shows them.
    QObject owner;
    VPopupWidget popup;
    if (content == QLatin1String("menu")) {
        auto *list = new VListCommand(nullptr, &owner);
        auto *entry = new VTriggerCommand(nullptr, &owner);
        entry->setText(QStringLiteral("Entry"));
        list->addSubCommand(entry);
        popup.setContentWidget(new VMenuWidget(list));
    } else {
        popup.setContentWidget(new QLabel(QStringLiteral("text")));
    }
    popup.popup(nullptr, QPoint(10, 10));
    QVERIFY(popup.isVisible());

    // Sent to the content, the key reaches the popup only if the content lets it through or closes
    // the popup itself.
    QTest::keyClick(toContent ? popup.contentWidget() : static_cast<QWidget *>(&popup), Qt::Key_Escape);
    QVERIFY(!popup.isVisible());
}

void tst_VPopupWidget::positionStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("corner");

    // Offsets from the available area's top-left, or past its bottom-right.
    QTest::newRow("inside") << QPoint(30, 40) << "topLeft";
    QTest::newRow("left of the screen") << QPoint(-500, 40) << "topLeft";
    QTest::newRow("past the bottom-right") << QPoint(50, 50) << "bottomRight";
}

void tst_VPopupWidget::positionStaysOnScreen()
{
    QFETCH(QPoint, offset);
    QFETCH(QString, corner);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(120, 90);
    VPopupWidget popup;
    popup.setContentWidget(fixedContent(size));

    const bool fromTopLeft = corner == QLatin1String("topLeft");
    // QRect::bottomRight() is the last pixel inside the area, so an offset of (50, 50) asks for a
    // top-left corner that lies wholly outside it.
    const QPoint wanted = (fromTopLeft ? available.topLeft() : available.bottomRight()) + offset;
    popup.popup(nullptr, wanted);
    QVERIFY(available.contains(popup.geometry()));
    if (fromTopLeft) {
        // Only the axis that overflows is corrected. For the offset (-500, 40), x is pulled back
        // to the left edge while y stays 40 below the top.
        QCOMPARE(popup.pos().y(), wanted.y());
        QCOMPARE(popup.pos().x(), qMax(wanted.x(), available.left()));
    } else {
        // The popup is pushed back just far enough for its last pixel to meet the last available
        // one, rather than being centred or flipped.
        QCOMPARE(popup.geometry().bottomRight(), available.bottomRight());
    }
}

void tst_VPopupWidget::bottomLeftPosIsJustBelow()
{
    QWidget window;
    window.setGeometry(100, 50, 300, 200);
    auto *child = new QWidget(&window);
    child->setGeometry(10, 20, 40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Measured instead of assuming (100, 50), since the window system may place the window
    // elsewhere.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // The child starts at (10, 20) and is 30 high, so the first row beneath it is y = 50. A
    // top-level window gives its own height, 200, and a null widget gives a default point instead
    // of crashing.
    QCOMPARE(VPopupWidget::getWidgetGlobalBottomLeftPos(child), origin + QPoint(10, 50));
    QCOMPARE(VPopupWidget::getWidgetGlobalBottomLeftPos(&window), origin + QPoint(0, 200));
    QCOMPARE(VPopupWidget::getWidgetGlobalBottomLeftPos(nullptr), QPoint());
}

void tst_VPopupWidget::exPaintsThemeColours_data()
{
    QTest::addColumn<int>("preset");

    QTest::newRow("light") << int(VAppTheme::Light);
    QTest::newRow("dark") << int(VAppTheme::Dark);
}

void tst_VPopupWidget::exPaintsThemeColours()
{
    QFETCH(int, preset);

    VApplication::instance()->changeTheme(preset);
    const QColor border = VDrawHelpFunc::getColorFromTheme(QStringLiteral("VPopupWidgetEx"), QStringLiteral("border"),
                                                           QColor());
    const QColor background = VDrawHelpFunc::getColorFromTheme(QStringLiteral("VPopupWidgetEx"),
                                                               QStringLiteral("background"), QColor());
    // The fallback passed above is an invalid colour, so a lookup that ends in it fails here. The
    // two colours must also differ, or the pixel checks could not tell border from background.
    QVERIFY(border.isValid() && background.isValid() && border != background);

    VPopupWidgetEx popup;
    QWidget *content = fixedContent(QSize(40, 30));
    popup.setContentWidget(content);
    popup.popup(nullptr, QPoint(10, 10));
    // The border is outside the content.
    QCOMPARE(content->geometry(), QRect(1, 1, 40, 30));

    const QImage image = popup.grab().toImage();
    // A border one pixel wide on each side turns 40x30 into 42x32, so the corners are (0, 0) and
    // (41, 31), and (0, 15) lies on the left edge. Point (20, 15) is inside the content.
    QCOMPARE(image.size(), QSize(42, 32));
    QCOMPARE(image.pixelColor(0, 0), border);
    QCOMPARE(image.pixelColor(41, 31), border);
    QCOMPARE(image.pixelColor(0, 15), border);
    // Behind the content lies the content's Base, not the popup's background.
    QCOMPARE(image.pixelColor(20, 15), content->palette().color(QPalette::Base));

    // With the content hidden, the same point shows the popup's own background, so the Base fill
    // depends on the content being visible.
    content->hide();
    QCOMPARE(popup.grab().toImage().pixelColor(20, 15), background);
}

void tst_VPopupWidget::contentBaseFillsBehindContent_data()
{
    QTest::addColumn<bool>("extended");

    QTest::newRow("popup") << false;
    QTest::newRow("themed popup") << true;
}

void tst_VPopupWidget::contentBaseFillsBehindContent()
{
    QFETCH(bool, extended);

    VApplication::instance()->changeTheme(VAppTheme::Dark);
    QScopedPointer<VPopupWidget> popup(extended ? new VPopupWidgetEx : new VPopupWidget);
    QWidget *content = fixedContent(QSize(40, 30));
    QPalette palette = content->palette();
    // A colour set on the content alone, so finding it in the image shows that the fill follows
    // the content's palette and not the theme.
    const QColor base(10, 200, 30);
    palette.setColor(QPalette::Base, base);
    content->setPalette(palette);
    popup->setContentWidget(content);
    popup->popup(nullptr, QPoint(10, 10));

    const QImage image = popup->grab().toImage();
    const QRect inside = content->geometry();
    // The corners catch a fill that is off by one. Both ends are inclusive: in the themed popup,
    // content at (1, 1) runs to (40, 30).
    for (const QPoint &corner : {inside.topLeft(), inside.bottomRight(), inside.center()})
        QCOMPARE(image.pixelColor(corner), base);
    if (extended)
        QVERIFY(image.pixelColor(0, 0) != base);
}

void tst_VPopupWidget::toolTipShowsRichText()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The title holds angle brackets on purpose. The tip is rich text, so they must be escaped in
    // what is shown, while lastTitle() gives back the raw string.
    VToolTip::showText(window.mapToGlobal(QPoint(10, 10)), QStringLiteral("Find <Commands>"),
                       QStringLiteral("Enter a name."), QStringLiteral("Ctrl+F"), QString(), 0,
                       QStringLiteral("Press F1"), &window, QRect());
    QCOMPARE(VToolTip::lastTitle(), QStringLiteral("Find <Commands>"));
    QCOMPARE(VToolTip::lastText(), QStringLiteral("Enter a name."));
    QVERIFY(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    QVERIFY2(shown.contains(QLatin1String("<b>Find &lt;Commands&gt;</b>")), qPrintable(shown));
    QVERIFY(shown.contains(QLatin1String("Enter a name.")));
    QVERIFY(shown.contains(QLatin1String("Ctrl+F")));
    QVERIFY(shown.contains(QLatin1String("Press F1")));

    VToolTip::hideText();
    // Polled, because a Qt tool tip may stay up for a moment after it is told to hide.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// The Q_OBJECT class lives in a source file, so the moc output has to be included after it;
// without that the class has no meta-object and the test does not link.
TELLBOX_TEST_MAIN(tst_VPopupWidget)

#include "tst_vpopupwidget.moc"
