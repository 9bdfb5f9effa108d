/*
 * Checks how the application object hands out its services and finds main windows, either the one
 * an object belongs to or the current one. Each test starts with a fresh VxMainWindow from init(),
 * which the application knows of without being told by the test. The lookup cases are table
 * driven: a row carries a function that builds the start object, and findRelativeMainWindow() runs
 * it against the live window.
 */
#include "testmain.h"

#include <vcore/vaccountservice.h>
#include <vcore/vcommand.h>
#include <vcore/vpluginexcontrol.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>

class tst_VxApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void services();
    void findRelativeMainWindow_data();
    void findRelativeMainWindow();
    void transientParentWindow();
    void currentMainWindowFallsBack();
    void currentMainWindowIsTheActiveOne();

private:
    // Null once currentMainWindowFallsBack() has dropped it early; the reset in cleanup() then
    // does nothing.
    std::unique_ptr<VxMainWindow> m_window;
};

// Builds the object to start from, below the main window or beside it.
using Probe = std::function<QObject *(VxMainWindow *window, QWidget *outside)>;
// Lets QTest carry the function type through addColumn() and QFETCH, which store values as meta
// types.
Q_DECLARE_METATYPE(Probe)

void tst_VxApplication::init()
{
    m_window = std::make_unique<VxMainWindow>();
}

void tst_VxApplication::cleanup()
{
    m_window.reset();
}

void tst_VxApplication::services()
{
    VxApplication *app = VxApplication::instance();
    QVERIFY(app);
    QVERIFY(app->getPluginExControl());
    QVERIFY(!app->getPluginExControl()->isPluginDisabled());
    QVERIFY(app->accountService());
}

// QTest fills the table before init() runs for the first row, so m_window is null here. The rows
// therefore hold functions that receive the window later, not ready-made objects.
void tst_VxApplication::findRelativeMainWindow_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<bool>("inWindow");

    QTest::newRow("the window") << Probe([](VxMainWindow *w, QWidget *) -> QObject * { return w; }) << true;
    QTest::newRow("nested widget") << Probe([](VxMainWindow *w, QWidget *) -> QObject * {
        return new QLabel(new QWidget(w->centralWidget()));
    }) << true;
    QTest::newRow("plain object below a widget") << Probe([](VxMainWindow *w, QWidget *) -> QObject * {
        return new QObject(new QLabel(w->centralWidget()));
    }) << true;
    // The dialog is a top-level window itself, so the search has to carry on past it to its
    // parent.
    QTest::newRow("dialog of the window") << Probe([](VxMainWindow *w, QWidget *) -> QObject * {
        return new QLabel(new QDialog(w));
    }) << true;
    // Commands owned outside the window: only the host leads to it.
    QTest::newRow("command hosted by a widget") << Probe([](VxMainWindow *w, QWidget *outside) -> QObject * {
        return new VCommand(new QLabel(w->centralWidget()), outside);
    }) << true;
    // Two hosts to follow: from the outer command to the inner one, then to the window.
    QTest::newRow("command hosted by a command") << Probe([](VxMainWindow *w, QWidget *outside) -> QObject * {
        return new VCommand(new VCommand(w, outside), outside);
    }) << true;
    QTest::newRow("command without host, parent in window") << Probe([](VxMainWindow *w, QWidget *) -> QObject * {
        return new VCommand(nullptr, w->centralWidget());
    }) << true;
    // The host takes precedence over the parent: it leads to no main window, so the result is null
    // although the parent is one.
    QTest::newRow("command hosted outside, parent in window") << Probe([](VxMainWindow *w, QWidget *outside) -> QObject * {
        return new VCommand(outside, w);
    }) << false;
    QTest::newRow("unrelated widget") << Probe([](VxMainWindow *, QWidget *outside) -> QObject * {
        return new QLabel(outside);
    }) << false;
    QTest::newRow("null") << Probe([](VxMainWindow *, QWidget *) -> QObject * { return nullptr; }) << false;
}

void tst_VxApplication::findRelativeMainWindow()
{
    QFETCH(Probe, probe);
    QFETCH(bool, inWindow);

    // Owns the commands and labels built beside the window and deletes them when the test returns;
    // objects built below the window go with it in cleanup().
    QWidget outside;
    QObject *object = probe(m_window.get(), &outside);
    QCOMPARE(VxApplication::instance()->findRelativeMainWindowX(object), inWindow ? m_window.get() : nullptr);
}

void tst_VxApplication::transientParentWindow()
{
    m_window->show();
    QWidget window;
    auto *label = new QLabel(&window);
    // A widget that was never shown has no native window yet; winId() creates it, as
    // windowHandle() would otherwise be null. The transient parent is the only link between the
    // two windows.
    window.winId();
    window.windowHandle()->setTransientParent(m_window->windowHandle());
    QCOMPARE(VxApplication::instance()->findRelativeMainWindowX(label), m_window.get());
}

void tst_VxApplication::currentMainWindowFallsBack()
{
    VxApplication *app = VxApplication::instance();
    QCOMPARE(app->currentMainWindow(), m_window.get());
    {
        // Neither window has been activated in this test, so the newest one is current. Leaving
        // the block destroys it, and the choice must return to m_window.
        VxMainWindow later;
        QCOMPARE(app->currentMainWindow(), &later);
        QCOMPARE(app->mainWindows(), (QList<VxMainWindow *>{m_window.get(), &later}));
    }
    QCOMPARE(app->currentMainWindow(), m_window.get());
    m_window.reset();
    QVERIFY(!app->currentMainWindow());
    QVERIFY(app->mainWindows().isEmpty());
}

void tst_VxApplication::currentMainWindowIsTheActiveOne()
{
    VxApplication *app = VxApplication::instance();
    // Registered last, never shown.
    VxMainWindow later;
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(app->currentMainWindow(), m_window.get());

    // While a window that is no main window has the focus, the main window
    // used last stays current even though another was created after it.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(app->currentMainWindow(), m_window.get());
}

TELLBOX_TEST_MAIN(tst_VxApplication)

#include "tst_vxapplication.moc"
