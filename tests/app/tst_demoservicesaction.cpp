/*
 * Checks that the checkable menu entry for the local demo services mirrors their real state.
 * Triggering the action starts or stops LocalServices and emits a message with the outcome; the
 * check mark follows whether the services run, not the click. The services object is created first
 * and handed to the action or the window, so it outlives both.
 */
#include "testmain.h"

#include "commandcatalogue.h"
#include "demoservicesaction.h"
#include "samplemainwindow.h"

#include <localservices.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>

class TestDemoServicesAction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheServices();
    void staysUncheckedWhenThePortIsTaken();
    void sitsInTheToolsMenu();
};

void TestDemoServicesAction::followsTheServices()
{
    // Port 0 is given for both, and the test reads the actual port back through port() when it
    // checks the message.
    LocalServices services(0, 0);
    QVERIFY(services.start());
    DemoServicesAction action(&services);
    QVERIFY(action.isCheckable());
    QVERIFY(action.isChecked());
    QSignalSpy messages(&action, &DemoServicesAction::message);

    action.trigger();
    QVERIFY(!services.isRunning());
    QVERIFY(!action.isChecked());
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().at(0).toString().contains(QStringLiteral("stopped")));

    action.trigger();
    QVERIFY(services.isRunning());
    QVERIFY(action.isChecked());
    QVERIFY(messages.last().at(0).toString().contains(
        QStringLiteral("http://127.0.0.1:%1").arg(services.port(LocalServices::Feedback))));

    // Switched elsewhere, the entry follows.
    services.stop();
    QVERIFY(!action.isChecked());
}

void TestDemoServicesAction::staysUncheckedWhenThePortIsTaken()
{
    QTcpServer feedbackHolder;
    QTcpServer qandaHolder;
    // listen() without a port takes a free one, and the two servers keep these ports occupied
    // until the test ends, so starting the services on them has to fail.
    QVERIFY(feedbackHolder.listen(QHostAddress::LocalHost));
    QVERIFY(qandaHolder.listen(QHostAddress::LocalHost));
    LocalServices services(feedbackHolder.serverPort(), qandaHolder.serverPort());
    DemoServicesAction action(&services);
    QSignalSpy messages(&action, &DemoServicesAction::message);

    action.trigger();
    // A checkable QAction toggles itself on trigger, so the mark has to be taken back after the
    // failed start.
    QVERIFY(!action.isChecked());
    QCOMPARE(services.state(LocalServices::Feedback), LocalServices::PortTaken);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().at(0).toString().contains(
        QStringLiteral("port %1 is in use").arg(feedbackHolder.serverPort())));
}

void TestDemoServicesAction::sitsInTheToolsMenu()
{
    CommandCatalogue catalogue;
    QVERIFY(catalogue.loadBuiltIn());
    LocalServices services(0, 0);
    SampleMainWindow window(catalogue);
    DemoServicesAction *action = window.addDemoServicesToggle(&services);
    QVERIFY(action);
    QCOMPARE(window.demoServicesToggle(), action);
    QVERIFY(window.menuAt(QStringLiteral("Tools"))->actions().contains(action));
    QVERIFY(window.menuAt(QStringLiteral("Tools"))->menuAction()->isVisible());

    action->trigger();
    QVERIFY(services.isRunning());
    QVERIFY(window.lastMessage().contains(QStringLiteral("feedback demo service on")));
}

TELLBOX_TEST_MAIN(TestDemoServicesAction)
#include "tst_demoservicesaction.moc"
