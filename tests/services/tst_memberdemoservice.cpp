// The demo membership service as the donate panel uses it: orders, status
// polls, the web payment page, profiles by session and usage records.

#include "testmain.h"

#include "httpfetch.h"
#include "localservices.h"
#include "memberdemoservice.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Fetches a path and parses the answer as JSON, ignoring the HTTP status; anything but a JSON
// object comes back empty. With a session, a second cookie is sent along, so the service has to
// pick the session out of a list.
QJsonObject getJson(const MemberDemoService &service, const QString &pathAndQuery,
                    const QByteArray &session = QByteArray())
{
    HttpFetch::Headers headers;
    if (!session.isEmpty())
        headers << qMakePair(QByteArray("Cookie"), QByteArray("zefro_sid=") + session + "; uid=u1");
    const HttpFetch::Result result = HttpFetch::get(QUrl(service.baseUrl().toString() + pathAndQuery), headers);
    return QJsonDocument::fromJson(result.body).object();
}

QString orderFor(const MemberDemoService &service, const QString &amount, const QByteArray &session = QByteArray())
{
    // Places an order and returns its number, or an empty string if the order was refused. The
    // session matters at this point: the later status polls carry none.
    const QJsonObject answer =
        getJson(service, QStringLiteral("/pay/aliqrcode?type=200001&count=%1&csource=donate&_t=1&").arg(amount), session);
    return answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("order_num")).toString();
}

// This is not a plain read: a call counts as one poll and may be the one that finishes the order.
QJsonObject statusOf(const MemberDemoService &service, const QString &order)
{
    return getJson(service, QStringLiteral("/pay/order_status?order_id=") + order);
}

} // namespace

// The tests that need a server start their own on a port chosen by the system, so orders, member
// levels and usage records don't leak from one to the next.
class TestMemberDemoService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orders_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("result");
        // The rows vary one parameter at a time. Amounts start at 1, so 1 is accepted and 0.5
        // isn't, and type and source have one accepted value each here.
        QTest::newRow("good") << "type=200001&count=9.4&csource=donate&" << "ok";
        QTest::newRow("smallest") << "type=200001&count=1&csource=donate&" << "ok";
        QTest::newRow("below one") << "type=200001&count=0.5&csource=donate&" << "fail";
        QTest::newRow("not a number") << "type=200001&count=abc&csource=donate&" << "fail";
        QTest::newRow("too much") << "type=200001&count=1000000&csource=donate&" << "fail";
        QTest::newRow("other product") << "type=1&count=5&csource=donate&" << "fail";
        QTest::newRow("other source") << "type=200001&count=5&csource=shop&" << "fail";
    }

    void orders()
    {
        QFETCH(QString, query);
        QFETCH(QString, result);
        MemberDemoService service;
        QVERIFY(service.listen(0));
        const QJsonObject answer = getJson(service, QStringLiteral("/pay/aliqrcode?") + query);
        QCOMPARE(answer.value(QStringLiteral("result")).toString(), result);
        // A refused order has no number or picture to check.
        if (result != QLatin1String("ok"))
            return;
        const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
        const QString number = data.value(QStringLiteral("order_num")).toString();
        QVERIFY(!number.isEmpty());
        // The answer holds a complete address for the picture, which is fetched as it stands, with
        // no base URL added.
        const HttpFetch::Result picture = HttpFetch::get(QUrl(data.value(QStringLiteral("img")).toString()));
        QCOMPARE(picture.status, 200);
        // Naming the format makes other image types fail to load, which leaves a null image and
        // fails the size check.
        const QImage image = QImage::fromData(picture.body, "PNG");
        QCOMPARE(image.size(), QSize(184, 184));
    }

    void ordersAreDistinct()
    {
        MemberDemoService service;
        QVERIFY(service.listen(0));
        const QString first = orderFor(service, QStringLiteral("5"));
        // The same amount again must still give a new number, since polls and payments find their
        // order by it.
        const QString second = orderFor(service, QStringLiteral("5"));
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
    }

    void finishesAfterPolls_data()
    {
        QTest::addColumn<int>("polls");
        QTest::newRow("at once") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }

    void finishesAfterPolls()
    {
        QFETCH(int, polls);
        MemberDemoService service;
        // With 3, the first three polls answer "wait" and the fourth answers "finish".
        service.setPollsBeforeFinish(polls);
        QVERIFY(service.listen(0));
        const QString order = orderFor(service, QStringLiteral("20"));
        // 0 polls means: never by itself, only through the payment page.
        const int waits = polls == 0 ? 5 : polls;
        for (int i = 0; i < waits; ++i) {
            const QJsonObject answer = statusOf(service, order);
            QCOMPARE(answer.value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
            QCOMPARE(answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("status")).toString(),
                     QStringLiteral("wait"));
        }
        if (polls == 0)
            return;
        const QJsonObject data = statusOf(service, order).value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("status")).toString(), QStringLiteral("finish"));
        // An amount of 20 lies between the steps at 10 and 50, which gives level 20 for 3 months.
        // That level and amount are equal here is a coincidence.
        QCOMPARE(data.value(QStringLiteral("memberid")).toInt(), 20);
        QCOMPARE(data.value(QStringLiteral("month")).toInt(), 3);
    }

    void unknownOrder()
    {
        MemberDemoService service;
        QVERIFY(service.listen(0));
        // The poll reports an unknown order inside its JSON, while the payment page answers with a
        // plain 404.
        QCOMPARE(statusOf(service, QStringLiteral("nope")).value(QStringLiteral("result")).toString(),
                 QStringLiteral("fail"));
        QCOMPARE(HttpFetch::get(QUrl(service.baseUrl().toString() + QStringLiteral("/pay/alipay?order_id=nope"))).status,
                 404);
    }

    void webPaymentFinishesOrder()
    {
        MemberDemoService service;
        // With 0, polling can't finish the order, so the change below must come from the payment
        // page.
        service.setPollsBeforeFinish(0);
        QVERIFY(service.listen(0));
        const QString order = orderFor(service, QStringLiteral("60"));
        const QUrl page(service.baseUrl().toString() + QStringLiteral("/pay/alipay?order_id=") + order);
        const HttpFetch::Result shown = HttpFetch::get(page);
        QCOMPARE(shown.status, 200);
        QVERIFY(shown.body.contains(order.toUtf8()));
        QVERIFY(shown.body.contains("60.00"));
        // Showing the page with GET leaves the order open; it takes the POST to the same address
        // to pay.
        QCOMPARE(statusOf(service, order).value(QStringLiteral("data")).toObject().value(QStringLiteral("status")).toString(),
                 QStringLiteral("wait"));
        QCOMPARE(HttpFetch::post(page, QByteArray()).status, 200);
        const QJsonObject data = statusOf(service, order).value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("status")).toString(), QStringLiteral("finish"));
        // 60 is above the step at 50, hence level 40 for 12 months.
        QCOMPARE(data.value(QStringLiteral("memberid")).toInt(), 40);
        QCOMPARE(data.value(QStringLiteral("month")).toInt(), 12);
    }

    void levels_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("months");
        // The values sit on both sides of the steps: 9.99 still counts as the lowest level, 10
        // opens the next one, and likewise 49.99 and 50.
        QTest::newRow("1") << 1.0 << 14 << 1;
        QTest::newRow("9.99") << 9.99 << 14 << 1;
        QTest::newRow("10") << 10.0 << 20 << 3;
        QTest::newRow("49.99") << 49.99 << 20 << 3;
        QTest::newRow("50") << 50.0 << 40 << 12;
    }

    void levels()
    {
        QFETCH(double, amount);
        QFETCH(int, level);
        QFETCH(int, months);
        // Both functions are static, so no service has to run.
        QCOMPARE(MemberDemoService::levelForAmount(amount), level);
        QCOMPARE(MemberDemoService::monthsForAmount(amount), months);
    }

    void paymentLiftsOnlyItsSession()
    {
        MemberDemoService service;
        // With 1, the first poll waits and the second finishes the order, which is why statusOf()
        // is called in pairs below.
        service.setPollsBeforeFinish(1);
        QVERIFY(service.listen(0));
        auto levelOf = [&](const QByteArray &session) {
            const QJsonObject data =
                getJson(service, QStringLiteral("/webapi/user/profile?v=1.1.0&"), session).value(QStringLiteral("data")).toObject();
            return data.value(QStringLiteral("vip")).toObject().value(QStringLiteral("memberid")).toInt();
        };
        QCOMPARE(levelOf("s1"), 10);
        // 12 buys level 20. The polls that follow send no cookie, so the service must remember
        // which session placed the order.
        const QString order = orderFor(service, QStringLiteral("12"), "s1");
        statusOf(service, order);
        statusOf(service, order);
        QCOMPARE(levelOf("s1"), 20);
        // Another session, and a request without one, stay at the starting level of 10.
        QCOMPARE(levelOf("s2"), 10);
        QCOMPARE(levelOf(QByteArray()), 10);

        // A smaller payment later keeps the higher level.
        const QString small = orderFor(service, QStringLiteral("2"), "s1");
        // An amount of 2 alone would give level 14. The order is finished in full here, so the
        // level is kept by comparison and not because the payment is still open.
        statusOf(service, small);
        statusOf(service, small);
        QCOMPARE(levelOf("s1"), 20);
    }

    void profileNamesTheLevel()
    {
        MemberDemoService service;
        QVERIFY(service.listen(0));
        service.setMemberLevel(QStringLiteral("abcdefgh"), 40);
        const QJsonObject data =
            getJson(service, QStringLiteral("/webapi/user/profile?v=1.1.0&"), "abcdefgh").value(QStringLiteral("data")).toObject();
        // The nickname shows the first six characters of the session, "abcdef" out of "abcdefgh".
        QCOMPARE(data.value(QStringLiteral("nickname")).toString(), QStringLiteral("用户abcdef"));
        QCOMPARE(data.value(QStringLiteral("vip")).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("白金会员"));
    }

    void answersOtherOrigins()
    {
        MemberDemoService service;
        QVERIFY(service.listen(0));
        const HttpFetch::Result result =
            HttpFetch::get(QUrl(service.baseUrl().toString() + QStringLiteral("/webapi/user/profile")));
        // Browsers let a script read an answer from another origin only with this header, and the
        // page that asks may be served from a different port.
        QCOMPARE(result.header("Access-Control-Allow-Origin"), QByteArray("*"));
    }

    void statisticsRecords()
    {
        MemberDemoService service;
        QVERIFY(service.listen(0));
        const QByteArray record = "dm=/zefro/client/app&action=donate&p0=abc&p1=1&p2=2&p3=&p4=show&_t=5";
        // Base64 with "+" and "/", sent unencoded as the page does.
        const QByteArray odd = "\xfb\xff\xbe";
        // The three odd bytes make the text end in "/74=", so a slash and the padding travel
        // unescaped inside the query. They aren't valid UTF-8 either.
        const QByteArray coded = QByteArray(record + odd).toBase64();
        // Guards the sample itself: if the record is edited and both characters vanish, the test
        // would no longer cover them.
        QVERIFY(coded.contains('+') || coded.contains('/'));
        // Qt sends the path with one slash, browsers with two.
        const HttpFetch::Result result =
            HttpFetch::get(QUrl::fromEncoded(service.baseUrl().toEncoded() + "//zefrov6internet/infos.ads?v=D1S1E1&d=" + coded));
        QVERIFY2(result.status == 200, result.body.constData());
        QCOMPARE(result.header("Content-Type"), QByteArray("image/gif"));
        QCOMPARE(service.statisticsRecords().size(), 1);
        // The expected text goes through the same UTF-8 conversion, so the invalid bytes are
        // replaced in the same way on both sides.
        QCOMPARE(service.statisticsRecords().first(), QString::fromUtf8(QByteArray(record + odd)));

        // A plain socket keeps the double slash that browsers send.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET //zefrov6internet/infos.ads?v=D1S1E1&d=" + QByteArray("show").toBase64() +
                     " HTTP/1.1\r\nHost: x\r\n\r\n");
        // The write is asynchronous and the answer isn't read, so the check is repeated, with
        // events processed in between, until the record has arrived.
        QTRY_COMPARE(service.statisticsRecords().size(), 2);
        QCOMPARE(service.statisticsRecords().last(), QStringLiteral("show"));

        // The same file name without the service's folder is not it.
        QCOMPARE(HttpFetch::get(QUrl(service.baseUrl().toString() + QStringLiteral("/infos.ads?v=D1S1E1&d=eA=="))).status,
                 404);
        // The data was valid Base64 for "x", so it was the path that kept it from being recorded.
        QCOMPARE(service.statisticsRecords().size(), 2);
    }

    void startsWithTheOtherServices()
    {
        // The membership service has no start call of its own here: it follows start() and stop()
        // of the group.
        LocalServices services(0, 0, nullptr, 0);
        QVERIFY(services.start());
        QVERIFY(services.member()->isListening());
        QVERIFY(services.member()->port() != 0);
        services.stop();
        QVERIFY(!services.member()->isListening());
    }
};

// As the class lives in a .cpp file, its moc output is included below, after the definition it
// refers to.
TELLBOX_TEST_MAIN(TestMemberDemoService)
#include "tst_memberdemoservice.moc"
