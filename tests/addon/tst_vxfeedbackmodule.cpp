/*
 * Tests the feedback add-on module against real vcore windows: when it puts its search box into a
 * document tab bar, when it stays out, and what goes away with it. makeWindow builds one variant
 * of the host window, a VxFeedbackModule is then created, and processEvents lets its queued
 * initialisation run; the order window, module, event loop matters, and notRetried turns it round
 * on purpose. The window and the style hint are shared state that cleanup resets. Two further
 * tests cover the translation directory and the translator that is installed while a module lives.
 */
#include "testmain.h"

#include "addon/vxfeedbackmodule.h"
#include "cmdsearch/vxtabbarqandacommand.h"
#include "cmdsearch/vxtabbarqandawidget.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vapplication.h>
#include <vcore/vapptranslators.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vzefrostyle.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTabBar>

#include <memory>

class tst_VxFeedbackModule : public QObject
{
    Q_OBJECT

public:
    // The variants of main window that makeWindow can build. Only DocumentTabBar gets the search
    // box; the other six are the rows of noSearchBox.
    enum Host { DocumentTabBar, Embedding, StyleHint, PlainTabBar, NoTabBar, NoDocumentArea, NoMainWindow };
    Q_ENUM(Host)

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void searchBoxAfterFirstPass();
    void noSearchBox_data();
    void noSearchBox();
    void notRetried();
    void neverASecondCommand();
    void styleHintHidesFeedbackCommand();
    void translationDirectory();
    void translationInstalledWhileAlive();
    void destructionDeletesCommand();
    void destroyedBeforeEventLoop();

private:
    VxMainWindow *makeWindow(Host host);

    std::unique_ptr<VxMainWindow> m_window;
    // QApplication::setStyle takes ownership of the style, so this is only a guarded view and must
    // not be deleted here.
    QPointer<VZefroStyle> m_style;
};

void tst_VxFeedbackModule::initTestCase()
{
    m_style = new VZefroStyle;
    QApplication::setStyle(m_style);
}

void tst_VxFeedbackModule::cleanup()
{
    // The style outlives each test, so a hint set for StyleHint would carry over to the next one.
    m_style->setAddonHint(0);
    m_window.reset();
    QCoreApplication::processEvents();
}

VxMainWindow *tst_VxFeedbackModule::makeWindow(Host host)
{
    if (host == NoMainWindow)
        return nullptr;
    m_window.reset(new VxMainWindow);
    if (host == NoDocumentArea) {
        m_window->setMdiArea(nullptr);
    } else {
        VMdiArea *area = m_window->getMdiArea();
        // The branches differ in what the later qobject_cast to VDocTabbarEx finds: a plain
        // QTabBar fails the cast, a null pointer gives null, and a VDocTabbarEx succeeds.
        if (host == PlainTabBar)
            area->setTabBarEx(new QTabBar);
        else if (host == NoTabBar)
            area->setTabBarEx(nullptr);
        else
            area->setTabBarEx(new VDocTabbarEx);
    }
    m_window->setEmbedding(host == Embedding);
    if (host == StyleHint)
        m_style->setAddonHint(1);
    m_window->show();
    return m_window.get();
}

void tst_VxFeedbackModule::searchBoxAfterFirstPass()
{
    VxMainWindow *window = makeWindow(DocumentTabBar);
    VDocTabbarEx *tabBar = qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx());
    QVERIFY(tabBar);
    QCOMPARE(VxApplication::instance()->currentMainWindow(), window);

    VxFeedbackModule module;
    // The constructor only queues the work, so nothing exists until events are processed.
    QVERIFY(!module.tabbarCommand());
    QVERIFY(!tabBar->commandSearch());

    QCoreApplication::processEvents();
    VxTabbarQAndACommand *command = module.tabbarCommand();
    QVERIFY(command);
    QCOMPARE(tabBar->commandSearch(), command);
    // The module owns the command as its QObject parent, while the window is the command's host;
    // destructionDeletesCommand relies on the first.
    QCOMPARE(command->parent(), &module);
    QCOMPARE(command->host(), window);
    QVERIFY(qobject_cast<VxTabbarQAndAWidget *>(tabBar->commandSearchWidget()));
    QCOMPARE(tabBar->commandSearchWidget()->parentWidget(), tabBar);
}

void tst_VxFeedbackModule::noSearchBox_data()
{
    QTest::addColumn<Host>("host");

    QTest::newRow("embedding main window") << Embedding;
    QTest::newRow("style asks the add-on out") << StyleHint;
    QTest::newRow("plain tab bar") << PlainTabBar;
    QTest::newRow("no tab bar") << NoTabBar;
    QTest::newRow("no document area") << NoDocumentArea;
    QTest::newRow("no main window") << NoMainWindow;
}

void tst_VxFeedbackModule::noSearchBox()
{
    QFETCH(Host, host);

    makeWindow(host);
    VxFeedbackModule module;
    QCoreApplication::processEvents();
    QVERIFY(!module.tabbarCommand());
    // findChildren also searches nested children, so a command that was created but not attached
    // to a tab bar would be found here.
    QVERIFY(module.findChildren<VCommand *>().isEmpty());
    // m_window is null for the "no main window" row, and getMdiArea() is null for "no document
    // area".
    if (m_window && m_window->getMdiArea()) {
        if (VDocTabbarEx *tabBar = qobject_cast<VDocTabbarEx *>(m_window->getMdiArea()->tabBarEx()))
            QVERIFY(!tabBar->commandSearch());
    }
}

void tst_VxFeedbackModule::notRetried()
{
    VxFeedbackModule module;
    // Uses up the single queued pass while no window exists.
    QCoreApplication::processEvents();
    QVERIFY(!module.tabbarCommand());

    // A main window that turns up later does not get the box.
    VxMainWindow *window = makeWindow(DocumentTabBar);
    QCoreApplication::processEvents();
    QVERIFY(!module.tabbarCommand());
    QVERIFY(!qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx())->commandSearch());
}

void tst_VxFeedbackModule::neverASecondCommand()
{
    VxMainWindow *window = makeWindow(DocumentTabBar);
    VxFeedbackModule module;
    QCoreApplication::processEvents();
    VxTabbarQAndACommand *first = module.tabbarCommand();
    QVERIFY(first);

    // Runs the slot a second time by name. On the same thread the call is direct, so the result
    // can be checked at once.
    QVERIFY(QMetaObject::invokeMethod(&module, "onDelayInit"));
    QCOMPARE(module.tabbarCommand(), first);
    QCOMPARE(module.findChildren<VxTabbarQAndACommand *>().size(), 1);
    QCOMPARE(qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx())->commandSearch(), first);
}

void tst_VxFeedbackModule::styleHintHidesFeedbackCommand()
{
    VxMainWindow *window = makeWindow(StyleHint);
    VxFeedbackModule module;
    QCoreApplication::processEvents();
    QVERIFY(!module.tabbarCommand());

    VxTpFeedbackCommand feedback(window, nullptr);
    // Disabled first, so that the isEnabled() check below shows update() changing the state rather
    // than finding the default.
    feedback.setEnabled(false);
    feedback.update();
    QVERIFY(!feedback.isVisible());
    QVERIFY(feedback.isEnabled());

    m_style->setAddonHint(0);
    VxTpFeedbackCommand plain(window, nullptr);
    plain.update();
    QVERIFY(plain.isVisible());
}

void tst_VxFeedbackModule::translationDirectory()
{
    const QString dir = VxFeedbackModule::translationDirectory();
    QVERIFY(dir.endsWith(QLatin1String("/mui/")));
    QVERIFY(!dir.endsWith(QLatin1String("//mui/")));
    // The code lives in this test executable, so its directory is the one.
    QCOMPARE(dir, QCoreApplication::applicationDirPath() + QStringLiteral("/mui/"));
}

void tst_VxFeedbackModule::translationInstalledWhileAlive()
{
    // A language of its own, so that no other file of the build is involved.
    const QString dir = VxFeedbackModule::translationDirectory();
    const QString languageDir = dir + QStringLiteral("zz_TEST/");
    QVERIFY(QDir().mkpath(languageDir));
    // QFile::copy refuses to overwrite, so a file left by an aborted run has to go first.
    QFile::remove(languageDir + QStringLiteral("tellbox.qm"));
    QVERIFY(QFile::copy(QStringLiteral(TELLBOX_TEST_QM_FILE), languageDir + QStringLiteral("tellbox.qm")));

    VAppTranslators *translator = VApplication::instance()->translator();
    const QString savedLanguage = translator->language();
    translator->setLanguage(QStringLiteral("zz_TEST"));
    // The results are collected in locals and compared only after the language and directory are
    // restored, since a failing QCOMPARE returns at once and would leave both changed for the
    // tests after it.
    QString whileLoaded;
    QStringList directoriesWhileLoaded;
    {
        VxFeedbackModule module;
        whileLoaded = QObject::tr("Find Commands");
        directoriesWhileLoaded = translator->installedDirectories();
    }
    const QString afterwards = QObject::tr("Find Commands");
    const QStringList directoriesAfterwards = translator->installedDirectories();
    translator->setLanguage(savedLanguage);
    QDir(languageDir).removeRecursively();
    // rmdir removes only an empty directory, so other translations in it stay.
    QDir().rmdir(dir);

    QCOMPARE(directoriesWhileLoaded, QStringList{dir});
    QCOMPARE(whileLoaded, QString::fromUtf8("查找命令"));
    QVERIFY(directoriesAfterwards.isEmpty());
    QCOMPARE(afterwards, QStringLiteral("Find Commands"));
}

void tst_VxFeedbackModule::destructionDeletesCommand()
{
    VxMainWindow *window = makeWindow(DocumentTabBar);
    VDocTabbarEx *tabBar = qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx());
    std::unique_ptr<VxFeedbackModule> module(new VxFeedbackModule);
    QCoreApplication::processEvents();
    // The QPointer turns null when the command is deleted, which shows the deletion without
    // touching freed memory.
    QPointer<VxTabbarQAndACommand> command = module->tabbarCommand();
    QVERIFY(command);

    module.reset();
    QVERIFY(!command);
    QVERIFY(!tabBar->commandSearch());
}

void tst_VxFeedbackModule::destroyedBeforeEventLoop()
{
    VxMainWindow *window = makeWindow(DocumentTabBar);
    std::unique_ptr<VxFeedbackModule> module(new VxFeedbackModule);
    QVERIFY(!module->tabbarCommand());
    module.reset();

    // The queued first-pass call went with the module.
    QCoreApplication::processEvents();
    QVERIFY(!qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx())->commandSearch());
}

TELLBOX_TEST_MAIN(tst_VxFeedbackModule)

#include "tst_vxfeedbackmodule.moc"
