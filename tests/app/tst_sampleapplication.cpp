// The sample host in Chinese (as with --lang zh_CN), with the real add-on:
// the host's own texts come from its translation, the donate panel shows
// under its own title, and the pane's close button speaks the language.

#include "testmain.h"

#include "addonloader.h"
#include "commandcatalogue.h"
#include "sampleapplication.h"
#include "samplemainwindow.h"

#include <demohttpserver.h>
#include <httprequest.h>
#include <httpresponse.h>
#include <platform/platformsettings.h>

#include <vcore/vapptranslators.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <memory>

// One server, add-on and window serve the whole run: initTestCase() builds them and the tests use
// them in the order of declaration, so a pane opened by one row is still there for the next.
class tst_SampleApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void menuNamesThePanes();
    void paneTitlesAndCloseButton_data();
    void paneTitlesAndCloseButton();

private:
    DemoHttpServer m_server;
    CommandCatalogue m_catalogue;
    AddonLoader m_addon;
    // Declared after the catalogue and the add-on, so it would also be destroyed before them if it
    // were still set.
    std::unique_ptr<SampleMainWindow> m_window;
};

void tst_SampleApplication::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
    // The server has to listen before baseUrl() is read for the settings below.
    QVERIFY(m_server.listen());
    // Small local pages for the panes, so that the test needs no outside network.
    m_server.route(QStringLiteral("/client"), [](const HttpRequest &) {
        return HttpResponse::content("<html><body>feedback</body></html>", "text/html");
    });
    m_server.route(QStringLiteral("/search/task_pane"), [](const HttpRequest &) {
        return HttpResponse::content("<html><body>help</body></html>", "text/html");
    });
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox");
    // Both addresses are stored before the add-on is loaded. The feedback setting gets just the
    // server's base address, the help setting the full address of its page.
    PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), m_server.baseUrl().toString());
    PlatformSettings::setValue(key, QStringLiteral("urlqanda"),
                               QString(m_server.baseUrl().toString() + QStringLiteral("/search/task_pane")));

    // What main() does with --lang zh_CN, before the window and the add-on.
    VApplication::instance()->translator()->setLanguage(QStringLiteral("zh_CN"));
    QVERIFY(SampleApplication::installTranslation());
    QVERIFY(VApplication::instance()->translator()->installedDirectories().contains(
        SampleApplication::translationDirectory()));
    // Loaded after the language is set and before the window asks for the add-on's commands.
    QVERIFY2(m_addon.load(QStringLiteral(TELLBOX_LIBRARY_PATH)), qPrintable(m_addon.errorString()));

    m_window = std::make_unique<SampleMainWindow>(m_catalogue);
    // The number of commands taken over from the add-on; with no add-on it is 0, as
    // addonMissingKeepsPlaceholders() in tst_samplemainwindow.cpp shows.
    QCOMPARE(m_window->installAddonCommands(), 4);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_SampleApplication::cleanupTestCase()
{
    // The window is null if initTestCase() stopped at a failed check before creating it.
    if (m_window)
        m_window->setAskToSave(false);
    // The order matters: the window goes first, then the objects waiting for deferred deletion,
    // and the library last. Destroying an add-on object after unload() would call code that may no
    // longer be in memory.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_addon.unload();
}

void tst_SampleApplication::menuNamesThePanes()
{
    // Menus are found by their English path even when the texts on screen are Chinese.
    QMenu *help = m_window->menuAt(QStringLiteral("Help"));
    QVERIFY(help);
    QStringList texts;
    for (const QAction *action : help->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    for (const char *name : {"帮助问答", "反馈", "捐赠"})
        QVERIFY2(texts.contains(QString::fromUtf8(name)), qPrintable(texts.join(QLatin1String(" | "))));
    // The English name must be gone, so the translated entry has replaced it and not joined it.
    QVERIFY(!texts.contains(QStringLiteral("Feedback")));
}

void tst_SampleApplication::paneTitlesAndCloseButton_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    // Donate twice: after the feedback site, and once more after itself.
    QTest::newRow("feedback") << QStringLiteral("TpFeedback") << QString::fromUtf8("反馈");
    QTest::newRow("donate") << QStringLiteral("TpDonateMoney") << QString::fromUtf8("捐赠");
    // Going back to a pane that was open before has to bring its own title back, not keep the one
    // of the pane in between.
    QTest::newRow("feedback again") << QStringLiteral("TpFeedback") << QString::fromUtf8("反馈");
    QTest::newRow("help Q&A") << QStringLiteral("TpQAndA") << QString::fromUtf8("帮助问答");
    QTest::newRow("donate after help") << QStringLiteral("TpDonateMoney") << QString::fromUtf8("捐赠");
}

void tst_SampleApplication::paneTitlesAndCloseButton()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    VxTaskPaneContainer *panes = m_window->taskpaneContainer();
    QVERIFY(m_window->triggerCommand(id));
    // Nothing here closes the pane between rows, so after the first row this wait may pass at
    // once. The title is then read without waiting and has to be right already.
    QTRY_VERIFY(panes->isVisible());
    QCOMPARE(panes->findChild<QLabel *>(QStringLiteral("taskpaneTitle"))->text(), title);
    auto *close = panes->findChild<QToolButton *>(QStringLiteral("taskpaneClose"));
    QVERIFY(close);
    // For the title 反馈 this gives 关闭反馈, so the button names the pane it closes.
    const QString closeText = QString::fromUtf8("关闭%1").arg(title);
    QCOMPARE(close->toolTip(), closeText);
    // The name a screen reader is given. Qt keeps and owns the interface, so it is not deleted
    // here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(close);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), closeText);
}

TELLBOX_TEST_MAIN(tst_SampleApplication)

#include "tst_sampleapplication.moc"
