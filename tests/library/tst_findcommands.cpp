// Find Commands from end to end, with the real library loaded into a host:
// click the box, type, wait, choose a result, and read the statistics log.

#include "recordingcommands.h"
#include "statisticslog.h"
#include "testmain.h"

#include <vcore/vcommand.h>
#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vinfocollector.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmdiarea.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxmainwindow.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <dlfcn.h>

namespace {

QPointer<VPopupWidget> openPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<VPopupWidget *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

// How the user starts the search, and how the result popup is closed.
enum class Start { Enter, SearchButton, Wait };
enum class Close { Escape, ClickOutside, Choose };

// Closes the popup the moment it shows, counting every popup that opens,
// the way a user who is quick with the keyboard meets them.
class PopupCloser : public QObject
{
public:
    PopupCloser(Close how, QObject *parent)
        : QObject(parent)
        , m_how(how)
    {
        connect(&m_poll, &QTimer::timeout, this, &PopupCloser::poll);
        m_poll.start(10);
    }

    int opened() const { return m_seen.size(); }

private:
    void poll()
    {
        QPointer<VPopupWidget> popup = openPopup();
        if (!popup || m_closed.contains(popup.data()))
            return;
        m_seen.insert(popup.data());
        // Keys and clicks reach a popup once it is the active window, not
        // before: closing it earlier would leave the activation to come
        // to a window that is gone.
        if (!popup->windowHandle() || !popup->windowHandle()->isActive())
            return;
        m_closed.insert(popup.data());
        QWidget *content = popup->contentWidget() ? popup->contentWidget() : popup.data();
        switch (m_how) {
        case Close::Escape:
            QTest::keyClick(content, Qt::Key_Escape);
            break;
        case Close::ClickOutside:
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
            break;
        case Close::Choose:
            QTest::keyClick(content, Qt::Key_Return);
            break;
        }
    }

    Close m_how;
    QTimer m_poll;
    QSet<QObject *> m_seen;
    QSet<QObject *> m_closed;
};

QStringList codes(const QList<QStringList> &records)
{
    QStringList result;
    for (const QStringList &record : records)
        for (const QString &field : record)
            if (field.startsWith(QLatin1String("p4=")))
                result << field.mid(3);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Close)

class TestFindCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void boxFaceInstalled();
    void searchAndChoose();
    void oneSearchPerAction_data();
    void oneSearchPerAction();

private:
    // Puts the box into editing by a click, with whatever it held selected.
    void clickIntoBox();

    QTemporaryDir m_logDir;
    QString m_log;
    VxMainWindow *m_window = nullptr;
    RecordingCommands *m_registry = nullptr;
    QLineEdit *m_document = nullptr;
    VCommand *m_insertTable = nullptr;
    void *m_library = nullptr;
    bool m_boxFaceMissing = false;
    QPointer<QWidget> m_box;
    QPointer<QLineEdit> m_edit;
};

void TestFindCommands::initTestCase()
{
    m_window = new VxMainWindow;
    m_registry = new RecordingCommands;
    m_window->setCommands(m_registry);
    VCommands *registry = m_registry;
    auto addTrigger = [&](const QString &id, const QString &caption, bool enabled) {
        auto *command = new VTriggerCommand(m_window, m_window);
        command->setText(caption);
        command->setEnabled(enabled);
        registry->addCommand(id, command);
        return command;
    };
    addTrigger(QStringLiteral("TableProps"), QStringLiteral("Table Properties"), false);
    m_insertTable = addTrigger(QStringLiteral("InsertTable"), QStringLiteral("Insert Table"), true);
    addTrigger(QStringLiteral("Form Control"), QStringLiteral("Table Form Control"), true); // forbidden
    addTrigger(QStringLiteral("Bold"), QStringLiteral("Bold"), true);
    // A document that can take the focus away from the box.
    m_document = new QLineEdit;
    m_window->getMdiArea()->addDocument(m_document, QStringLiteral("Document 1"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    m_boxFaceMissing = !QFontDatabase().hasFamily(QStringLiteral("Microsoft YaHei"));
    m_library = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(m_library, dlerror());
    QCoreApplication::processEvents();
    auto *bar = qobject_cast<VDocTabbarEx *>(m_window->getMdiArea()->tabBarEx());
    m_box = bar->commandSearchWidget();
    QVERIFY(m_box);
}

void TestFindCommands::cleanupTestCase()
{
    delete m_window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_library)
        QCOMPARE(dlclose(m_library), 0);
    // The library takes its stand-in face back with it.
    QVERIFY(QFont::substitutes(QStringLiteral("Microsoft YaHei")).isEmpty());
}

void TestFindCommands::init()
{
    static int run = 0;
    m_log = m_logDir.filePath(QStringLiteral("stats%1.log").arg(++run));
    VInfoCollector::setLogFile(m_log);
    m_registry->asked.clear();
}

void TestFindCommands::cleanup()
{
    if (QPointer<VPopupWidget> popup = openPopup())
        popup->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFindCommands::clickIntoBox()
{
    // The offscreen platform activates every popup and hands nothing back
    // when it goes; a desktop's window manager gives the activation back to
    // the main window, as this does, asked through the platform so that it
    // comes after what the popup's going still has queued.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // From editing, a click in the box would only place the cursor.
    m_document->setFocus();
    QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, QPoint(40, m_box->height() / 2));
    m_edit = m_box->findChild<QLineEdit *>();
    QVERIFY(m_edit);
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestFindCommands::boxFaceInstalled()
{
    if (!m_boxFaceMissing)
        QSKIP("the box's face is installed here");
    // Loaded, the library draws its texts in a face of the metrics they
    // were laid out for, under the family name it asks for.
    const QFont font(QStringLiteral("Microsoft YaHei"), 9);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

void TestFindCommands::searchAndChoose()
{
    // Click into the box and type; the search starts a second later.
    clickIntoBox();
    QTest::keyClicks(m_edit, QStringLiteral("table"));

    QStringList shown;
    QString highlighted;
    bool ran = false;
    connect(m_insertTable, &VCommand::triggered, this, [&] { ran = true; });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QPointer<VPopupWidget> popup = openPopup();
        if (!popup)
            return;
        poll.stop();
        auto *menu = qobject_cast<VMenuWidget *>(popup->contentWidget());
        if (menu) {
            for (VMenuWidgetItem *item : menu->items())
                shown << item->command()->text();
            if (menu->currentItem())
                highlighted = menu->currentItem()->command()->text();
        }
        // Choose the highlighted entry as a user would.
        QTest::keyClick(popup->contentWidget() ? popup->contentWidget() : popup.data(), Qt::Key_Return);
        if (popup)
            popup->hide();
    });
    poll.start(50);
    QTRY_VERIFY(!shown.isEmpty());

    // Ranked by score (a disabled prefix match outranks an enabled match
    // further in), the forbidden id left out; the first runnable entry
    // is the highlighted one.
    QCOMPARE(shown, (QStringList{QStringLiteral("Table Properties"), QStringLiteral("Insert Table")}));
    QCOMPARE(highlighted, QStringLiteral("Insert Table"));
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!openPopup());
    disconnect(m_insertTable, nullptr, this, nullptr);

    const QList<QStringList> sent = StatisticsLog::records(m_log);
    const QStringList common = {QStringLiteral("dm=/zefro/client/app"), QStringLiteral("action=cmdsearch")};
    QCOMPARE(sent.size(), 3);
    const QStringList opened = common + QStringList{QStringLiteral("pnum=5"), QStringLiteral("p4=1")};
    const QStringList searched =
        common + QStringList{QStringLiteral("pnum=6"), QStringLiteral("p4=2"), QStringLiteral("p5=table")};
    const QStringList chosen = common + QStringList{QStringLiteral("pnum=8"), QStringLiteral("p4=3"),
                                                    QStringLiteral("p5=table"), QStringLiteral("p6=InsertTable"),
                                                    QStringLiteral("p7=Insert Table")};
    QCOMPARE(sent.at(0), opened);
    QCOMPARE(sent.at(1), searched);
    QCOMPARE(sent.at(2), chosen);
}

void TestFindCommands::oneSearchPerAction_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Start>("start");
    QTest::addColumn<Close>("close");
    QTest::addColumn<QStringList>("reported");

    const QStringList searched{"1", "2"};
    const QStringList chosen{"1", "2", "3"};
    const QString plain = QStringLiteral("table");
    const QString blanks = QStringLiteral("  table  ");
    QTest::newRow("Enter, Escape") << plain << Start::Enter << Close::Escape << searched;
    QTest::newRow("Enter, Escape, blanks around") << blanks << Start::Enter << Close::Escape << searched;
    QTest::newRow("Enter, click outside") << plain << Start::Enter << Close::ClickOutside << searched;
    QTest::newRow("Enter, click outside, blanks around") << blanks << Start::Enter << Close::ClickOutside << searched;
    QTest::newRow("Enter, command chosen") << plain << Start::Enter << Close::Choose << chosen;
    QTest::newRow("Enter, command chosen, blanks around") << blanks << Start::Enter << Close::Choose << chosen;
    QTest::newRow("search button, Escape, blanks around")
        << blanks << Start::SearchButton << Close::Escape << searched;
    QTest::newRow("waiting, Escape, blanks around") << blanks << Start::Wait << Close::Escape << searched;
    QTest::newRow("waiting, command chosen") << plain << Start::Wait << Close::Choose << chosen;
}

void TestFindCommands::oneSearchPerAction()
{
    QFETCH(QString, typed);
    QFETCH(Start, start);
    QFETCH(Close, close);
    QFETCH(QStringList, reported);

    clickIntoBox();
    // The search starts right after the last key and the popup is closed
    // the moment it shows: all well within the second of the delay.
    PopupCloser closer(close, this);
    QTest::keyClicks(m_edit, typed);
    switch (start) {
    case Start::Enter:
        QTest::keyClick(m_edit, Qt::Key_Return);
        break;
    case Start::SearchButton: {
        // The button sits at the box's right end, in the middle of the
        // box less its bottom margin.
        const QPoint button(m_box->width() - 20, (m_box->height() - 3) / 2);
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, button);
        break;
    }
    case Start::Wait:
        break;
    }
    QTRY_COMPARE(closer.opened(), 1);
    QTRY_VERIFY(!openPopup());
    // Back in the entry, as after any popup, with the blanks trimmed: the
    // window's focus is there, whenever the window is active again.
    QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget *>(m_edit));
    QCOMPARE(m_edit->text(), QStringLiteral("table"));

    QTest::qWait(1500);
    QCOMPARE(closer.opened(), 1);
    const QList<QStringList> sent = StatisticsLog::records(m_log);
    QCOMPARE(codes(sent), reported);
    QCOMPARE(sent.at(1).value(4), QStringLiteral("p5=table"));
    QCOMPARE(m_registry->asked, QStringList{QStringLiteral("table")});
}

TELLBOX_TEST_MAIN(TestFindCommands)
#include "tst_findcommands.moc"
