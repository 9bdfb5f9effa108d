// The task panes by keyboard in the sample host with the real add-on
// loaded: F6 and Shift+F6 between the document and the pane, a pane that
// opens from a keyboard command takes the focus, Escape gives it back,
// Ctrl+W in a pane never closes the document, and the pane's close button
// is named after the pane.

#include "testmain.h"

#include "addonloader.h"
#include "commandcatalogue.h"
#include "samplemainwindow.h"
#include "textdocument.h"

#include <demohttpserver.h>
#include <httprequest.h>
#include <httpresponse.h>
#include <platform/platformsettings.h>

#include <vcore/vcommand.h>
#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

const QString settingsKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox");

// The feedback page leaves Escape alone; the help page uses it (as a page
// that closes a popup of its own would) and says so.
const char *const feedbackPage =
    "<!DOCTYPE html><html><head><title>Feedback</title></head><body><p>Tell us</p>"
    "<input id='subject'></body></html>";
const char *const helpPage =
    "<!DOCTYPE html><html><head><title>Help</title></head><body><p>Answers</p><script>"
    "document.addEventListener('keydown', function (e) { if (e.keyCode === 27) e.preventDefault(); });"
    "</script></body></html>";

VPopupWidget *visiblePopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<VPopupWidget *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

bool inside(const QWidget *container, const QWidget *widget)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

class tst_SampleMainWindowKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // First: it needs the window the add-on found at its start-up.
    void paneOpenedFromFindCommands();
    void paneOpenedByCommandTakesTheFocus_data();
    void paneOpenedByCommandTakesTheFocus();
    void paneOpenedFromTheMenuByKeyboard();
    void f6CyclesDocumentAndPane_data();
    void f6CyclesDocumentAndPane();
    void f6WithoutPaneStaysInTheDocument();
    void escapeGivesTheFocusBack_data();
    void escapeGivesTheFocusBack();
    void ctrlWInAPaneKeepsTheDocument();
    void closeButtonNamedAfterThePane_data();
    void closeButtonNamedAfterThePane();
    void closeButtonReturnsTheFocus();

private:
    VxTaskPaneContainer *panes() const { return m_window->taskpaneContainer(); }
    QTextEdit *editor() const { return static_cast<TextDocument *>(m_window->currentDocument())->editor(); }
    QToolButton *closeButton() const { return panes()->findChild<QToolButton *>(QStringLiteral("taskpaneClose")); }
    // Runs the pane's command as --trigger does; true once the pane is
    // open and, with focus, its web view has the focus.
    bool openPane(const QString &id, bool focus = true);
    QWidget *visibleWebView() const
    {
        for (QWidget *widget : panes()->findChildren<QWidget *>())
            if (widget->inherits("QWebView") && widget->isVisible())
                return widget;
        return nullptr;
    }
    static bool focusInWebView(const QWidget *container)
    {
        const QWidget *focus = QApplication::focusWidget();
        // The offscreen platform can leave no window active once a popup
        // has closed, where a window manager gives the activation back:
        // then what counts is the widget the window gives the focus to.
        if (!focus && !QApplication::activeWindow() && container)
            focus = container->window()->focusWidget();
        return inside(container, focus) && focus->inherits("QWebView");
    }

    DemoHttpServer m_server;
    CommandCatalogue m_catalogue;
    AddonLoader m_addon;
    std::unique_ptr<SampleMainWindow> m_window;
};

void tst_SampleMainWindowKeyboard::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
    QVERIFY(m_server.listen());
    m_server.route(QStringLiteral("/client"),
                   [](const HttpRequest &) { return HttpResponse::content(feedbackPage, "text/html; charset=utf-8"); });
    m_server.route(QStringLiteral("/search/task_pane"),
                   [](const HttpRequest &) { return HttpResponse::content(helpPage, "text/html; charset=utf-8"); });
    PlatformSettings::setValue(settingsKey, QStringLiteral("urlfeedback"), m_server.baseUrl().toString());
    PlatformSettings::setValue(settingsKey, QStringLiteral("urlqanda"),
                               QString(m_server.baseUrl().toString() + QStringLiteral("/search/task_pane")));
    // As the host starts: its window first, then the add-on, whose start-up
    // puts the Find Commands box into that window's tab bar.
    m_window = std::make_unique<SampleMainWindow>(m_catalogue);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY2(m_addon.load(QStringLiteral(TELLBOX_LIBRARY_PATH)), qPrintable(m_addon.errorString()));
    QCOMPARE(m_window->installAddonCommands(), 4);
}

void tst_SampleMainWindowKeyboard::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_addon.unload();
}

void tst_SampleMainWindowKeyboard::init()
{
    if (!m_window) {
        m_window = std::make_unique<SampleMainWindow>(m_catalogue);
        QCOMPARE(m_window->installAddonCommands(), 4);
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    editor()->setFocus();
    QTRY_VERIFY(editor()->hasFocus());
}

void tst_SampleMainWindowKeyboard::cleanup()
{
    // Nothing was asked in these tests: a box left open would be a fault.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!(qobject_cast<QMessageBox *>(widget) && widget->isVisible()), "a message box is open");
    m_window->setAskToSave(false);
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_SampleMainWindowKeyboard::openPane(const QString &id, bool focus)
{
    if (!m_window->triggerCommand(id))
        return false;
    const bool open = QTest::qWaitFor([this] { return panes()->isVisible(); }, eventWaitMs);
    return open && (!focus || QTest::qWaitFor([this] { return focusInWebView(panes()); }, eventWaitMs));
}

void tst_SampleMainWindowKeyboard::paneOpenedByCommandTakesTheFocus_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("feedback") << QStringLiteral("TpFeedback");
    QTest::newRow("help Q&A") << QStringLiteral("TpQAndA");
    QTest::newRow("donate") << QStringLiteral("TpDonateMoney");
}

void tst_SampleMainWindowKeyboard::paneOpenedByCommandTakesTheFocus()
{
    QFETCH(QString, id);
    QVERIFY(editor()->hasFocus());
    QVERIFY(openPane(id));
    // Typing now goes to the page, not into the document.
    const QString before = editor()->toPlainText();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(editor()->toPlainText(), before);
    QVERIFY(!m_window->currentDocument()->isModified());
}

void tst_SampleMainWindowKeyboard::paneOpenedFromTheMenuByKeyboard()
{
    QMenu *help = m_window->menuAt(QStringLiteral("Help"));
    QVERIFY(help);
    QAction *feedback = nullptr;
    for (QAction *action : help->actions())
        if (action->text() == QLatin1String("Feedback"))
            feedback = action;
    QVERIFY(feedback);
    help->popup(m_window->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->setActiveAction(feedback);
    QTest::keyClick(help, Qt::Key_Return);
    QTRY_VERIFY(!help->isVisible());
    QTRY_VERIFY(panes()->isVisible());
    QTRY_VERIFY(focusInWebView(panes()));
}

void tst_SampleMainWindowKeyboard::paneOpenedFromFindCommands()
{
    auto *bar = qobject_cast<VDocTabbarEx *>(m_window->getMdiArea()->tabBarEx());
    QVERIFY(bar);
    QTRY_VERIFY(bar->commandSearchWidget() != nullptr);
    QTest::keyClick(editor(), Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QWidget *edit = QApplication::focusWidget();
    // The results popup may run while the box waits for it: choose the
    // highlighted result with the keyboard once it is active, as a user would.
    int chosen = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&chosen] {
        VPopupWidget *popup = visiblePopup();
        if (!popup || !popup->windowHandle() || !popup->windowHandle()->isActive())
            return;
        ++chosen;
        QTest::keyClick(popup->contentWidget() ? popup->contentWidget() : popup, Qt::Key_Return);
    });
    poll.start(20);
    QTest::keyClicks(edit, QStringLiteral("Feedback"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(chosen > 0);
    poll.stop();
    QTRY_VERIFY(!visiblePopup());
    QTRY_VERIFY(panes()->isVisible());
    QCOMPARE(panes()->paneTitle(), QStringLiteral("Feedback"));
    QTRY_VERIFY(focusInWebView(panes()));
}

void tst_SampleMainWindowKeyboard::f6CyclesDocumentAndPane_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void tst_SampleMainWindowKeyboard::f6CyclesDocumentAndPane()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(openPane(QStringLiteral("TpFeedback")));
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QTRY_VERIFY(editor()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QTRY_VERIFY(focusInWebView(panes()));
    }
    // From elsewhere in the window (the tab bar), F6 goes to the document.
    m_window->getMdiArea()->tabBarEx()->setFocus();
    QTRY_VERIFY(m_window->getMdiArea()->tabBarEx()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_VERIFY(editor()->hasFocus());
}

void tst_SampleMainWindowKeyboard::f6WithoutPaneStaysInTheDocument()
{
    QVERIFY(openPane(QStringLiteral("TpFeedback")));
    panes()->closePane();
    QTRY_VERIFY(editor()->hasFocus());
    QTest::keyClick(editor(), Qt::Key_F6);
    QCoreApplication::processEvents();
    QVERIFY(editor()->hasFocus());
    QVERIFY(!panes()->isVisible());
}

void tst_SampleMainWindowKeyboard::escapeGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("pageUsesEscape");
    QTest::newRow("page leaves Escape") << QStringLiteral("TpFeedback") << false;
    QTest::newRow("page uses Escape") << QStringLiteral("TpQAndA") << true;
}

void tst_SampleMainWindowKeyboard::escapeGivesTheFocusBack()
{
    QFETCH(QString, id);
    QFETCH(bool, pageUsesEscape);
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(12);
    editor()->setTextCursor(cursor);
    QVERIFY(openPane(id));
    // The loading page shows first; the focus follows to the page itself
    // once it is there (its script listens for keys).
    QTRY_COMPARE(QApplication::focusWidget()->property("title").toString(),
                 QString(pageUsesEscape ? "Help" : "Feedback"));
    QWidget *view = QApplication::focusWidget();
    QVERIFY(focusInWebView(panes()));
    QTest::keyClick(view, Qt::Key_Escape);
    if (pageUsesEscape) {
        QCoreApplication::processEvents();
        QVERIFY(focusInWebView(panes()));
        // F6 still leaves such a page.
        QTest::keyClick(view, Qt::Key_F6);
    }
    QTRY_VERIFY(editor()->hasFocus());
    // Back where the user was in the document, the pane still open.
    QCOMPARE(editor()->textCursor().position(), 12);
    QVERIFY(panes()->isVisible());
}

void tst_SampleMainWindowKeyboard::ctrlWInAPaneKeepsTheDocument()
{
    // A modified document: closing it would ask; nothing may be asked here.
    editor()->insertPlainText(QStringLiteral("unsaved "));
    QVERIFY(m_window->currentDocument()->isModified());
    const int documents = m_window->documentCount();
    DocumentView *document = m_window->currentDocument();
    // Into the page by hand: this is about Ctrl+W, not how the focus got there.
    QVERIFY(openPane(QStringLiteral("TpFeedback"), false));
    QWidget *view = nullptr;
    QTRY_VERIFY((view = visibleWebView()) != nullptr);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // A save prompt would wait for an answer: take it away (as Cancel) and
    // count it.
    int prompts = 0;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&prompts] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                if (box->isVisible()) {
                    ++prompts;
                    box->reject();
                }
    });
    answerer.start(10);
    QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
    // The pane closes, the focus is back in the document, which stays.
    QTRY_VERIFY(!panes()->isVisible());
    QTRY_VERIFY(editor()->hasFocus());
    QCOMPARE(m_window->documentCount(), documents);
    QCOMPARE(m_window->currentDocument(), document);
    QCOMPARE(prompts, 0);
    // In the document Ctrl+W is Close again (answered in the host's tests).
}

void tst_SampleMainWindowKeyboard::closeButtonNamedAfterThePane_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("feedback") << QStringLiteral("TpFeedback") << QStringLiteral("Feedback");
    QTest::newRow("help Q&A") << QStringLiteral("TpQAndA") << QStringLiteral("Help Q&A");
    QTest::newRow("donate") << QStringLiteral("TpDonateMoney") << QStringLiteral("Donate");
}

void tst_SampleMainWindowKeyboard::closeButtonNamedAfterThePane()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QVERIFY(openPane(id, false));
    QCOMPARE(panes()->findChild<QLabel *>(QStringLiteral("taskpaneTitle"))->text(), title);
    QToolButton *button = closeButton();
    QVERIFY(button);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Close %1").arg(title));
    QCOMPARE(button->toolTip(), QStringLiteral("Close %1").arg(title));

    // The donate panel and the feedback site share a pane: each run names it.
    if (id == QLatin1String("TpDonateMoney")) {
        QVERIFY(openPane(QStringLiteral("TpFeedback"), false));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Close Feedback"));
        QVERIFY(openPane(QStringLiteral("TpDonateMoney"), false));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Close Donate"));
    }
}

void tst_SampleMainWindowKeyboard::closeButtonReturnsTheFocus()
{
    QVERIFY(openPane(QStringLiteral("TpQAndA")));
    QTest::mouseClick(closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!panes()->isVisible());
    QTRY_VERIFY(editor()->hasFocus());
}

TELLBOX_TEST_MAIN(tst_SampleMainWindowKeyboard)

#include "tst_samplemainwindowkeyboard.moc"
