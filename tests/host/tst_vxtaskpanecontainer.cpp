/*
 * Exercises the container that shows task pane commands inside a main window: opening, closing,
 * reuse of content, and what happens when a command dies. init() shows a window and fetches its
 * container; the tests then drive it through showPane() and look at visibility, the current
 * command and the content widget. LabelPaneCommand counts how often content is requested, which
 * tells reuse from rebuilding.
 */
#include "testmain.h"

#include <vcore/vmdiarea.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

// A pane command whose content is a label; it counts the requests.
class LabelPaneCommand : public VxTaskPaneCommand
{
public:
    explicit LabelPaneCommand(QObject *host)
        : VxTaskPaneCommand(host)
    {
        setText(QStringLiteral("Help"));
    }

    QWidget *createExtendedWidget(QWidget *parent) override
    {
        ++created;
        return new QLabel(QStringLiteral("pane"), parent);
    }

    int created = 0;
};

} // namespace

class tst_VxTaskPaneContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hiddenUntilAPaneOpens();
    void contentIsMadeOnce();
    void closeButtonHides();
    void commandWithoutContent();
    void contentGoesWithCommand();

private:
    std::unique_ptr<VxMainWindow> m_window;
    // Comes from m_window, so init() fetches it anew for each test.
    VxTaskPaneContainer *m_container = nullptr;
};

void tst_VxTaskPaneContainer::init()
{
    m_window = std::make_unique<VxMainWindow>();
    m_window->resize(900, 600);
    // A child widget reports isVisible() only while its window is shown, so without this the
    // visibility checks would say nothing about the container itself.
    m_window->show();
    m_container = m_window->taskpaneContainer();
}

void tst_VxTaskPaneContainer::cleanup()
{
    m_window.reset();
}

void tst_VxTaskPaneContainer::hiddenUntilAPaneOpens()
{
    QVERIFY(m_container);
    QVERIFY(m_window->getMdiArea());
    QVERIFY(m_window->getMdiArea()->isVisible());
    QVERIFY(!m_container->isVisible());
    QVERIFY(!m_container->currentCommand());
}

void tst_VxTaskPaneContainer::contentIsMadeOnce()
{
    // The spy stores signal arguments as meta types, so the pointer type is registered before the
    // spy is made.
    qRegisterMetaType<VxTaskPaneCommand *>();
    LabelPaneCommand command(m_window.get());
    QSignalSpy shown(m_container, &VxTaskPaneContainer::paneShown);

    m_container->showPane(&command);
    m_container->showPane(&command);
    QCOMPARE(command.created, 1);
    // Showing the same pane twice emits paneShown twice but asks for content once.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).value<VxTaskPaneCommand *>(), &command);
    QVERIFY(m_container->isVisible());
    QCOMPARE(m_container->currentCommand(), &command);
    QWidget *content = m_container->paneWidget(&command);
    QVERIFY(content);
    QCOMPARE(command.extendedWidget(), content);
    QVERIFY(content->isVisible());
    QVERIFY(m_container->isAncestorOf(content));
    QCOMPARE(m_container->findChild<QLabel *>(QStringLiteral("taskpaneTitle"))->text(), QStringLiteral("Help"));
}

// Closing hides the container and clears the current command but keeps the content: created is
// still 1 after the second showPane().
void tst_VxTaskPaneContainer::closeButtonHides()
{
    LabelPaneCommand command(m_window.get());
    m_container->showPane(&command);
    auto *close = m_container->findChild<QToolButton *>(QStringLiteral("taskpaneClose"));
    QVERIFY(close);
    close->click();
    QVERIFY(!m_container->isVisible());
    QVERIFY(!m_container->currentCommand());

    // Opening it again reuses the content.
    m_container->showPane(&command);
    QVERIFY(m_container->isVisible());
    QCOMPARE(command.created, 1);
}

void tst_VxTaskPaneContainer::commandWithoutContent()
{
    LabelPaneCommand withContent(m_window.get());
    // The plain base class yields no content, yet its pane still opens and becomes current.
    VxTaskPaneCommand empty(m_window.get());
    empty.setText(QStringLiteral("Empty"));
    m_container->showPane(&withContent);
    m_container->showPane(&empty);
    QVERIFY(m_container->isVisible());
    QCOMPARE(m_container->currentCommand(), &empty);
    QVERIFY(!m_container->paneWidget(&empty));
    // The other pane's content is not shown under this pane's title.
    QVERIFY(!m_container->paneWidget(&withContent)->isVisible());
}

// The command is on the heap so that it can be destroyed in mid-test. The QPointer turns null when
// the widget is deleted; no event loop runs in between, so content merely queued with
// deleteLater() would fail the check.
void tst_VxTaskPaneContainer::contentGoesWithCommand()
{
    auto command = std::make_unique<LabelPaneCommand>(m_window.get());
    m_container->showPane(command.get());
    QPointer<QWidget> content = m_container->paneWidget(command.get());
    QVERIFY(content);
    command.reset();
    QVERIFY(!content);
    QVERIFY(!m_container->isVisible());
}

TELLBOX_TEST_MAIN(tst_VxTaskPaneContainer)

#include "tst_vxtaskpanecontainer.moc"
