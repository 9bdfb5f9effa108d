// What a screen reader is told about the link preview window and the
// buttons it paints into its title bar, in English and in Chinese.

#include "accessibleeventlog.h"
#include "testmain.h"

#include "qanda/vtpqandapreviewtitlebutton.h"
#include "qanda/vtpqandapreviewwidget.h"
#include "qanda/vxcompositorwatch.h"
#include "resources/bundledata.h"

#include <vcore/vxmainwindow.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QResource>
#include <QTranslator>

#include <memory>

// Each test opens a preview on a fresh main window, reads it through QAccessible and compares the
// answers with the widget's own geometry and state. The tests count on a fixed order of children:
// the maximize button is child 0, the close button child 1.
class tst_VTpQAndAPreviewAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void names_data();
    void names();
    void buttonsLieWherePainted_data();
    void buttonsLieWherePainted();
    void pressingTheButtons();
    void hoverAndPressShow();
    void keyboardMaximizesAndRestores_data();
    void keyboardMaximizesAndRestores();
    void tabReachesTheButtons();

private:
    // The preview is built on m_mainWindow, so it must not be used once cleanup() has reset that
    // window.
    VTpQAndAPreviewWidget *makePreview(const QString &title, const QString &mode = QString());

    // Loaded once for all tests but installed only by the Chinese rows of names().
    QTranslator m_chinese;
    std::unique_ptr<VxMainWindow> m_mainWindow;
};

void tst_VTpQAndAPreviewAccessible::initTestCase()
{
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    // The path of the translation file comes from the build as a macro.
    QVERIFY(m_chinese.load(QStringLiteral(TELLBOX_TEST_QM_FILE)));
}

void tst_VTpQAndAPreviewAccessible::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VTpQAndAPreviewAccessible::init()
{
    // Fixes the compositor state so that results do not depend on the desktop running the tests.
    // It is set before any window exists. Qt Test calls init() and cleanup() around every data
    // row, so a row that changes the state does not affect the next.
    VxCompositorWatch::setOverride(VxCompositorWatch::Running);
    m_mainWindow = std::make_unique<VxMainWindow>();
    m_mainWindow->setGeometry(200, 150, 1000, 700);
}

void tst_VTpQAndAPreviewAccessible::cleanup()
{
    // The window goes before the translator, so it gets no language change event while being torn
    // down.
    m_mainWindow.reset();
    // Without this, English rows run after a Chinese one would read Chinese names. Removing a
    // translator that was not installed does nothing.
    QCoreApplication::removeTranslator(&m_chinese);
    VxCompositorWatch::setOverride(VxCompositorWatch::AskDesktop);
}

VTpQAndAPreviewWidget *tst_VTpQAndAPreviewAccessible::makePreview(const QString &title, const QString &mode)
{
    // A page that never loads is enough: the frame is what is asked about.
    auto *preview = new VTpQAndAPreviewWidget(title, QStringLiteral("about:blank"), mode, m_mainWindow.get());
    // Shown before it is returned, because the tests read screen positions, visibility and focus.
    preview->showPreview();
    return preview;
}

void tst_VTpQAndAPreviewAccessible::names_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("maximize");
    QTest::addColumn<QString>("restore");
    QTest::addColumn<QString>("close");

    QTest::newRow("en") << false << QStringLiteral("Insert a table") << QStringLiteral("Insert a table")
                        << QStringLiteral("Maximize") << QStringLiteral("Restore") << QStringLiteral("Close");
    // A window without a title still needs a name, so a translated word for "Preview" takes its
    // place.
    QTest::newRow("en, no title") << false << QString() << QStringLiteral("Preview") << QStringLiteral("Maximize")
                                  << QStringLiteral("Restore") << QStringLiteral("Close");
    QTest::newRow("zh_CN") << true << QStringLiteral("插入表格") << QStringLiteral("插入表格")
                           << QStringLiteral("最大化") << QStringLiteral("还原") << QStringLiteral("关闭");
    QTest::newRow("zh_CN, no title") << true << QString() << QStringLiteral("预览") << QStringLiteral("最大化")
                                     << QStringLiteral("还原") << QStringLiteral("关闭");
}

void tst_VTpQAndAPreviewAccessible::names()
{
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, windowName);
    QFETCH(QString, maximize);
    QFETCH(QString, restore);
    QFETCH(QString, close);
    // Installed before the preview is made, so names are translated whether they are fetched at
    // construction or when asked for.
    if (chinese)
        QVERIFY(QCoreApplication::installTranslator(&m_chinese));

    VTpQAndAPreviewWidget *preview = makePreview(title);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), windowName);
    // A lower bound, since the web views are children too.
    QVERIFY(window->childCount() >= 2);
    QAccessibleInterface *maxButton = window->child(0);
    QAccessibleInterface *closeButton = window->child(1);
    QVERIFY(maxButton && closeButton);
    QCOMPARE(maxButton->role(), QAccessible::Button);
    QCOMPARE(closeButton->role(), QAccessible::Button);
    QCOMPARE(maxButton->text(QAccessible::Name), maximize);
    QCOMPARE(closeButton->text(QAccessible::Name), close);
    // The link upwards must agree with the one downwards, as assistive tools walk the tree both
    // ways.
    QCOMPARE(maxButton->parent(), window);

    preview->setPreviewMaximized(true);
    // The interface fetched earlier is asked again: its name has to follow the state and offer
    // what the next press would do.
    QCOMPARE(maxButton->text(QAccessible::Name), restore);

    // A page that renames the preview renames the window.
    preview->setTitle(QStringLiteral("Other"));
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Other"));
}

void tst_VTpQAndAPreviewAccessible::buttonsLieWherePainted_data()
{
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<QString>("mode");
    // The rows hold no coordinates; the expected rectangles are read from the preview itself in
    // each state.
    QTest::newRow("shadowed") << true << QString();
    QTest::newRow("no compositor") << false << QString();
    QTest::newRow("maximised") << true << QStringLiteral("max");
}

void tst_VTpQAndAPreviewAccessible::buttonsLieWherePainted()
{
    QFETCH(bool, compositing);
    QFETCH(QString, mode);
    // Replaces the value from init() before the preview is built.
    VxCompositorWatch::setOverride(compositing ? VxCompositorWatch::Running : VxCompositorWatch::NotRunning);

    VTpQAndAPreviewWidget *preview = makePreview(QStringLiteral("Demo"), mode);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    // Accessible rectangles are in screen coordinates, the button rectangles in the preview's own.
    // Only the corner is mapped, the size stays: with the preview at (100, 50), a button at (10,
    // 5) is expected at (110, 55).
    const QRect close(preview->mapToGlobal(preview->closeButtonRect().topLeft()), preview->closeButtonRect().size());
    const QRect max(preview->mapToGlobal(preview->maxButtonRect().topLeft()), preview->maxButtonRect().size());
    QCOMPARE(window->child(1)->rect(), close);
    QCOMPARE(window->child(0)->rect(), max);
    // Compared by pointer, so a hit test has to return the very interface that child() gives.
    QCOMPARE(window->childAt(close.center().x(), close.center().y()), window->child(1));
    QCOMPARE(window->childAt(max.center().x(), max.center().y()), window->child(0));
    // Index and child must be inverse to each other for all children, the web views included.
    for (int i = 0; i < window->childCount(); ++i)
        QCOMPARE(window->indexOfChild(window->child(i)), i);
    // The web views come after the buttons.
    QAccessibleInterface *page = window->childAt(preview->mapToGlobal(preview->pageRect().center()).x(),
                                                 preview->mapToGlobal(preview->pageRect().center()).y());
    QVERIFY(page);
    QVERIFY(window->indexOfChild(page) >= 2);
}

void tst_VTpQAndAPreviewAccessible::pressingTheButtons()
{
    VTpQAndAPreviewWidget *preview = makePreview(QStringLiteral("Demo"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    QAccessibleActionInterface *max = window->child(0)->actionInterface();
    QAccessibleActionInterface *close = window->child(1)->actionInterface();
    QVERIFY(max && close);
    QCOMPARE(max->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The close button announces Escape as its key, in the platform's own spelling.
    QCOMPARE(close->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)});

    // One action serves both directions: the first press maximizes, the second restores.
    max->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(preview->isPreviewMaximized());
    max->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!preview->isPreviewMaximized());
    close->doAction(QAccessibleActionInterface::pressAction());
    // Closing hides the preview without deleting it at once, so the widget and its interfaces can
    // still be asked.
    QVERIFY(!preview->isVisible());
    QVERIFY(window->child(1)->state().invisible);
}

void tst_VTpQAndAPreviewAccessible::hoverAndPressShow()
{
    VTpQAndAPreviewWidget *preview = makePreview(QStringLiteral("Demo"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    // The point is in the preview's coordinates, and the events below are sent straight to the
    // preview, so the place of the real pointer does not matter.
    const QPoint onClose = preview->closeButtonRect().center();
    QMouseEvent move(QEvent::MouseMove, onClose, preview->mapToGlobal(onClose), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    QVERIFY(window->child(1)->state().hotTracked);
    QVERIFY(!window->child(0)->state().hotTracked);
    QMouseEvent press(QEvent::MouseButtonPress, onClose, preview->mapToGlobal(onClose), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &press);
    // No release has been sent, so the button is asked while it is still held down.
    QVERIFY(window->child(1)->state().pressed);
}

void tst_VTpQAndAPreviewAccessible::keyboardMaximizesAndRestores_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onTheButton");

    // The two shortcuts are tried while the maximize button has no focus; Space and Enter are
    // tried after it has been given focus.
    QTest::newRow("Alt+F10") << int(Qt::Key_F10) << int(Qt::AltModifier) << false;
    QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << false;
    QTest::newRow("Space on the button") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter on the button") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
}

void tst_VTpQAndAPreviewAccessible::keyboardMaximizesAndRestores()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onTheButton);

    VTpQAndAPreviewWidget *preview = makePreview(QStringLiteral("Demo"));
    // Key events reach a focus widget only in an active window, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(preview));
    if (onTheButton) {
        preview->maxRestoreButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(preview->maxRestoreButton()->hasFocus());
    }
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    QAccessibleInterface *maxButton = window->child(0);
    // The interface stands for a real child widget, which lets the logged events be matched to the
    // button by object.
    QCOMPARE(maxButton->object(), static_cast<QObject *>(preview->maxRestoreButton()));

    // Started after the setup, so that it records what the key presses cause.
    AccessibleEventLog log;
    QStringList names;
    // The same key is pressed twice, to maximize and then to restore.
    for (bool maximizedAfter : {true, false}) {
        // Sent to the window instead of a widget, so Qt chooses the receiver by focus, as it does
        // for a real key.
        QTest::keyClick(preview->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(preview->isPreviewMaximized(), maximizedAfter);
        // Still over the painted button, in either state.
        QCOMPARE(preview->maxRestoreButton()->geometry(), preview->maxButtonRect());
        QCOMPARE(maxButton->rect(), QRect(preview->mapToGlobal(preview->maxButtonRect().topLeft()),
                                          preview->maxButtonRect().size()));
    }
    for (const AccessibleEventLog::Entry &entry : log.ofType(QAccessible::NameChanged))
        if (entry.object == preview->maxRestoreButton())
            names << entry.name;
    // One event for each change, in order: maximizing announces "Restore", restoring announces
    // "Maximize". A missing or repeated event fails here.
    QCOMPARE(names, (QStringList{QStringLiteral("Restore"), QStringLiteral("Maximize")}));
    QVERIFY(preview->isVisible());
    // Changing the size must not move focus onto the button or away from it.
    QCOMPARE(preview->maxRestoreButton()->hasFocus(), onTheButton);
}

void tst_VTpQAndAPreviewAccessible::tabReachesTheButtons()
{
    VTpQAndAPreviewWidget *preview = makePreview(QStringLiteral("Demo"));
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QWidget *maxButton = preview->maxRestoreButton();
    QWidget *closeButton = preview->closeButton();
    // The window opens on its page, not on a button.
    QVERIFY(!maxButton->hasFocus() && !closeButton->hasFocus());

    AccessibleEventLog log;
    // The page may take some Tab stops of its own before the button is reached; the limit of five
    // ends the loop if it never is.
    for (int i = 0; i < 5 && !maxButton->hasFocus(); ++i)
        QTest::keyClick(preview->windowHandle(), Qt::Key_Tab);
    QVERIFY(maxButton->hasFocus());
    QTest::keyClick(preview->windowHandle(), Qt::Key_Tab);
    QVERIFY(closeButton->hasFocus());
    // Qt delivers Shift+Tab as the Backtab key with Shift held.
    QTest::keyClick(preview->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(maxButton->hasFocus());

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(window->child(0)->state().focusable);
    QVERIFY(window->child(0)->state().focused);
    QVERIFY(!window->child(1)->state().focused);
    const QStringList trail = log.focusTrail();
    // Makes sure the start index below is not negative.
    QVERIFY(trail.size() >= 3);
    // Only the end of the trail is compared, since earlier entries depend on the stops before the
    // buttons. With five entries, mid(2) leaves the last three: Tab to maximize, Tab to close,
    // Backtab to maximize.
    QCOMPARE(trail.mid(trail.size() - 3), (QStringList{QStringLiteral("Maximize, button"), QStringLiteral("Close, button"),
                                                      QStringLiteral("Maximize, button")}));
    // Focused, the button shows a ring over the painted one.
    const QImage withRing = maxButton->grab().toImage();
    // Takes focus off the maximize button for the second picture and leaves it on the close
    // button, which the Space below then presses.
    closeButton->setFocus(Qt::TabFocusReason);
    const QImage withoutRing = maxButton->grab().toImage();
    QVERIFY(withRing != withoutRing);

    QTest::keyClick(preview->windowHandle(), Qt::Key_Space);
    QVERIFY(!preview->isVisible());
}

TELLBOX_TEST_MAIN(tst_VTpQAndAPreviewAccessible)

#include "tst_vtpqandapreviewaccessible.moc"
