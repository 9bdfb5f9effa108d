// The width the user drags the task pane to, kept in the sample host's own
// settings (under the test's private configuration directory) and given
// back to the next window, at the base density.

#include "testmain.h"

#include "splitterdrag.h"

#include "commandcatalogue.h"
#include "samplemainwindow.h"
#include "taskpanewidthmemory.h"

#include <vcore/vdpiscale.h>
#include <vcore/vxtaskpanecommand.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStandardPaths>

#include <memory>

class tst_TaskPaneWidthMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void draggedWidthSurvivesARestart();
    void storedAtTheBaseDensity_data();
    void storedAtTheBaseDensity();
    void draggedWidthStoredAtTheBaseDensity_data();
    void draggedWidthStoredAtTheBaseDensity();
    void nothingStoredOpensAtTheDefault();

private:
    // A window as the host starts it, with a pane open in it.
    std::unique_ptr<SampleMainWindow> startWindow();
    static int paneWidth(SampleMainWindow *window) { return window->taskpaneContainer()->width(); }
    static void dragHandleBy(SampleMainWindow *window, int dx);

    CommandCatalogue m_catalogue;
    std::unique_ptr<VxTaskPaneCommand> m_pane;
};

void tst_TaskPaneWidthMemory::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantor"));
    QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    // The host's own file, in the private directory the test set up.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(config.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    QCOMPARE(QSettings().fileName(), config + QStringLiteral("/Vantor/zefro.conf"));
}

void tst_TaskPaneWidthMemory::init()
{
    QSettings().clear();
    setDpiScaleFactor(1.0);
}

void tst_TaskPaneWidthMemory::cleanup()
{
    m_pane.reset();
    setDpiScaleFactor(1.0);
}

std::unique_ptr<SampleMainWindow> tst_TaskPaneWidthMemory::startWindow()
{
    auto window = std::make_unique<SampleMainWindow>(m_catalogue);
    window->resize(int(dpiScaled(1180)), int(dpiScaled(760)));
    window->show();
    m_pane = std::make_unique<VxTaskPaneCommand>(window.get());
    m_pane->trigger();
    QCoreApplication::processEvents();
    return window;
}

void tst_TaskPaneWidthMemory::dragHandleBy(SampleMainWindow *window, int dx)
{
    dragSplitterHandle(window->findChild<QSplitter *>(QStringLiteral("mainSplitter"))->handle(1), dx);
}

void tst_TaskPaneWidthMemory::draggedWidthSurvivesARestart()
{
    {
        std::unique_ptr<SampleMainWindow> window = startWindow();
        QCOMPARE(paneWidth(window.get()), 360);
        dragHandleBy(window.get(), -70);
        QCOMPARE(paneWidth(window.get()), 430);
    }
    QCOMPARE(QSettings().value(TaskPaneWidthMemory::settingsKey()).toDouble(), 430.0);
    // Not in the add-on's per-user key.
    QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Vantor/Office.conf")));

    std::unique_ptr<SampleMainWindow> again = startWindow();
    QCOMPARE(paneWidth(again.get()), 430);
}

void tst_TaskPaneWidthMemory::storedAtTheBaseDensity_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("expected");
    QTest::newRow("1x") << 1.0 << 400;
    QTest::newRow("1.5x") << 1.5 << 600;
}

void tst_TaskPaneWidthMemory::storedAtTheBaseDensity()
{
    QFETCH(double, scale);
    QFETCH(int, expected);
    QSettings().setValue(TaskPaneWidthMemory::settingsKey(), 400.0);
    setDpiScaleFactor(scale);
    std::unique_ptr<SampleMainWindow> window = startWindow();
    QCOMPARE(window->taskpaneWidth(), expected);
    QCOMPARE(paneWidth(window.get()), expected);
}

// The width the user drags to is kept at the base density: the same
// logical width whatever the scale of the screen it was dragged on.
void tst_TaskPaneWidthMemory::draggedWidthStoredAtTheBaseDensity_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("draggedTo");
    QTest::newRow("1x") << 1.0 << -60 << 420;
    QTest::newRow("1.5x") << 1.5 << -90 << 630;
}

void tst_TaskPaneWidthMemory::draggedWidthStoredAtTheBaseDensity()
{
    QFETCH(double, scale);
    QFETCH(int, dx);
    QFETCH(int, draggedTo);
    setDpiScaleFactor(scale);
    {
        std::unique_ptr<SampleMainWindow> window = startWindow();
        QCOMPARE(paneWidth(window.get()), dpiScaledLength(360));
        dragHandleBy(window.get(), dx);
        QCOMPARE(paneWidth(window.get()), draggedTo);
        QCOMPARE(QSettings().value(TaskPaneWidthMemory::settingsKey()).toDouble(), 420.0);
    }
    // A window on a screen of another scale opens at the same logical width.
    setDpiScaleFactor(scale == 1.0 ? 1.5 : 1.0);
    std::unique_ptr<SampleMainWindow> again = startWindow();
    QCOMPARE(paneWidth(again.get()), dpiScaledLength(420));
}

void tst_TaskPaneWidthMemory::nothingStoredOpensAtTheDefault()
{
    QSettings().setValue(TaskPaneWidthMemory::settingsKey(), QStringLiteral("wide"));
    std::unique_ptr<SampleMainWindow> window = startWindow();
    QCOMPARE(paneWidth(window.get()), 360);
    // Opening and resizing store nothing.
    window->resize(1300, 760);
    QCoreApplication::processEvents();
    QCOMPARE(QSettings().value(TaskPaneWidthMemory::settingsKey()).toString(), QStringLiteral("wide"));
}

TELLBOX_TEST_MAIN(tst_TaskPaneWidthMemory)

#include "tst_taskpanewidthmemory.moc"
