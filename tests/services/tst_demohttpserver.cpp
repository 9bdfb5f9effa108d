// The demo services as a client meets them: their routes, the answers to
// unknown paths and wrong methods, and requests that arrive in pieces.

#include "testmain.h"

#include "httpfetch.h"

#include <demoroutes.h>
#include <feedbackdemoservice.h>
#include <qandademoservice.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

// Looks up one header in the raw bytes of an answer, for tests that bypass Qt's own HTTP parsing.
// The head is cut off at the first blank line and split at line feeds, and trim() takes away the
// carriage return that is left on a line. A missing header gives an empty array, which toInt()
// turns into 0.
QByteArray rawHeader(const QByteArray &answer, const QByteArray &name)
{
    const int end = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = answer.left(end).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        const int colon = line.indexOf(':');
        // The status line has no colon, so it is passed over here. The name is compared without
        // regard to case, and the first match wins; a value that has colons of its own stays
        // whole, because the search stops at the first one.
        if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

QJsonObject echoOf(const QByteArray &body)
{
    // A body that isn't a JSON object yields an empty object, so the lookups that follow give
    // empty strings and the comparisons fail instead of crashing.
    return QJsonDocument::fromJson(body).object();
}

} // namespace

// Both services are members, so they keep listening on the same ports from initTestCase() until
// the test object is destroyed. Tests that need a different limit or an extra route build a
// service of their own, which keeps such changes out of the rest. Qt Test calls a _data function
// first and then runs its test once for each row.
class TestDemoHttpServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void routesAnswer_data();
    void routesAnswer();
    void unknownPathsAre404_data();
    void unknownPathsAre404();
    void wrongMethodIs405();
    void pageTextIsEscaped_data();
    void pageTextIsEscaped();
    void headAnswersWithoutBody();
    void postBodyIsEchoed();
    void requestInPieces_data();
    void requestInPieces();
    void oversizedBodyIsRefused();
    void malformedRequests_data();
    void malformedRequests();
    void addedRouteAnswers();

private:
    QUrl feedbackUrl(const QString &target) const;
    QUrl qandaUrl(const QString &target) const;

    FeedbackDemoService m_feedback;
    QAndADemoService m_qanda;
};

void TestDemoHttpServer::initTestCase()
{
    // Port 0 lets the system pick a free port, so the test doesn't collide with a demo service
    // that is already running on this machine.
    QVERIFY(m_feedback.listen(0));
    QVERIFY(m_qanda.listen(0));
    // port() has to report the number the system picked, not the 0 that was asked for; the helper
    // URLs are built from it.
    QVERIFY(m_feedback.port() != 0);
    QVERIFY(m_feedback.port() != m_qanda.port());
    QCOMPARE(m_feedback.baseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_feedback.port())));
}

QUrl TestDemoHttpServer::feedbackUrl(const QString &target) const
{
    // The parts are joined as text and parsed together, so that a "?" in the target starts the
    // query; setPath() would take it as part of the path. The base has no trailing slash, so the
    // target must begin with one.
    return QUrl(m_feedback.baseUrl().toString() + target);
}

QUrl TestDemoHttpServer::qandaUrl(const QString &target) const
{
    return QUrl(m_qanda.baseUrl().toString() + target);
}

void TestDemoHttpServer::routesAnswer_data()
{
    QTest::addColumn<bool>("qanda");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("contains");

    // The needles are wrapped in QByteArray because Qt Test stores a bare string literal as a
    // QString, which wouldn't match the type of these columns.
    QTest::newRow("feedback page") << false << "/client" << QByteArray("text/html") << QByteArray("src=\"/client.js\"");
    QTest::newRow("feedback script") << false << "/client.js" << QByteArray("application/javascript")
                                     << QByteArray("tellbox.onUserStateChanged(");
    QTest::newRow("feedback page links the reference") << false << "/client" << QByteArray("text/html")
                                                       << QByteArray("href=\"/docs/bridge.md\"");
    QTest::newRow("feedback reference") << false << "/docs/bridge.md" << QByteArray("text/plain")
                                        << QByteArray("## Which pages get the bridge");
    QTest::newRow("feedback reference types") << false << "/docs/external.d.ts" << QByteArray("text/plain")
                                              << QByteArray("interface External {");
    QTest::newRow("feedback style") << false << "/demo.css" << QByteArray("text/css") << QByteArray("#log-panel");
    // The needle has no space after the colon, so the row relies on compact JSON. It also shows
    // that "path" leaves out the query: "/echo?a=1" is reported as "/echo".
    QTest::newRow("feedback echo") << false << "/echo?a=1" << QByteArray("application/json")
                                   << QByteArray("\"path\":\"/echo\"");
    QTest::newRow("feedback article") << false << "/article?title=Tables" << QByteArray("text/html")
                                      << QByteArray("<title>Tables</title>");
    QTest::newRow("q&a search") << true << "/search/task_pane?appname=zefro&keyword=table"
                                << QByteArray("text/html") << QByteArray("How to use table");
    QTest::newRow("q&a search, no keyword") << true << "/search/task_pane?appname=tabu" << QByteArray("text/html")
                                            << QByteArray("Popular questions");
    QTest::newRow("q&a script") << true << "/qanda.js" << QByteArray("application/javascript")
                                << QByteArray("function qandaPreview(");
    // Without a title in the query the article falls back to "Demo article"; the feedback row
    // above passes title=Tables and expects that instead.
    QTest::newRow("q&a article") << true << "/article" << QByteArray("text/html")
                                 << QByteArray("<title>Demo article</title>");
    QTest::newRow("q&a style") << true << "/demo.css" << QByteArray("text/css") << QByteArray(".result-link");
}

void TestDemoHttpServer::routesAnswer()
{
    QFETCH(bool, qanda);
    QFETCH(QString, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, contains);

    const HttpFetch::Result result = HttpFetch::get(qanda ? qandaUrl(target) : feedbackUrl(target));
    QVERIFY(!result.timedOut);
    QCOMPARE(result.status, 200);
    // Compared by prefix, so a charset parameter after the type is allowed.
    QVERIFY2(result.header("Content-Type").startsWith(contentType), result.header("Content-Type").constData());
    QVERIFY2(result.body.contains(contains), result.body.left(300).constData());
    // Both sides count bytes, not characters. A missing header reads as 0 and fails here, since
    // the body is known by now to hold the needle.
    QCOMPARE(result.header("Content-Length").toInt(), result.body.size());
}

void TestDemoHttpServer::unknownPathsAre404_data()
{
    QTest::addColumn<bool>("qanda");
    QTest::addColumn<QString>("target");

    // Together the rows require an exact match of the path: case, a trailing slash and extra
    // letters count, and a leading part of a known route such as "/search" is not enough. The two
    // crossed rows show that a service doesn't answer for the other's pages.
    QTest::newRow("root") << false << "/";
    QTest::newRow("longer name") << false << "/clientx";
    QTest::newRow("trailing slash") << false << "/client/";
    QTest::newRow("other case") << false << "/Client";
    QTest::newRow("with a query") << false << "/nothing?client=1";
    QTest::newRow("q&a page on feedback") << false << "/search/task_pane";
    QTest::newRow("feedback page on q&a") << true << "/client";
    QTest::newRow("search prefix") << true << "/search";
}

void TestDemoHttpServer::unknownPathsAre404()
{
    QFETCH(bool, qanda);
    QFETCH(QString, target);

    const HttpFetch::Result result = HttpFetch::get(qanda ? qandaUrl(target) : feedbackUrl(target));
    QCOMPARE(result.status, 404);
    // Qt reports a 404 as this error; a refused or dropped connection would give a different one,
    // so the answer is known to come from the server.
    QCOMPARE(result.error, QNetworkReply::ContentNotFoundError);
    QVERIFY(result.body.startsWith("404 Not Found"));
}

void TestDemoHttpServer::wrongMethodIs405()
{
    // The path is known but the method isn't accepted for it, which calls for 405 and an Allow
    // header, not 404. The header is compared as a whole string, so the order counts too: HEAD
    // comes last in both answers, after the other methods of the route.
    const HttpFetch::Result result = HttpFetch::post(feedbackUrl(QStringLiteral("/client")), "x=1");
    QCOMPARE(result.status, 405);
    QCOMPARE(result.header("Allow"), QByteArray("GET, HEAD"));

    const HttpFetch::Result put = HttpFetch::send("PUT", feedbackUrl(QStringLiteral("/echo")), "x");
    QCOMPARE(put.status, 405);
    QCOMPARE(put.header("Allow"), QByteArray("GET, POST, HEAD"));
}

void TestDemoHttpServer::pageTextIsEscaped_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("absent");
    QTest::addColumn<QByteArray>("present");

    // The service has to decode the query first and escape it afterwards: %3Cscript%3E becomes
    // <script> and must reach the page as &lt;script&gt;.
    QTest::newRow("keyword") << "/search/task_pane?keyword=%3Cscript%3Ex()%3C/script%3E" << QByteArray("<script>x()")
                             << QByteArray("&lt;script&gt;x()");
    QTest::newRow("app name") << "/search/task_pane?appname=%22%3E%3Cb%3E" << QByteArray("\"><b>")
                              << QByteArray("&quot;&gt;&lt;b&gt;");
    // The title contains {{title}} itself, which must come out as typed and not be filled in a
    // second time.
    QTest::newRow("article title") << "/article?title=%3Ci%3E{{title}}" << QByteArray("<i>")
                                   << QByteArray("&lt;i&gt;{{title}}");
}

void TestDemoHttpServer::pageTextIsEscaped()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, absent);
    QFETCH(QByteArray, present);

    const HttpFetch::Result result = HttpFetch::get(qandaUrl(target));
    QCOMPARE(result.status, 200);
    // Absence alone would also hold for a page that dropped the text, so the escaped form is
    // required as well.
    QVERIFY(!result.body.contains(absent));
    QVERIFY2(result.body.contains(present), result.body.constData());
}

void TestDemoHttpServer::headAnswersWithoutBody()
{
    // The page is fetched with GET first, because its size is what the HEAD answer must announce.
    const QByteArray page = HttpFetch::get(feedbackUrl(QStringLiteral("/client"))).body;
    QVERIFY(!page.isEmpty());

    // Sent over a plain socket to see the exact bytes: an HTTP client library would hide a body
    // that was sent by mistake.
    const QByteArray answer
        = HttpFetch::raw(m_feedback.port(), "HEAD /client HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QCOMPARE(HttpFetch::rawStatus(answer), 200);
    QCOMPARE(rawHeader(answer, "Content-Length").toInt(), page.size());
    // The answer stops at the blank line, so no body follows even though Content-Length gives the
    // size of the page.
    QVERIFY(answer.endsWith("\r\n\r\n"));
    QCOMPARE(rawHeader(answer, "Connection"), QByteArray("close"));
}

void TestDemoHttpServer::postBodyIsEchoed()
{
    // The percent sequences are plain text here and must come back undecoded. The line break and
    // the last character, which takes three bytes in UTF-8, check that the body is neither
    // normalised nor cut by counting characters.
    const QByteArray body = QStringLiteral("message=%E4%BD%A0%E5%A5%BD&line=a\r\nb\u4e16").toUtf8();
    const HttpFetch::Result result = HttpFetch::post(feedbackUrl(QStringLiteral("/echo?n=1&n=2")), body,
                                                     {{"Content-Type", "application/x-www-form-urlencoded"},
                                                      {"X-Demo-Page", "feedback"},
                                                      {"Cookie", "demo_visit=3"}});
    QCOMPARE(result.status, 200);
    const QJsonObject echo = echoOf(result.body);
    QCOMPARE(echo.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    QCOMPARE(echo.value(QStringLiteral("body")).toString().toUtf8(), body);
    // Sent as "X-Demo-Page" and looked up in lower case: the echo lists header names in lower
    // case.
    QCOMPARE(echo.value(QStringLiteral("headers")).toObject().value(QStringLiteral("x-demo-page")).toString(),
             QStringLiteral("feedback"));
    QCOMPARE(echo.value(QStringLiteral("cookie")).toString(), QStringLiteral("demo_visit=3"));
    // A repeated query name keeps both of its values, in the order they were sent.
    QCOMPARE(echo.value(QStringLiteral("query")).toObject().value(QStringLiteral("n")).toVariant().toStringList(),
             QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

void TestDemoHttpServer::requestInPieces_data()
{
    QTest::addColumn<QList<int>>("cuts");

    // Where one write ends and the next begins, in the request below (a
    // ten-byte body); negative offsets count from its end, 0 alone cuts
    // after every byte.
    QTest::newRow("inside the request line") << QList<int>{3, 9};
    // The request ends in CR LF CR LF and ten body bytes, so -10 is the start of the body and -11
    // falls between the last CR and its LF.
    QTest::newRow("between CR and LF of the blank line") << QList<int>{-11};
    QTest::newRow("head and body apart") << QList<int>{-10};
    QTest::newRow("in the middle of the body") << QList<int>{-4};
    QTest::newRow("byte by byte") << QList<int>{0};
}

void TestDemoHttpServer::requestInPieces()
{
    QFETCH(QList<int>, cuts);

    const QByteArray body = "0123456789";
    const QByteArray request = "POST /echo?piece=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QList<int> offsets;
    if (cuts == QList<int>{0}) {
        // Starts at 1 because an empty first piece would test nothing. The end of the request is
        // left out here, as it is appended below for both branches.
        for (int i = 1; i < request.size(); ++i)
            offsets << i;
    } else {
        // The request is 78 bytes long, so a cut of -4 becomes 74 and the last write carries
        // "6789". The offsets must rise, since each piece runs from the previous one to the next.
        for (int cut : cuts)
            offsets << (cut < 0 ? request.size() + cut : cut);
    }

    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_feedback.port());
    QVERIFY(socket.waitForConnected(5000));
    int from = 0;
    // Makes the last piece reach the end, whatever the cuts were.
    offsets << request.size();
    for (int to : qAsConst(offsets)) {
        socket.write(request.mid(from, to - from));
        // Hands the piece to the system now; otherwise the socket could merge it with the next one
        // and the cut would be lost.
        socket.flush();
        from = to;
        // The checks below hold only while the request is incomplete; after the last piece an
        // answer and a close are expected.
        if (to == request.size())
            break;
        // Lets the server read each piece on its own; it must not answer
        // an unfinished request.
        QTest::qWait(1);
        // An early answer would show up as bytes to read, and a server that gave up on the request
        // as a closed connection.
        QCOMPARE(socket.bytesAvailable(), qint64(0));
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }
    const QByteArray answer = HttpFetch::readUntilClosed(&socket);
    QCOMPARE(HttpFetch::rawStatus(answer), 200);
    const QJsonObject echo = echoOf(HttpFetch::rawBody(answer));
    QCOMPARE(echo.value(QStringLiteral("body")).toString().toUtf8(), body);
    // Unlike "path", "target" keeps the query as it was sent.
    QCOMPARE(echo.value(QStringLiteral("target")).toString(), QStringLiteral("/echo?piece=1"));
}

void TestDemoHttpServer::oversizedBodyIsRefused()
{
    // The limit is set on a separate service, so that the shared one keeps its own.
    FeedbackDemoService small;
    small.setMaxBodySize(16);
    QVERIFY(small.listen(0));

    // The limit is inclusive: 16 bytes pass with a limit of 16, and 17 are answered with 413.
    const QByteArray fits = HttpFetch::raw(small.port(), "POST /echo HTTP/1.1\r\nContent-Length: 16\r\n\r\n"
                                                         "0123456789abcdef");
    QCOMPARE(HttpFetch::rawStatus(fits), 200);
    const QByteArray tooLarge = HttpFetch::raw(small.port(), "POST /echo HTTP/1.1\r\nContent-Length: 17\r\n\r\n"
                                                             "0123456789abcdefg");
    QCOMPARE(HttpFetch::rawStatus(tooLarge), 413);
}

void TestDemoHttpServer::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    QTest::newRow("no version") << QByteArray("GET /client\r\n\r\n") << 400;
    QTest::newRow("absolute target") << QByteArray("GET http://x/client HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("bad header line") << QByteArray("GET /client HTTP/1.1\r\nno colon here\r\n\r\n") << 400;
    // The two values contradict each other, so where the body ends is unclear and the request is
    // refused.
    QTest::newRow("two lengths") << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab")
                                 << 400;
    QTest::newRow("negative length") << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << 400;
    // Chunked bodies are valid HTTP that this server doesn't implement, hence 501 and not 400.
    QTest::newRow("chunked") << QByteArray("POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                             << 501;
    QTest::newRow("HTTP/2.0") << QByteArray("GET /client HTTP/2.0\r\n\r\n") << 505;
    // The one row that must succeed: lines ending in a bare line feed are accepted, and so is
    // HTTP/1.0.
    QTest::newRow("bare line feeds") << QByteArray("GET /client HTTP/1.0\n\n") << 200;
}

void TestDemoHttpServer::malformedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // The bytes go out exactly as written in the row; QNetworkAccessManager would not send
    // requests like these.
    QCOMPARE(HttpFetch::rawStatus(HttpFetch::raw(m_feedback.port(), request)), status);
}

void TestDemoHttpServer::addedRouteAnswers()
{
    QAndADemoService service;
    QVERIFY(!service.hasRoute(QStringLiteral("/extra")));
    // The route is added before listen(), and its handler receives the parsed request. The last
    // argument lists the accepted methods.
    service.route(
        QStringLiteral("/extra"),
        [](const HttpRequest &request) {
            return HttpResponse::content(request.queryValue(QStringLiteral("q")).toUtf8(), "text/plain");
        },
        {"GET"});
    QVERIFY(service.hasRoute(QStringLiteral("/extra")));
    QVERIFY(service.listen(0));
    const HttpFetch::Result result
        = HttpFetch::get(QUrl(service.baseUrl().toString() + QStringLiteral("/extra?q=a%2Bb")));
    QCOMPARE(result.status, 200);
    // %2B is decoded to a plus sign, which must not then be turned into a space.
    QCOMPARE(result.body, QByteArray("a+b"));
}

// The class is defined in a .cpp file, so the moc output has to be included after it; without that
// the meta-object code is missing and linking fails.
TELLBOX_TEST_MAIN(TestDemoHttpServer)
#include "tst_demohttpserver.moc"
