// Loads the real add-on library into a test host the way a host does
// (dlopen after the application and its main window exist) and unloads it.
// Each scenario runs in its own process (see CMakeLists.txt): static
// initialisation and destruction happen once per load.

#include "testmain.h"

#include <vcore/vapptranslators.h>
#include <vcore/vcommand.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>
#include <vcore/vzefrostyle.h>

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabBar>

#include <dlfcn.h>

namespace {

const QStringList &bundlePaths()
{
    static const QStringList paths = [] {
        QStringList p;
        for (const char *app : {"zefro", "prezo", "tabu"})
            p << QStringLiteral(":/tellbox/qanda/icons/title-%1.png").arg(QLatin1String(app));
        for (const char *button : {"TitleCloseButton", "TitleMaxButton", "TitleRestoreButton"})
            for (const char *variant : {"", "-hover", "-down", "-disable"})
                p << QStringLiteral(":/tellbox/qanda/icons/%1%2.png").arg(QLatin1String(button), QLatin1String(variant));
        for (const char *edge : {"lefttop", "righttop", "leftbottom", "rightbottom", "top", "bottom", "left", "right"})
            p << QStringLiteral(":/tellbox/qanda/shadow/%1.png").arg(QLatin1String(edge));
        for (const char *icon : {"search_normal", "search_hover", "search_click", "searching_black", "searching_white",
                                 "bulb_black", "bulb_white"})
            for (const char *size : {"16", "32"})
                p << QStringLiteral(":/tellbox/qanda/tabbar/%1_%2.png").arg(QLatin1String(icon), QLatin1String(size));
        p << QStringLiteral(":/tellbox/qanda/tabbar/nomatch.png")
          << QStringLiteral(":/tellbox/filteredcmds/forbidden.txt")
          << QStringLiteral(":/tellbox/filteredcmds/exception.txt")
          << QStringLiteral(":/tellbox/Resources/loading.html")
          << QStringLiteral(":/tellbox/Resources/404.html")
          << QStringLiteral(":/tellbox/Resources/css/client.css")
          << QStringLiteral(":/tellbox/Resources/icon/loading-background.png")
          << QStringLiteral(":/tellbox/Resources/icon/loading-gif.gif")
          << QStringLiteral(":/tellbox/Resources/icon/404.png")
          << QStringLiteral(":/tellbox/Resources/icon/refresh.png");
        for (const char *file : {"index.html", "js/load.js", "js/lib/requirejs/require.js", "css/reward.css",
                                 "css/img/ui_reward.png", "css/img/qrcode.png", "less/reward.less"})
            p << QStringLiteral(":/donatemoney/give_pannel/%1").arg(QLatin1String(file));
        return p;
    }();
    return paths;
}

const QStringList addonClasses = {QStringLiteral("VxTpFeedbackCommand"), QStringLiteral("VxTpDonateMoneyCommand"),
                                  QStringLiteral("VxTpQAndACommand"), QStringLiteral("VxTabbarMoreHelpCommand")};

QStringList missingPaths()
{
    QStringList missing;
    for (const QString &path : bundlePaths())
        if (!QFile::exists(path))
            missing << path;
    return missing;
}

QString translationDir()
{
    return QFileInfo(QStringLiteral(TELLBOX_LIBRARY_PATH)).canonicalPath() + QStringLiteral("/mui/");
}

} // namespace

class TestLibraryLoad : public QObject
{
    Q_OBJECT

private:
    void *load()
    {
        void *handle = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            qWarning("dlopen: %s", dlerror());
        return handle;
    }

    static bool isMapped(const QByteArray &name)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + name);
    }

    VDocTabbarEx *tabBar(VxMainWindow *window)
    {
        return window->getMdiArea() ? qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx()) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        VApplication::instance()->translator()->setLanguage(QStringLiteral("zh_CN"));
    }

    // The whole life of the add-on in a host with a document tab bar.
    void loadAndUnload()
    {
        QVERIFY(missingPaths().size() == bundlePaths().size());
        auto *window = new VxMainWindow;
        window->show();
        VDocTabbarEx *bar = tabBar(window);
        QVERIFY(bar);

        void *handle = load();
        QVERIFY(handle);

        // Registered while loading; the search box waits for the event loop.
        QCOMPARE(VCommandFactory::classNames(), addonClasses);
        QVERIFY2(missingPaths().isEmpty(), qPrintable(missingPaths().join(QLatin1Char(' '))));
        QVERIFY(VApplication::instance()->translator()->installedDirectories().contains(translationDir()));
        QVERIFY(!bar->commandSearchWidget());

        QCoreApplication::processEvents();
        QPointer<QWidget> box = bar->commandSearchWidget();
        QVERIFY(box);
        QCOMPARE(box->metaObject()->className(), "VxTabbarQAndAWidget");
        QPointer<VCommand> command = bar->commandSearch();
        QVERIFY(command);
        QCOMPARE(command->host(), window);

        // The interface language came from the library's own mui directory.
        QVERIFY(QCoreApplication::translate("QObject", "Find Commands") != QLatin1String("Find Commands"));

        // A later pass never adds a second box.
        QCoreApplication::processEvents();
        QCOMPARE(bar->commandSearchWidget(), box.data());

        // Assistive technology sees the painted box through the library's
        // own interface, named in the interface language.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QCoreApplication::translate("QObject", "Find Commands"));

        // The host takes its windows down before it unloads add-ons.
        delete window;
        QVERIFY(!box);
        QVERIFY(command);

        QCOMPARE(dlclose(handle), 0);
        // No factory of the library's is left to be asked.
        QWidget probe;
        QVERIFY(QAccessible::queryAccessibleInterface(&probe));
        QVERIFY(!command);
        QVERIFY(VCommandFactory::classNames().isEmpty());
        QCOMPARE(missingPaths(), bundlePaths());
        QVERIFY(!VApplication::instance()->translator()->installedDirectories().contains(translationDir()));
        QCOMPARE(QCoreApplication::translate("QObject", "Find Commands"), QStringLiteral("Find Commands"));
    }

    // The web engine is not loaded with the add-on: its panes come with the
    // web library when the first one needs content, and go before it.
    void webPanesOnDemand()
    {
        auto *window = new VxMainWindow;
        window->resize(1000, 700);
        window->show();
        void *handle = load();
        QVERIFY(handle);
        QCoreApplication::processEvents();
        QVERIFY(!isMapped("libQt5WebKit"));
        QVERIFY(!isMapped("libtellbox_web.so"));

        QPointer<VCommand> command = VCommandFactory::createCommand(QStringLiteral("VxTpFeedbackCommand"), window, window);
        QVERIFY(command);
        QVERIFY(!isMapped("libtellbox_web.so"));
        command->trigger();
        auto *pane = qobject_cast<VxTaskPaneCommand *>(command.data());
        QVERIFY(pane && pane->extendedWidget());
        QCOMPARE(pane->extendedWidget()->metaObject()->className(), "VxFeedback");
        QVERIFY(isMapped("libtellbox_web.so"));
        QVERIFY(isMapped("libQt5WebKit"));

        delete window;
        QVERIFY(!command);
        QCOMPARE(dlclose(handle), 0);
        QVERIFY(!isMapped("libtellbox_web.so"));
        QVERIFY(!isMapped(QFileInfo(QStringLiteral(TELLBOX_LIBRARY_PATH)).fileName().toLatin1()));
    }

    // Unloading before the event loop ran: nothing was created, nothing is
    // deleted, and the queued start-up never runs afterwards.
    void unloadBeforeEventLoop()
    {
        auto *window = new VxMainWindow;
        window->show();
        void *handle = load();
        QVERIFY(handle);
        QCOMPARE(dlclose(handle), 0);
        QCoreApplication::processEvents();
        QVERIFY(!tabBar(window)->commandSearchWidget());
        QVERIFY(VCommandFactory::classNames().isEmpty());
        delete window;
    }

    void noSearchBox_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("embedding") << "embedding";
        QTest::newRow("style hint") << "hint";
        QTest::newRow("plain tab bar") << "plaintabbar";
        QTest::newRow("no tab bar") << "notabbar";
        QTest::newRow("no main window") << "nowindow";
    }

    void noSearchBox()
    {
        QFETCH(QString, setup);
        VxMainWindow *window = nullptr;
        if (setup != QLatin1String("nowindow")) {
            window = new VxMainWindow;
            window->show();
        }
        if (setup == QLatin1String("embedding"))
            window->setEmbedding(true);
        if (setup == QLatin1String("plaintabbar"))
            window->getMdiArea()->setTabBarEx(new QTabBar);
        if (setup == QLatin1String("notabbar"))
            window->getMdiArea()->setTabBarEx(nullptr);
        auto *style = new VZefroStyle;
        if (setup == QLatin1String("hint"))
            style->setAddonHint(1);
        QApplication::setStyle(style);

        void *handle = load();
        QVERIFY(handle);
        QCoreApplication::processEvents();
        if (window) {
            VDocTabbarEx *bar = tabBar(window);
            QVERIFY(!bar || !bar->commandSearchWidget());
            if (setup == QLatin1String("hint")) {
                // The pane commands made for this window hide themselves too.
                QScopedPointer<VCommand> feedback(
                    VCommandFactory::createCommand(QStringLiteral("VxTpFeedbackCommand"), window, nullptr));
                QVERIFY(feedback);
                feedback->update();
                QVERIFY(!feedback->isVisible());
            }
        }
        // A main window that appears later does not get a box either.
        auto *late = new VxMainWindow;
        late->show();
        QCoreApplication::processEvents();
        QVERIFY(!tabBar(late)->commandSearchWidget());
        delete late;
        delete window;
        QCOMPARE(dlclose(handle), 0);
    }
};

TELLBOX_TEST_MAIN(TestLibraryLoad)
#include "tst_libraryload.moc"
