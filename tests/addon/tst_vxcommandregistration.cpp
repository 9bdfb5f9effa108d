/*
 * Checks that a VxCommandRegistration keeps its class known to VCommandFactory just as long as it
 * lives, and that the factory then builds the command for a VxMainWindow but refuses other hosts.
 * Rows carry class names, which registerByName turns into a registration that the test holds.
 * Debug and warning messages raised during creation go to a shared list that the tests inspect and
 * cleanup() empties after each row.
 */
#include "testmain.h"

#include "addon/vxcommandregistration.h"
#include "cmdsearch/vxtabbarmorehelpcommand.h"
#include "qanda/vxtpqandacommand.h"
#include "webpane/vxtpdonatemoneycommand.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vcommandfactory.h>
#include <vcore/vcommandfactoryitembase.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>

#include <memory>

namespace {

QStringList s_messages;

// While installed, this replaces Qt's normal output: debug and warning texts are kept for
// comparison, other types are dropped.
void collectMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtWarningMsg)
        s_messages.append(message);
}

// The registration the library's start-up makes for a class name.
std::shared_ptr<void> registerByName(const QString &className)
{
    // The shared_ptr<void> remembers how to destroy the concrete registration, so callers can end
    // it without knowing the template type.
    if (className == QLatin1String("VxTpFeedbackCommand"))
        return std::make_shared<VxCommandRegistration<VxTpFeedbackCommand>>(className);
    if (className == QLatin1String("VxTpDonateMoneyCommand"))
        return std::make_shared<VxCommandRegistration<VxTpDonateMoneyCommand>>(className);
    if (className == QLatin1String("VxTpQAndACommand"))
        return std::make_shared<VxCommandRegistration<VxTpQAndACommand>>(className);
    if (className == QLatin1String("VxTabbarMoreHelpCommand"))
        return std::make_shared<VxCommandRegistration<VxTabbarMoreHelpCommand>>(className);
    return nullptr;
}

} // namespace

class tst_VxCommandRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void registeredWhileAlive();
    // Qt Test finds a test's rows by the "_data" suffix, so two tests share one table through
    // these forwarders.
    void registeredWhileAlive_data() { classes_data(); }
    void createForMainWindow();
    void createForMainWindow_data() { classes_data(); }
    void refuseOtherHosts();
    void refuseOtherHosts_data();

private:
    void classes_data();
};

void tst_VxCommandRegistration::cleanup()
{
    // Runs after a failed check too, so one row's messages cannot reach the next row's exact
    // comparison.
    qInstallMessageHandler(nullptr);
    s_messages.clear();
}

void tst_VxCommandRegistration::classes_data()
{
    QTest::addColumn<QString>("className");
    // -1 marks a command that is no VxTaskPaneCommand; 0 is a real pane's type.
    QTest::addColumn<int>("taskpaneType");

    QTest::newRow("feedback") << "VxTpFeedbackCommand" << 24582;
    QTest::newRow("donate") << "VxTpDonateMoneyCommand" << 0;
    QTest::newRow("help Q&A") << "VxTpQAndACommand" << 24592;
    QTest::newRow("help on") << "VxTabbarMoreHelpCommand" << -1;
}

void tst_VxCommandRegistration::registeredWhileAlive()
{
    QFETCH(QString, className);

    // A registration left over from elsewhere would make the checks below pass for the wrong
    // reason.
    QVERIFY(!VCommandFactory::item(className));
    {
        std::shared_ptr<void> registration = registerByName(className);
        QVERIFY(registration);
        VCommandFactoryItemBase *item = VCommandFactory::item(className);
        QVERIFY(item);
        QCOMPARE(item->className(), className);
        QCOMPARE(item->hostClassName(), QStringLiteral("VxMainWindow"));
        QVERIFY(VCommandFactory::classNames().contains(className));
    }
    // The registration died with the block above, so the name must be gone again.
    QVERIFY(!VCommandFactory::item(className));
    VxMainWindow window;
    // The host is of the accepted class, so a null result here comes from the missing
    // registration.
    QVERIFY(!VCommandFactory::createCommand(className, &window, nullptr));
}

void tst_VxCommandRegistration::createForMainWindow()
{
    QFETCH(QString, className);
    QFETCH(int, taskpaneType);

    std::shared_ptr<void> registration = registerByName(className);
    VxMainWindow window;
    // Declared after the window and the registration, so it is destroyed first and deletes its
    // child command while both still exist.
    QObject parent;
    qInstallMessageHandler(collectMessage);
    VCommand *command = VCommandFactory::createCommand(className, &window, &parent);
    qInstallMessageHandler(nullptr);

    QVERIFY(command);
    QVERIFY(s_messages.isEmpty());
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), className);
    QCOMPARE(command->host(), &window);
    QCOMPARE(command->parent(), &parent);
    if (VxTaskPaneCommand *pane = qobject_cast<VxTaskPaneCommand *>(command))
        QCOMPARE(pane->taskpaneType(), taskpaneType);
    else
        QCOMPARE(taskpaneType, -1);
    // Holds for 24582 and 24592; the rows with 0 and -1 skip it.
    if (taskpaneType > 0)
        QCOMPARE(command->property("mainpagetype").toString(), QStringLiteral("feedback"));
}

void tst_VxCommandRegistration::refuseOtherHosts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("host");

    const QStringList classes{"VxTpFeedbackCommand", "VxTpDonateMoneyCommand", "VxTpQAndACommand",
                              "VxTabbarMoreHelpCommand"};
    // Four classes with three hosts each give twelve rows.
    for (const QString &className : classes) {
        QTest::newRow(qPrintable(className + QStringLiteral(", plain object"))) << className << "object";
        QTest::newRow(qPrintable(className + QStringLiteral(", widget"))) << className << "widget";
        QTest::newRow(qPrintable(className + QStringLiteral(", no host"))) << className << "none";
    }
}

void tst_VxCommandRegistration::refuseOtherHosts()
{
    QFETCH(QString, className);
    QFETCH(QString, host);

    std::shared_ptr<void> registration = registerByName(className);
    QObject object;
    QWidget widget;
    // "none" ends up as a null host.
    QObject *hostObject = host == QLatin1String("object") ? &object : host == QLatin1String("widget") ? &widget : nullptr;
    QObject parent;

    qInstallMessageHandler(collectMessage);
    VCommand *command = VCommandFactory::createCommand(className, hostObject, &parent);
    qInstallMessageHandler(nullptr);

    QVERIFY(!command);
    // A refused creation must not leave a command behind under the parent.
    QVERIFY(parent.children().isEmpty());
    // Comparing whole lists demands exactly one message, with the quotation marks as part of its
    // text.
    QCOMPARE(s_messages, QStringList{QStringLiteral("\"%1\" need a host \"VxMainWindow\"").arg(className)});
}

TELLBOX_TEST_MAIN(tst_VxCommandRegistration)

#include "tst_vxcommandregistration.moc"
