#include "testmain.h"

#include "splitterdrag.h"

#include <vcore/vdpiscale.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>

#include <memory>

namespace {

// Pane content that asks for far more room than a pane should take, as a
// web view showing a wide page does.
class GreedyContent : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(1600, 400); }
};

class GreedyPaneCommand : public VxTaskPaneCommand
{
public:
    using VxTaskPaneCommand::VxTaskPaneCommand;
    QWidget *createExtendedWidget(QWidget *parent) override { return new GreedyContent(parent); }
};

} // namespace

// The task pane's width in the main window: where it opens, what it keeps
// while the window changes, and what a drag of the splitter leaves.
class tst_VxMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void paneOpensAtItsWidth_data();
    void paneOpensAtItsWidth();
    void documentsTakeTheGrowth();
    void chosenWidthComesBackAfterShrinking();
    void dragIsReportedAndKept();
    void dragStopsAtTheCap();

private:
    void openPane(int windowWidth);
    int paneWidth() const { return m_window->taskpaneContainer()->width(); }
    int documentWidth() const { return m_window->getMdiArea()->width(); }
    QSplitter *splitter() const { return m_window->findChild<QSplitter *>(QStringLiteral("mainSplitter")); }
    void dragHandleBy(int dx);

    std::unique_ptr<VxMainWindow> m_window;
    std::unique_ptr<GreedyPaneCommand> m_command;
};

void tst_VxMainWindow::init()
{
    setDpiScaleFactor(1.0);
    m_window = std::make_unique<VxMainWindow>();
    m_command = std::make_unique<GreedyPaneCommand>(m_window.get());
    m_command->setText(QStringLiteral("Feedback"));
}

void tst_VxMainWindow::cleanup()
{
    m_command.reset();
    m_window.reset();
    setDpiScaleFactor(1.0);
}

void tst_VxMainWindow::openPane(int windowWidth)
{
    m_window->resize(windowWidth, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_command->trigger();
    QVERIFY(m_window->taskpaneContainer()->isVisible());
    // Whatever the splitter still does with the newly shown pane.
    QCoreApplication::processEvents();
}

void tst_VxMainWindow::dragHandleBy(int dx)
{
    QSplitterHandle *handle = splitter()->handle(1);
    QVERIFY(handle && handle->isVisible());
    dragSplitterHandle(handle, dx);
}

void tst_VxMainWindow::paneOpensAtItsWidth_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("expected");

    // The cap is 40 % of what the splitter has besides its handle.
    const int handle = QApplication::style()->pixelMetric(QStyle::PM_SplitterWidth);
    QTest::newRow("default") << 1.0 << 1180 << 0 << 360;
    QTest::newRow("default, scaled") << 1.5 << 1770 << 0 << 540;
    QTest::newRow("chosen") << 1.0 << 1180 << 420 << 420;
    QTest::newRow("chosen beyond the cap") << 1.0 << 1180 << 700 << int((1180 - handle) * 0.4);
    QTest::newRow("narrow window") << 1.0 << 820 << 0 << int((820 - handle) * 0.4);
    // The pane's own minimum wins over the share in a very narrow window.
    QTest::newRow("narrower than the pane's minimum") << 1.0 << 600 << 0 << 300;
}

void tst_VxMainWindow::paneOpensAtItsWidth()
{
    QFETCH(double, scale);
    QFETCH(int, windowWidth);
    QFETCH(int, chosen);
    QFETCH(int, expected);

    // The pane's fixed sizes are read when it is made.
    setDpiScaleFactor(scale);
    m_command.reset();
    m_window = std::make_unique<VxMainWindow>();
    m_command = std::make_unique<GreedyPaneCommand>(m_window.get());
    if (chosen > 0)
        m_window->setTaskpaneWidth(chosen);
    openPane(windowWidth);
    QCOMPARE(paneWidth(), expected);
    QCOMPARE(documentWidth() + paneWidth() + splitter()->handleWidth(), splitter()->width());
}

void tst_VxMainWindow::documentsTakeTheGrowth()
{
    openPane(1180);
    QCOMPARE(paneWidth(), 360);
    const int documents = documentWidth();
    m_window->resize(1500, 700);
    QCoreApplication::processEvents();
    QCOMPARE(paneWidth(), 360);
    QCOMPARE(documentWidth(), documents + 320);
}

void tst_VxMainWindow::chosenWidthComesBackAfterShrinking()
{
    m_window->setTaskpaneWidth(450);
    openPane(1180);
    QCOMPARE(paneWidth(), 450);
    m_window->resize(900, 700);
    QCoreApplication::processEvents();
    QVERIFY2(paneWidth() <= 900 * 0.4, qPrintable(QString::number(paneWidth())));
    m_window->resize(1180, 700);
    QCoreApplication::processEvents();
    QCOMPARE(paneWidth(), 450);
    // Closing and opening again keeps it too.
    m_window->taskpaneContainer()->closePane();
    m_command->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(paneWidth(), 450);
}

void tst_VxMainWindow::dragIsReportedAndKept()
{
    QSignalSpy chosen(m_window.get(), &VxMainWindow::taskpaneWidthChosen);
    openPane(1180);
    // Opening and resizing are no choice of the user's.
    m_window->resize(1200, 700);
    QCoreApplication::processEvents();
    QCOMPARE(chosen.count(), 0);

    dragHandleBy(-80);
    QCOMPARE(paneWidth(), 440);
    QVERIFY(chosen.count() >= 1);
    QCOMPARE(chosen.last().at(0).toInt(), 440);
    QCOMPARE(m_window->taskpaneWidth(), 440);

    m_window->taskpaneContainer()->closePane();
    m_command->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(paneWidth(), 440);
}

void tst_VxMainWindow::dragStopsAtTheCap()
{
    openPane(1180);
    const int cap = int((1180 - splitter()->handleWidth()) * 0.4);
    dragHandleBy(-400);
    QCOMPARE(paneWidth(), cap);
    QCOMPARE(m_window->taskpaneWidth(), cap);
}

TELLBOX_TEST_MAIN(tst_VxMainWindow)

#include "tst_vxmainwindow.moc"
