// Find Commands from end to end, with the real library loaded into a host:
// click the box, type, wait, choose a result, and read the statistics log.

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

#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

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

} // namespace

class TestFindCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchAndChoose()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("stats.log"));
        VInfoCollector::setLogFile(log);

        auto *window = new VxMainWindow;
        VCommands *registry = window->commands();
        auto addTrigger = [&](const QString &id, const QString &caption, bool enabled) {
            auto *command = new VTriggerCommand(window, window);
            command->setText(caption);
            command->setEnabled(enabled);
            registry->addCommand(id, command);
            return command;
        };
        addTrigger(QStringLiteral("TableProps"), QStringLiteral("Table Properties"), false);
        VCommand *insertTable = addTrigger(QStringLiteral("InsertTable"), QStringLiteral("Insert Table"), true);
        addTrigger(QStringLiteral("Form Control"), QStringLiteral("Table Form Control"), true); // forbidden
        addTrigger(QStringLiteral("Bold"), QStringLiteral("Bold"), true);
        window->getMdiArea()->addDocument(new QWidget, QStringLiteral("Document 1"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        void *handle = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle, dlerror());
        QCoreApplication::processEvents();
        auto *bar = qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx());
        QPointer<QWidget> box = bar->commandSearchWidget();
        QVERIFY(box);

        // Click into the box and type; the search starts a second later.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(40, box->height() / 2));
        QLineEdit *edit = box->findChild<QLineEdit *>();
        QVERIFY(edit);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("table"));

        QStringList shown;
        QString highlighted;
        bool ran = false;
        connect(insertTable, &VCommand::triggered, this, [&] { ran = true; });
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
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 5000);

        // Ranked by score (a disabled prefix match outranks an enabled match
        // further in), the forbidden id left out; the first runnable entry
        // is the highlighted one.
        QCOMPARE(shown, (QStringList{QStringLiteral("Table Properties"), QStringLiteral("Insert Table")}));
        QCOMPARE(highlighted, QStringLiteral("Insert Table"));
        QTRY_VERIFY(ran);
        QTRY_VERIFY(!openPopup());

        const QList<QStringList> sent = StatisticsLog::records(log);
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

        delete window;
        QCOMPARE(dlclose(handle), 0);
    }
};

TELLBOX_TEST_MAIN(TestFindCommands)
#include "tst_findcommands.moc"
