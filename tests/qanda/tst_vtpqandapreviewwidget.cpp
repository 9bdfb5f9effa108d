// The link preview window: placement, mouse and keys, and its page loads.

#include "testmain.h"

#include "qanda/vtpqandapreviewwidget.h"
#include "qanda/vxcompositorwatch.h"
#include "qandademoservice.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "viewsites.h"

#include <vcore/vdpiscale.h>
#include <vcore/vxmainwindow.h>

#include <QMetaMethod>
#include <QResource>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTcpServer>
#include <QWebFrame>

#include <memory>

namespace {

// Compared as strings with the auxiliary view's URL, so the spelling has to match exactly, the qrc
// scheme included.
const QString loadingPage = QStringLiteral("qrc:/tellbox/Resources/loading.html");
const QString errorPage = QStringLiteral("qrc:/tellbox/Resources/404.html");

// Sends a mouse event at a global position, as the window system would:
// the local position is where that point lies in the window right now.
void mouseAt(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
             Qt::MouseButtons buttons)
{
    // sendEvent delivers before it returns, so a caller can check the widget's state on its next
    // line. With the window at (319, 209), the global point (329, 219) becomes the local point
    // (10, 10).
    QMouseEvent event(type, window->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void press(QWidget *window, const QPoint &global)
{
    // The fourth argument is the button that caused the event, the fifth the buttons held once it
    // has happened. A press has the left button in both.
    mouseAt(window, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
}

void release(QWidget *window, const QPoint &global)
{
    // After a release the button is no longer held, so it appears as the cause only.
    mouseAt(window, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

void dragTo(QWidget *window, const QPoint &global)
{
    // A move has no causing button. The left button among the held ones is what tells a drag from
    // a plain hover.
    mouseAt(window, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

void hover(QWidget *window, const QPoint &global)
{
    mouseAt(window, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
}

// The result is a screen point, so it goes stale once the window moves or changes size, and has to
// be worked out again from the new rectangle.
QPoint globalCentre(const QWidget *window, const QRect &area)
{
    return window->mapToGlobal(area.center());
}

// Where a first normal preview belongs: centred on the main window, the
// centring offset scaled, no corner left of or above the screen origin.
QPoint centredOn(const QRect &mainGeometry, double scale)
{
    // Half of the 760 by 580 window. For a main window at (200, 150) of 1000 by 700,
    // QRect::center() gives (699, 499), as the right edge is 1199 and halves are dropped. The
    // preview then belongs at (319, 209).
    const QPoint offset(static_cast<int>(380 * scale), static_cast<int>(290 * scale));
    const QPoint place = mainGeometry.center() - offset;
    return QPoint(qMax(0, place.x()), qMax(0, place.y()));
}

// The primary screen without the room the desktop keeps for panels; a maximised preview has to
// cover exactly this.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Drives a real preview through synthetic mouse and key events and compares its geometry, hover
// state and current page with values worked out here. Most tests build the preview with make() as
// a child of a fresh main window; a few go through VxFeedback to cover how the pane reuses its
// preview. Page 0 of the preview is the auxiliary view, with the loading or error page, and page 1
// the main view with the linked page.
class TestVTpQAndAPreviewWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zefro"));
        // The loading and error pages live under the bundle's resource path, so it is registered
        // before a test builds a preview.
        QVERIFY(QResource::registerResource(BundleData::tellbox()));
        // The base URL is read only after the service listens, and the site is passed to
        // showableSite before a test loads an article from it.
        QVERIFY(service.listen(0));
        showableSite(service.baseUrl().toString());
    }

    void init()
    {
        // The shadowed window, as a desktop with a compositing manager
        // shows it; the tests without one say so.
        VxCompositorWatch::setOverride(VxCompositorWatch::Running);
        // A new main window for each test, so that no position or mode is carried over from a
        // preview of the test before.
        mainWindow.reset(new VxMainWindow);
        mainWindow->setGeometry(mainGeometry);
    }

    // Runs after failed tests too. The compositor override, the scale and the timeouts are set
    // through static or free functions and would otherwise reach the next test.
    void cleanup()
    {
        VxCompositorWatch::setOverride(VxCompositorWatch::AskDesktop);
        // Deletes the previews from make() as well, since they are the main window's children.
        // They are gone before the scale changes back.
        mainWindow.reset();
        setDpiScaleFactor(1.0);
        VTpQAndAPreviewWidget::setLoadTimeouts(0, 0);
    }

    // Pins the names, the signatures and the order of what moc sees. Adding, renaming or moving a
    // slot or property in the widget makes this fail.
    void metaObjectAndWindow()
    {
        const QMetaObject &meta = VTpQAndAPreviewWidget::staticMetaObject;
        QStringList methods;
        // Starting at the offset leaves out what the base classes declare.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods << QString::fromLatin1(meta.method(i).methodSignature());
        QCOMPARE(methods, (QStringList{"onLoadTimeout()", "onErrorTimeOut()", "onLoadStart()", "onLoadFinished(bool)"}));
        QStringList properties;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            properties << QString::fromLatin1(meta.property(i).name());
        QCOMPARE(properties, (QStringList{"title", "url", "mode"}));

        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        QCOMPARE(preview->parentWidget(), mainWindow.get());
        // The main window owns the preview as a parent does, yet the preview is a top-level window
        // of its own, because its flags make it a dialog.
        QVERIFY(preview->isWindow());
        QVERIFY(preview->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(preview->windowType(), Qt::Dialog);
        // Translucency lets the shadow blend with what lies behind the window. Mouse tracking
        // brings move events with no button held, without which hovering would go unnoticed.
        QVERIFY(preview->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(preview->hasMouseTracking());
        QCOMPARE(preview->property("qtspyName").toString(), QStringLiteral("VTpQAndAPreviewWidget"));
        QCOMPARE(preview->auxWebView()->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(preview->mainWebView()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void firstPlacement_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("mainRect");
        QTest::addColumn<QString>("mode");

        // Expected at (319, 209): the centre (699, 499) less (380, 290).
        QTest::newRow("standard, centred") << 1.0 << QRect(200, 150, 1000, 700) << QStringLiteral("standard");
        // An empty mode takes the same branch as standard in the checks below, so the two have to
        // agree.
        QTest::newRow("no mode") << 1.0 << QRect(200, 150, 1000, 700) << QString();
        // The centre is (249, 599), which gives (-131, 309) and, after clamping, (0, 309).
        QTest::newRow("clamped at the left") << 1.0 << QRect(0, 300, 500, 600) << QStringLiteral("standard");
        // The centre is (749, 199), which gives (369, -91) and, after clamping, (369, 0).
        QTest::newRow("clamped at the top") << 1.0 << QRect(300, 0, 900, 400) << QStringLiteral("standard");
        QTest::newRow("clamped at both") << 1.0 << QRect(10, 10, 300, 200) << QStringLiteral("standard");
        // The offset doubles to (760, 580), so the centre (1399, 999) gives (639, 419).
        QTest::newRow("standard at scale 2") << 2.0 << QRect(400, 300, 2000, 1400) << QStringLiteral("standard");
        // The offset is (570, 435), so the centre (749, 549) gives (179, 114).
        QTest::newRow("standard at scale 1.5") << 1.5 << QRect(100, 100, 1300, 900) << QStringLiteral("standard");
        QTest::newRow("max") << 1.0 << QRect(200, 150, 1000, 700) << QStringLiteral("max");
        QTest::newRow("max at scale 2") << 2.0 << QRect(200, 150, 1000, 700) << QStringLiteral("max");
    }

    void firstPlacement()
    {
        QFETCH(double, scale);
        QFETCH(QRect, mainRect);
        QFETCH(QString, mode);

        // The scale and the main window's geometry are set before the preview is built and shown,
        // as both decide where it goes.
        setDpiScaleFactor(scale);
        mainWindow->setGeometry(mainRect);
        VTpQAndAPreviewWidget *preview = make(mode);
        preview->showPreview();
        QVERIFY(preview->isVisible());

        const int margin = static_cast<int>(20 * scale);
        if (mode == QLatin1String("max")) {
            QVERIFY(preview->isPreviewMaximized());
            QCOMPARE(preview->geometry(), availableArea());
            QCOMPARE(preview->contentRect(), preview->rect());
            // Opening maximised must not record a normal position. A null QPoint is (0, 0), which
            // later leads to centring on restore.
            QVERIFY(preview->normalPosition().isNull());
        } else {
            QVERIFY(!preview->isPreviewMaximized());
            QCOMPARE(preview->size(), QSize(static_cast<int>(760 * scale), static_cast<int>(580 * scale)));
            QCOMPARE(preview->pos(), centredOn(mainRect, scale));
            // At scale 1 the content is 720 by 540, starting at (20, 20) in the window.
            QCOMPARE(preview->contentRect(), preview->rect().adjusted(margin, margin, -margin, -margin));
        }

        // The page lies below the title bar, inside the shadow margins.
        const QRect content = preview->contentRect();
        const QRect page = content.adjusted(0, static_cast<int>(32 * scale), 0, 0);
        QCOMPARE(preview->pageRect(), page);
        QCOMPARE(preview->mainWebView()->geometry(), page);
        // QRect::right() is the last column inside, hence the added 1. At scale 1 the content ends
        // at column 739, so the button starts at 740 - 36 = 704.
        QCOMPARE(preview->closeButtonRect(),
                 QRect(content.right() + 1 - static_cast<int>(36 * scale), content.top(), static_cast<int>(36 * scale),
                       static_cast<int>(32 * scale)));
        // The two buttons touch with no gap. At scale 1 the maximise button covers columns 674 to
        // 703.
        QCOMPARE(preview->maxButtonRect().right() + 1, preview->closeButtonRect().left());
        QCOMPARE(preview->maxButtonRect().width(), static_cast<int>(30 * scale));
    }

    // Without a compositing manager the translucent band would show black:
    // the window is the content alone, where the content would have been.
    void withoutCompositor_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("mainRect");
        QTest::addColumn<QString>("mode");

        QTest::newRow("standard") << 1.0 << QRect(200, 150, 1000, 700) << QStringLiteral("standard");
        QTest::newRow("standard at scale 1.5") << 1.5 << QRect(100, 100, 1300, 900) << QStringLiteral("standard");
        // The shadowed window would sit at (0, 0), so the bare content belongs at (20, 20) and not
        // in the corner.
        QTest::newRow("clamped at both") << 1.0 << QRect(10, 10, 300, 200) << QStringLiteral("standard");
        QTest::newRow("max") << 1.0 << QRect(200, 150, 1000, 700) << QStringLiteral("max");
    }

    void withoutCompositor()
    {
        QFETCH(double, scale);
        QFETCH(QRect, mainRect);
        QFETCH(QString, mode);

        setDpiScaleFactor(scale);
        mainWindow->setGeometry(mainRect);
        // A shadowed preview is shown first to measure where its content lies on the screen; that
        // rectangle is then the whole geometry expected of the window without a shadow.
        VTpQAndAPreviewWidget *shadowed = make(mode);
        shadowed->showPreview();
        const QRect shadowedContent(shadowed->mapToGlobal(shadowed->contentRect().topLeft()),
                                    shadowed->contentRect().size());
        // Deleted while the override still says Running, so that only the second preview meets a
        // desktop without a compositor.
        delete shadowed;

        VxCompositorWatch::setOverride(VxCompositorWatch::NotRunning);
        VTpQAndAPreviewWidget *preview = make(mode);
        preview->showPreview();
        QVERIFY(!preview->hasShadow());
        QCOMPARE(preview->contentRect(), preview->rect());
        // At scale 1 this is (339, 229) with 720 by 540: the shadowed window's (319, 209) moved in
        // by the margin of 20.
        QCOMPARE(preview->geometry(), shadowedContent);
        QCOMPARE(preview->pageRect(), preview->rect().adjusted(0, static_cast<int>(32 * scale), 0, 0));
        QCOMPARE(preview->mainWebView()->geometry(), preview->pageRect());
        if (mode == QLatin1String("max")) {
            QCOMPARE(preview->geometry(), availableArea());
        } else {
            const int margin = static_cast<int>(20 * scale);
            QCOMPARE(preview->pos(), centredOn(mainRect, scale) + QPoint(margin, margin));
            // The stored normal position stays that of the shadowed window, (319, 209), although
            // the window itself is at (339, 229). Kept this way, it means the same with and
            // without a shadow.
            QCOMPARE(preview->normalPosition(), centredOn(mainRect, scale));
        }
    }

    void dragAndRestoreWithoutCompositor()
    {
        VxCompositorWatch::setOverride(VxCompositorWatch::NotRunning);
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        preview->showPreview();
        const QPoint start = preview->pos();
        const QPoint grip = globalCentre(preview, preview->dragRect());
        press(preview, grip);
        // Dragging begins with the press on the title bar, before the cursor has moved.
        QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::Dragging));
        dragTo(preview, grip + QPoint(30, 25));
        release(preview, grip + QPoint(30, 25));
        QCOMPARE(preview->pos(), start + QPoint(30, 25));
        // 760 by 580 less a margin of 20 on each side.
        QCOMPARE(preview->size(), QSize(720, 540));

        // Maximised and back, and closed and shown again: where it was left.
        press(preview, globalCentre(preview, preview->maxButtonRect()));
        release(preview, globalCentre(preview, preview->maxButtonRect()));
        QCOMPARE(preview->geometry(), availableArea());
        // The button's rectangle is asked for again, because maximising has moved it.
        press(preview, globalCentre(preview, preview->maxButtonRect()));
        release(preview, globalCentre(preview, preview->maxButtonRect()));
        // The drag was made without a shadow, so the margin has to be taken off when the position
        // is stored and added again on restoring. Applied only once, it would shift the window by
        // 20.
        QCOMPARE(preview->geometry(), QRect(start + QPoint(30, 25), QSize(720, 540)));
        QTest::keyClick(preview, Qt::Key_Escape);
        preview->showPreview();
        QCOMPARE(preview->geometry(), QRect(start + QPoint(30, 25), QSize(720, 540)));
    }

    void compositorComesAndGoes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("normal, shown") << QStringLiteral("standard") << true;
        // Covers a change of the desktop that reaches the preview while it is hidden.
        QTest::newRow("normal, closed") << QStringLiteral("standard") << false;
        QTest::newRow("maximised") << QStringLiteral("max") << true;
    }

    void compositorComesAndGoes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, shown);

        VxCompositorWatch::setOverride(VxCompositorWatch::NotRunning);
        VTpQAndAPreviewWidget *preview = make(mode);
        preview->showPreview();
        // Measures the content on the screen, the one thing that has to stay put while the window
        // around it grows and shrinks.
        const auto globalContent = [preview] {
            return QRect(preview->mapToGlobal(preview->contentRect().topLeft()), preview->contentRect().size());
        };
        const QRect content = globalContent();
        if (!shown)
            QTest::keyClick(preview, Qt::Key_Escape);

        // A normal window at (339, 229) of 720 by 540 has to become one at (319, 209) of 760 by
        // 580, with the new margin around unmoved content.
        VxCompositorWatch::setOverride(VxCompositorWatch::Running);
        const bool maximized = mode == QLatin1String("max");
        // A maximised preview has no shadow even with a compositor running.
        QCOMPARE(preview->hasShadow(), !maximized);
        // Checked before a closed preview is shown again, so the new size has to be in place while
        // it is still hidden.
        QCOMPARE(preview->size(), maximized ? availableArea().size() : QSize(760, 580));
        if (!shown)
            preview->showPreview();
        QCOMPARE(globalContent(), content);
        QCOMPARE(preview->mainWebView()->geometry(), preview->pageRect());

        // By now the preview is visible in every row, so the way back is tested on a shown window.
        VxCompositorWatch::setOverride(VxCompositorWatch::NotRunning);
        QVERIFY(!preview->hasShadow());
        QCOMPARE(preview->contentRect(), preview->rect());
        QCOMPARE(globalContent(), content);
        QCOMPARE(preview->mainWebView()->geometry(), preview->pageRect());
    }

    void pageAreaFollowsEveryLoad()
    {
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        preview->showPreview();
        // Waits for the main view to come to the front; showing it must not leave it with a
        // geometry other than the page area.
        QTRY_COMPARE(preview->currentPage(), 1);
        QCOMPARE(preview->mainWebView()->geometry(), preview->pageRect());
        preview->setMode(QStringLiteral("max"));
        preview->showPreview();
        QCOMPARE(preview->mainWebView()->geometry(), preview->pageRect());
        // Maximised, the content starts at the window's top, so only the title bar of 32 lies
        // above the page. A margin left over would make it 52.
        QCOMPARE(preview->pageRect().top(), 32);
    }

    void maxThenRestoreCentres_data()
    {
        QTest::addColumn<int>("maxPreviews");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("restore button") << 1 << true;
        QTest::newRow("normal preview") << 1 << false;
        // A second maximised preview must not store the maximised window's own position as the
        // normal one.
        QTest::newRow("two max previews, restore button") << 2 << true;
        QTest::newRow("two max previews, normal preview") << 2 << false;
    }

    void maxThenRestoreCentres()
    {
        QFETCH(int, maxPreviews);
        QFETCH(bool, byButton);

        VTpQAndAPreviewWidget *preview = make(QStringLiteral("max"));
        for (int i = 0; i < maxPreviews; ++i)
            preview->showPreview();
        QVERIFY(preview->isPreviewMaximized());
        // Both ways out of the maximised state have to end in the same place, the button through a
        // press and release, the other through a change of mode and a new showPreview().
        if (byButton) {
            const QPoint restore = globalCentre(preview, preview->maxButtonRect());
            press(preview, restore);
            QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::RestorePressed));
            release(preview, restore);
        } else {
            preview->setMode(QStringLiteral("standard"));
            preview->showPreview();
        }
        QVERIFY(!preview->isPreviewMaximized());
        // No normal position was ever recorded here, so restoring centres the window at (319,
        // 209).
        QCOMPARE(preview->pos(), centredOn(mainGeometry, 1.0));
        QCOMPARE(preview->size(), QSize(760, 580));
    }

    void draggedPositionKept()
    {
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        preview->showPreview();
        const QPoint start = preview->pos();
        const QPoint grip = globalCentre(preview, preview->dragRect());
        press(preview, grip);
        QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::Dragging));
        dragTo(preview, grip + QPoint(10, 5));
        // Both moves are measured from the grip and do not add up: the window ends (45, -30) from
        // its start, at (364, 179), and not (55, -25) away.
        dragTo(preview, grip + QPoint(45, -30));
        release(preview, grip + QPoint(45, -30));
        QCOMPARE(preview->pos(), start + QPoint(45, -30));
        // With a shadow the stored position is the window's own, as the margin is part of the
        // window.
        QCOMPARE(preview->normalPosition(), preview->pos());
        QCOMPARE(preview->size(), QSize(760, 580));

        // Closed, then a later normal preview opens where the user left it.
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        preview->showPreview();
        QCOMPARE(preview->pos(), start + QPoint(45, -30));
        // So does restoring after maximised previews, however many.
        preview->setMode(QStringLiteral("max"));
        preview->showPreview();
        preview->showPreview();
        preview->setMode(QString());
        preview->showPreview();
        QCOMPARE(preview->pos(), start + QPoint(45, -30));
    }

    void noDragWhenMaximised()
    {
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("max"));
        preview->showPreview();
        const QPoint grip = globalCentre(preview, preview->dragRect());
        press(preview, grip);
        // The press on the title bar is ignored while maximised, so the move that follows has no
        // drag to continue.
        QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::NoHover));
        dragTo(preview, grip + QPoint(60, 40));
        release(preview, grip + QPoint(60, 40));
        QCOMPARE(preview->geometry(), availableArea());

        // A double-click on the title bar restores it, and another
        // maximises it again.
        mouseAt(preview, QEvent::MouseButtonDblClick, grip, Qt::LeftButton, Qt::LeftButton);
        release(preview, grip);
        QVERIFY(!preview->isPreviewMaximized());
        QCOMPARE(preview->pos(), centredOn(mainGeometry, 1.0));
        // Restoring has moved and shrunk the window, so the old grip may no longer lie on its
        // title bar.
        const QPoint again = globalCentre(preview, preview->dragRect());
        mouseAt(preview, QEvent::MouseButtonDblClick, again, Qt::LeftButton, Qt::LeftButton);
        release(preview, again);
        QVERIFY(preview->isPreviewMaximized());
        QCOMPARE(preview->geometry(), availableArea());
    }

    void doubleClickOutsideTitleDoesNothing()
    {
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        preview->showPreview();
        const QPoint onClose = globalCentre(preview, preview->closeButtonRect());
        const QPoint inPage = globalCentre(preview, preview->pageRect());
        // The points stay valid through the loop, because the window is expected neither to move
        // nor to change size.
        for (const QPoint &at : {onClose, inPage}) {
            mouseAt(preview, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            QVERIFY(!preview->isPreviewMaximized());
            // Released over the page even after the double-click on the close button, since a
            // release on that button could close the window.
            release(preview, inPage);
        }
        QVERIFY(preview->isVisible());
    }

    void pressThenRelease_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("releaseOnIt");
        // Plain numbers, so that the values of the enum are pinned too: 1 is maximise pressed, 3
        // restore pressed and 5 close pressed.
        QTest::addColumn<int>("pressedState");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<bool>("maximizedAfter");

        QTest::newRow("close, released outside") << "standard" << "close" << false << 5 << true << false;
        QTest::newRow("close, released on it") << "standard" << "close" << true << 5 << false << false;
        QTest::newRow("maximise, released outside") << "standard" << "max" << false << 1 << true << false;
        QTest::newRow("maximise, released on it") << "standard" << "max" << true << 1 << true << true;
        QTest::newRow("restore, released outside") << "max" << "max" << false << 3 << true << true;
        QTest::newRow("restore, released on it") << "max" << "max" << true << 3 << true << false;
        // Closing only hides the window, so it still counts as maximised afterwards.
        QTest::newRow("close when maximised, released on it") << "max" << "close" << true << 5 << false << true;
        QTest::newRow("close when maximised, released outside") << "max" << "close" << false << 5 << true << true;
    }

    void pressThenRelease()
    {
        QFETCH(QString, mode);
        QFETCH(QString, button);
        QFETCH(bool, releaseOnIt);
        QFETCH(int, pressedState);
        QFETCH(bool, visibleAfter);
        QFETCH(bool, maximizedAfter);

        // A QPointer turns null when the widget is deleted, which lets the checks after closing
        // detect that without touching freed memory.
        QPointer<VTpQAndAPreviewWidget> preview = make(mode);
        preview->showPreview();
        const QRect target = button == QLatin1String("close") ? preview->closeButtonRect() : preview->maxButtonRect();
        const QPoint on = globalCentre(preview, target);
        const QPoint off = globalCentre(preview, preview->pageRect());
        press(preview, on);
        QCOMPARE(preview->currentHoverState(), pressedState);
        // The button stays pressed while the cursor leaves it.
        dragTo(preview, off);
        QCOMPARE(preview->currentHoverState(), pressedState);
        // The cursor has left the button and comes back with the mouse still held; this has to
        // count as a click like any other.
        if (releaseOnIt)
            dragTo(preview, on);
        release(preview, releaseOnIt ? on : off);

        QVERIFY(preview);
        QCOMPARE(preview->isVisible(), visibleAfter);
        QCOMPARE(preview->isPreviewMaximized(), maximizedAfter);
        // The state is cleared by the release itself, even where the cursor is still on the
        // button.
        QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::NoHover));
        // Carries out a pending deleteLater() now. Without this the check below could pass just
        // because the deletion had not run yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(preview, "closing hides the window, it is not deleted");
    }

    void hoverStates_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("state");

        // The hovered states are the even numbers 2, 4 and 6, next to the pressed ones 1, 3 and 5;
        // 0 is no control.
        QTest::newRow("maximise button") << "standard" << "max" << 2;
        QTest::newRow("restore button") << "max" << "max" << 4;
        QTest::newRow("close button") << "standard" << "close" << 6;
        QTest::newRow("close button, maximised") << "max" << "close" << 6;
        QTest::newRow("title") << "standard" << "title" << 0;
        QTest::newRow("page") << "standard" << "page" << 0;
    }

    void hoverStates()
    {
        QFETCH(QString, mode);
        QFETCH(QString, over);
        QFETCH(int, state);

        VTpQAndAPreviewWidget *preview = make(mode);
        preview->showPreview();
        // Start from another hovered control, so that a state left over
        // would show.
        const bool onClose = over == QLatin1String("close");
        hover(preview, globalCentre(preview, onClose ? preview->maxButtonRect() : preview->closeButtonRect()));
        QVERIFY(preview->currentHoverState() != 0);
        const QRect area = over == QLatin1String("max")     ? preview->maxButtonRect()
                           : onClose                         ? preview->closeButtonRect()
                           : over == QLatin1String("title") ? preview->dragRect()
                                                             : preview->pageRect();
        hover(preview, globalCentre(preview, area));
        QCOMPARE(preview->currentHoverState(), state);

        hover(preview, globalCentre(preview, preview->closeButtonRect()));
        // Sent by hand, as the real cursor is not over the window. Without a reset on leaving, the
        // close button would stay highlighted.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(preview, &leave);
        QCOMPARE(preview->currentHoverState(), int(VTpQAndAPreviewWidget::NoHover));
    }

    void escapeThenShowAgain()
    {
        // Goes through the pane, not make(), because it is the pane that has to keep one preview
        // and hand it the next link.
        auto *pane = new VxFeedback(nullptr, mainWindow.get());
        pane->onPreviewLink(QStringLiteral("First"), article(QStringLiteral("First")), QStringLiteral("standard"));
        QPointer<VTpQAndAPreviewWidget> preview = qobject_cast<VTpQAndAPreviewWidget *>(pane->previewWidget());
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->getTitle(), QStringLiteral("First"));

        // Another key must leave the window open; only Escape is expected to close it.
        QTest::keyClick(preview, Qt::Key_A);
        QVERIFY(preview->isVisible());
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview);

        pane->onPreviewLink(QStringLiteral("Second"), article(QStringLiteral("Second")), QStringLiteral("standard"));
        // The same object comes back with the new title and URL, so closing must not have deleted
        // or replaced it.
        QCOMPARE(pane->previewWidget(), preview.data());
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->getTitle(), QStringLiteral("Second"));
        QCOMPARE(preview->getUrl(), article(QStringLiteral("Second")));
        // The window was never dragged, so it opens at the centred place again.
        QCOMPARE(preview->pos(), centredOn(mainGeometry, 1.0));
    }

    void previewTakesTheFocus()
    {
        auto *pane = new VxFeedback(nullptr, mainWindow.get());
        // The main window has to be on the screen, or it could not be activated further down.
        mainWindow->show();
        pane->onPreviewLink(QStringLiteral("First"), article(QStringLiteral("First")), QString());
        auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(pane->previewWidget());
        // Activation goes through the window system and arrives later, hence the waiting
        // comparison.
        QTRY_COMPARE(QApplication::activeWindow(), preview);

        // The click on the next link went to the pane, in the main window;
        // the preview, still open, takes the focus back so that Escape
        // reaches it.
        mainWindow->activateWindow();
        // Waits until the preview has really lost the activation; otherwise the last check could
        // succeed on the old state.
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow.get());
        pane->onPreviewLink(QStringLiteral("Second"), article(QStringLiteral("Second")), QString());
        QTRY_COMPARE(QApplication::activeWindow(), preview);
    }

    void previewWithoutMainWindowIsDropped()
    {
        // With no main window to belong to, a link request creates no preview.
        VxFeedback pane(nullptr, nullptr);
        pane.onPreviewLink(QStringLiteral("Lost"), article(QStringLiteral("Lost")), QString());
        QVERIFY(!pane.previewWidget());
    }

    void sameUrlNotReloaded()
    {
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        // Loading starts without showPreview(). The first load has to finish before the spy is set
        // up, so that the spy counts later ones only.
        QTRY_COMPARE(preview->currentPage(), 1);
        QSignalSpy started(preview->mainWebView(), &QWebView::loadStarted);
        // The URL make() used by default. Setting it again must keep the finished page in front.
        preview->setUrl(article(QStringLiteral("Demo")));
        QCOMPARE(started.count(), 0);
        QCOMPARE(preview->currentPage(), 1);

        preview->setUrl(article(QStringLiteral("Other")));
        // Checked without waiting: setUrl() has to bring the loading page to the front before it
        // returns.
        QCOMPARE(preview->currentPage(), 0);
        QCOMPARE(preview->auxWebView()->url().toString(), loadingPage);
        QTRY_COMPARE(preview->currentPage(), 1);
        // Page 1 in front is not enough, as it would also be so with the old article; the title
        // shows that the new one has arrived.
        QVERIFY(preview->mainWebView()->page()->mainFrame()->toHtml().contains(QStringLiteral("Other")));
    }

    void failedLoadShowsErrorPage()
    {
        // The first value limits how long a load may take, the second is the delay between a
        // failure and the error page. With 120000 the limit plays no part here.
        VTpQAndAPreviewWidget::setLoadTimeouts(120000, 50);
        closedPortUrlSeen = closedPortUrl();
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"), closedPortUrlSeen);
        QTRY_COMPARE(preview->auxWebView()->url().toString(), errorPage);
        QCOMPARE(preview->currentPage(), 0);

        // The error page's refresh link starts a new load of the same URL,
        // with the loading page in front until that one fails too.
        VTpQAndAPreviewWidget::setLoadTimeouts(120000, 1000);
        QSignalSpy started(preview->mainWebView(), &QWebView::loadStarted);
        // Calls what the error page's link calls, in that page's own frame, where the external
        // object is available.
        preview->auxWebView()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.reload()"));
        QTRY_COMPARE(preview->auxWebView()->url().toString(), loadingPage);
        QVERIFY(started.count() > 0);
        QCOMPARE(preview->mainWebView()->url().toString(), closedPortUrlSeen);
        QTRY_COMPARE(preview->auxWebView()->url().toString(), errorPage);
    }

    void successBeforeErrorDelayWins()
    {
        VTpQAndAPreviewWidget::setLoadTimeouts(120000, 50);
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"));
        QTRY_COMPARE(preview->currentPage(), 1);
        // Both slots are called directly, so the success surely falls within the 50 ms that the
        // failure waits.
        preview->onLoadFinished(false);
        preview->onLoadFinished(true);
        // Three times the delay. An error page still pending would have replaced the loading page
        // by then.
        QTest::qWait(150);
        QCOMPARE(preview->auxWebView()->url().toString(), loadingPage);
        QCOMPARE(preview->currentPage(), 1);
    }

    void silentServerTimesOut()
    {
        // Connections are taken by the system's listen queue but nobody answers, so the load
        // neither fails nor finishes by itself.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Only the limit of 100 can end this load, and with no delay the error page follows at
        // once.
        VTpQAndAPreviewWidget::setLoadTimeouts(100, 0);
        const QString url = showableSite(QStringLiteral("http://127.0.0.1:%1/never").arg(silent.serverPort()));
        VTpQAndAPreviewWidget *preview = make(QStringLiteral("standard"), url);
        QTRY_COMPARE(preview->auxWebView()->url().toString(), errorPage);
        QCOMPARE(preview->currentPage(), 0);
    }

private:
    // The title goes into the query as it is, so callers should keep to plain words without spaces
    // or signs such as an ampersand.
    QString article(const QString &title) const
    {
        return service.baseUrl().toString() + QStringLiteral("/article?title=") + title;
    }

    // Listening for a moment finds a port that is free; once it is closed, a connection there is
    // refused at once and the load fails quickly.
    static QString closedPortUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return showableSite(QStringLiteral("http://127.0.0.1:%1/gone").arg(port));
    }

    // An empty URL stands for the demo article. The preview is not shown yet, and the main window
    // owns it, so callers need not delete it.
    VTpQAndAPreviewWidget *make(const QString &mode, const QString &url = QString())
    {
        auto *preview = new VTpQAndAPreviewWidget(QStringLiteral("Demo"), url.isEmpty() ? article(QStringLiteral("Demo")) : url,
                                                  mode, mainWindow.get());
        return preview;
    }

    // Keeps the one URL for the whole test, since another call to closedPortUrl() could give
    // another port.
    QString closedPortUrlSeen;
    // The geometry init() gives the main window. Tests that leave it alone expect a centred
    // preview at (319, 209).
    const QRect mainGeometry = QRect(200, 150, 1000, 700);
    QAndADemoService service;
    // Declared after the service and therefore destroyed before it, so no preview outlives the
    // server it loads from.
    std::unique_ptr<VxMainWindow> mainWindow;
};

TELLBOX_TEST_MAIN(TestVTpQAndAPreviewWidget)
#include "tst_vtpqandapreviewwidget.moc"
