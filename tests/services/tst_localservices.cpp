// The sample host's pair of demo services: switched off and on at run
// time, sharing a port with someone else, and where the add-on looks for
// them by default.

#include "testmain.h"

#include "httpfetch.h"
#include "webpane/vxservicesettings.h"

#include <feedbackdemoservice.h>
#include <localservices.h>
#include <qandademoservice.h>

#include <QSignalSpy>
#include <QTcpServer>

namespace {

// A port nobody listens on right now.
quint16 freePort()
{
    // Listening without a port number makes the system choose one, and the probe gives it up again
    // when it goes out of scope. A result of 0 means that listening failed, which the caller has
    // to check.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

QUrl urlAt(quint16 port, const QString &target)
{
    // The target is filled in last, so percent escapes in it can't be mistaken for further place
    // markers.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(target));
}

} // namespace

// The tests build their own LocalServices, so no state carries over. The constructor takes the
// feedback port first and the Q&A port second; 0 leaves the choice to the system.
class TestLocalServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stopFreesAndStartRetakesThePorts();
    void stopDropsOpenConnections();
    void takenPortIsLeftAlone();
    void describesEachState();
    void defaultsMatchTheAddonSettings();
};

void TestLocalServices::stopFreesAndStartRetakesThePorts()
{
    const quint16 feedbackPort = freePort();
    const quint16 qandaPort = freePort();
    // The probes are closed again by now, so the system may hand out the same number twice; the
    // two services need different ones.
    QVERIFY(feedbackPort != 0 && qandaPort != 0 && feedbackPort != qandaPort);
    LocalServices services(feedbackPort, qandaPort);
    QSignalSpy changed(&services, &LocalServices::stateChanged);

    QVERIFY(services.start());
    // One signal covers the whole start, not one for each of the two services. The later counts of
    // 2 and 3 rest on this.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(services.port(LocalServices::Feedback), feedbackPort);
    QCOMPARE(services.port(LocalServices::QAndA), qandaPort);
    QCOMPARE(HttpFetch::get(urlAt(feedbackPort, QStringLiteral("/client"))).status, 200);
    QCOMPARE(HttpFetch::get(urlAt(qandaPort, QStringLiteral("/search/task_pane?keyword=x"))).status, 200);
    // Starting what runs already changes nothing.
    QVERIFY(services.start());
    QCOMPARE(changed.count(), 1);

    services.stop();
    QCOMPARE(changed.count(), 2);
    QVERIFY(!services.isRunning());
    QCOMPARE(services.state(LocalServices::Feedback), LocalServices::Stopped);
    QCOMPARE(services.state(LocalServices::QAndA), LocalServices::Stopped);
    // Refused means that nobody listens on the port any more; a server that merely lost its routes
    // would answer 404.
    QCOMPARE(HttpFetch::get(urlAt(feedbackPort, QStringLiteral("/client"))).error,
             QNetworkReply::ConnectionRefusedError);
    QCOMPARE(HttpFetch::get(urlAt(qandaPort, QStringLiteral("/search/task_pane"))).error,
             QNetworkReply::ConnectionRefusedError);
    {
        // Free for anyone else now.
        QTcpServer other;
        // The braces around this server matter: it must give the port back before the services are
        // started again below.
        QVERIFY(other.listen(QHostAddress::LocalHost, feedbackPort));
    }

    services.setRunning(true);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(services.state(LocalServices::Feedback), LocalServices::Running);
    // The restart returns to the port given at construction, so pages that were opened earlier
    // keep working addresses.
    QCOMPARE(services.port(LocalServices::Feedback), feedbackPort);
    QCOMPARE(HttpFetch::get(urlAt(feedbackPort, QStringLiteral("/client"))).status, 200);
    QCOMPARE(HttpFetch::get(urlAt(qandaPort, QStringLiteral("/search/task_pane"))).status, 200);
}

void TestLocalServices::stopDropsOpenConnections()
{
    LocalServices services(0, 0);
    QVERIFY(services.start());
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), services.port(LocalServices::Feedback));
    QVERIFY(socket.waitForConnected(5000));
    // The blank line that ends the head is left out on purpose, so the server is still waiting for
    // the rest when it is stopped.
    socket.write("GET /client HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    socket.flush();
    QTest::qWait(1);

    services.stop();
    const QByteArray answer = HttpFetch::readUntilClosed(&socket);
    // The connection is closed without even an error page.
    QVERIFY(answer.isEmpty());
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
}

void TestLocalServices::takenPortIsLeftAlone()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost));
    LocalServices services(holder.serverPort(), 0);

    // start() reports failure as soon as one service couldn't listen, but the other one is kept
    // running. isRunning() is therefore true below although start() returned false.
    QVERIFY(!services.start());
    QCOMPARE(services.state(LocalServices::Feedback), LocalServices::PortTaken);
    QCOMPARE(services.state(LocalServices::QAndA), LocalServices::Running);
    QVERIFY(services.isRunning());
    QVERIFY(!services.errorString(LocalServices::Feedback).isEmpty());
    // The holder still gets the connections.
    QTcpSocket socket;
    // Had the feedback service managed to share the port, this connection could have ended up
    // there instead.
    socket.connectToHost(QStringLiteral("127.0.0.1"), holder.serverPort());
    QVERIFY(holder.waitForNewConnection(5000));

    // Once the port is free, starting again takes it.
    const quint16 port = holder.serverPort();
    // The number has to be read before this call, as a closed QTcpServer reports port 0.
    holder.close();
    // The Q&A service is still running from the first attempt, so this call has just the feedback
    // service left to start, and now it succeeds.
    QVERIFY(services.start());
    QCOMPARE(services.state(LocalServices::Feedback), LocalServices::Running);
    QCOMPARE(HttpFetch::get(urlAt(port, QStringLiteral("/client"))).status, 200);
}

void TestLocalServices::describesEachState()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost));
    LocalServices services(holder.serverPort(), 0);
    QCOMPARE(services.describe(LocalServices::QAndA), QStringLiteral("help Q&A demo service stopped"));

    services.start();
    // The port is read after start(), because 0 was requested and the real number is known only
    // then.
    QCOMPARE(services.describe(LocalServices::QAndA),
             QStringLiteral("help Q&A demo service on http://127.0.0.1:%1").arg(services.port(LocalServices::QAndA)));
    QCOMPARE(services.describe(LocalServices::Feedback),
             QStringLiteral("feedback demo service not started: port %1 is in use (whatever listens there answers)")
                 .arg(holder.serverPort()));
}

void TestLocalServices::defaultsMatchTheAddonSettings()
{
    // Without settings of their own, the panes open the pages served here.
    LocalServices services;
    // The services aren't started here: port() already gives the configured number, so the test
    // passes even when the default ports are in use.
    QCOMPARE(services.port(LocalServices::Feedback), FeedbackDemoService::defaultPort);
    QCOMPARE(services.port(LocalServices::QAndA), QAndADemoService::defaultPort);

    const QUrl feedback(VxServiceSettings::feedbackPageUrl());
    QCOMPARE(feedback.host(), QStringLiteral("127.0.0.1"));
    // QUrl::port() returns an int, and QCOMPARE wants the same type on both sides.
    QCOMPARE(feedback.port(), int(FeedbackDemoService::defaultPort));
    // The path alone is looked up, without the query. Changing a route, a default port or the
    // add-on's default address on one side only makes this test fail.
    QVERIFY(services.feedback()->hasRoute(feedback.path()));

    const QUrl qanda(VxServiceSettings::qandaPageUrl());
    QCOMPARE(qanda.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(qanda.port(), int(QAndADemoService::defaultPort));
    QVERIFY(services.qanda()->hasRoute(qanda.path()));
}

TELLBOX_TEST_MAIN(TestLocalServices)
#include "tst_localservices.moc"
