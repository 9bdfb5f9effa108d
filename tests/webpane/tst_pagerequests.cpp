// A page's own HTTP requests through the bridge: the synchronous refusals,
// what goes on the wire, and exactly one answer per accepted request, also
// when the server misbehaves in every way a network can.

#include "testmain.h"

#include "pagefaultserver.h"
#include "pageservices/vxanswerbudget.h"
#include "pageservices/vxpagerequest.h"
#include "pageservices/vxwebpagewidgethttpaccess.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

#include "compressed.h"

namespace {

// A web page with the bridge attached and callbacks that record their answers. Tests send requests
// with call(), whose result is the bridge's immediate verdict, and later read what the callbacks
// received with answers(). Nothing clears the recorded list except a script that does so
// explicitly.
struct Page
{
    // Declared ahead of the bridge because members are built in this order and the bridge's
    // initializer takes the view's address.
    QWebView view;
    VxFeedbackJsApi *bridge;

    explicit Page(const QString &origin)
        : bridge(new VxFeedbackJsApi(&view, &view, nullptr))
    {
        // The base URL puts the page on the same origin that initTestCase() stores as urlfeedback.
        // The markup is inline, so the callbacks exist as soon as the constructor returns and
        // tests can call the bridge without waiting for a load.
        view.setHtml(QStringLiteral("<script>window.answers = [];"
                                    "function cb(r) { answers.push(r); }"
                                    "var ns = {deep: {cb: function (r) { answers.push(r); }}};</script>"),
                     QUrl(origin + QStringLiteral("/client")));
    }

    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }

    // What the call returned at once, as JSON text.
    QString call(const QString &expression)
    {
        // An accepted request reads "{}" and a refused one carries an error_code, so tests can
        // compare the exact text.
        return eval(QStringLiteral("JSON.stringify(%1)").arg(expression)).toString();
    }

    QJsonArray answers()
    {
        // Going through JSON text keeps characters such as NUL intact, since they travel escaped
        // and are restored by the parser.
        return QJsonDocument::fromJson(eval(QStringLiteral("JSON.stringify(answers)")).toString().toUtf8()).array();
    }
};

// Builds the argument object as script source. The time-out is pasted in unquoted, so "'5000'"
// makes a string and "5000" a number. Extra members must bring their own leading comma: timeout
// "0.5" with more ", data: {}" ends in "timeout: 0.5, data: {}}".
QString requestArgs(const QString &url, const QString &more = QString(), const QString &timeout = QStringLiteral("5000"))
{
    // The three values are filled in by a single arg() call, so a percent sign inside the URL
    // isn't taken for another placeholder.
    return QStringLiteral("{url: '%1', callback: 'cb', timeout: %2%3}").arg(url, timeout, more);
}

} // namespace

// Most checks are tables: a _data slot lists the cases and its partner runs one request per row.
// All tests share one local server, whose public fields choose how it behaves and record what it
// received; init() puts those fields back so that a row doesn't inherit the previous one's fault.
// Pages are built afresh inside the tests.
class TestPageRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void refusedAtOnce_data();
    void refusedAtOnce();
    void timeoutForms_data();
    void timeoutForms();
    void postBody_data();
    void postBody();
    void headersInOrderWithOverride();
    void cookies();
    void sameCallbackTwice();
    void dottedCallback();
    void timeoutThenLateReply();
    void failingNetworks_data();
    void failingNetworks();
    void untrustedCertificate();
    void inFlightWhenBridgeGoes();
    void lineSeparatorsArrive();
    void bodyPastTheCap_data();
    void bodyPastTheCap();
    void injectionRefused_data();
    void injectionRefused();
    void encodedBodies_data();
    void encodedBodies();
    void pageNamesItsOwnEncodings();
    void wholeBodyDecoded_data();
    void wholeBodyDecoded();
    void answerCountedEscaped_data();
    void answerCountedEscaped();
    void answersShareOneBudget();
    void headerCount_data();
    void headerCount();

private:
    // The port is read from the running server, so this is meaningful only while it listens.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Waits for the answer to the page's request and checks that it stays the only one.
    QJsonObject onlyAnswer(Page &page);

    FaultServer m_server;
};

void TestPageRequests::initTestCase()
{
    // Without a listening server origin() would have no usable port, so this is checked before the
    // origin is stored in the settings.
    QVERIFY(m_server.isListening());
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), origin());
}

// Runs before every data row, not just once per test function. The size used by Fault::Huge isn't
// reset here, so a test that picks that fault has to set hugeSize itself.
void TestPageRequests::init()
{
    m_server.fault = Fault::Echo;
    m_server.requests = 0;
    m_server.lastRequest.clear();
    m_server.body.clear();
    m_server.contentEncoding.clear();
    m_server.hugeHoldLast = false;
    m_server.hugeDeclared = true;
}

// Polls until an answer shows up, then looks again after a pause. A QCOMPARE can't be used in a
// function that returns a value, so a wrong count comes back as a made-up error_code such as "2
// answers", which fails the caller's comparison with a readable message. A page used for a second
// request must have its answers list emptied first, or the old answer is counted too.
QJsonObject TestPageRequests::onlyAnswer(Page &page)
{
    QJsonArray answers;
    // Up to 400 rounds of 20 ms, so an answer has to come within about 8 seconds even where the
    // request's own time-out is longer. qWait() keeps the event loop turning, which the server in
    // this process needs in order to reply.
    for (int waited = 0; waited < 8000 && answers.isEmpty(); waited += 20) {
        QTest::qWait(20);
        answers = page.answers();
    }
    if (answers.isEmpty())
        return QJsonObject{{QStringLiteral("error_code"), QStringLiteral("no answer")}};
    // Anything that would come twice comes soon after the first.
    QTest::qWait(300);
    // Read again, because the list from the loop dates from before the extra wait.
    answers = page.answers();
    if (answers.size() != 1)
        return QJsonObject{{QStringLiteral("error_code"), QStringLiteral("%1 answers").arg(answers.size())}};
    return answers.first().toObject();
}

// The two codes separate two mistakes: a key that is absent gives LOST_PARAM_NAME, while a key
// that is there with an unusable value gives INVALID_PARAM_VALUE.
void TestPageRequests::refusedAtOnce_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("code");

    // Well formed, so that each row using it is wrong in just the one way its name says.
    const QString url = QStringLiteral("http://127.0.0.1:1/x");
    QTest::newRow("GET without url") << "external.httpGet({callback: 'cb', timeout: 10})" << "LOST_PARAM_NAME";
    QTest::newRow("GET without callback") << QStringLiteral("external.httpGet({url: '%1', timeout: 10})").arg(url)
                                          << "LOST_PARAM_NAME";
    QTest::newRow("GET without timeout") << QStringLiteral("external.httpGet({url: '%1', callback: 'cb'})").arg(url)
                                         << "LOST_PARAM_NAME";
    // These arguments would do for a GET; a POST also needs the data key.
    QTest::newRow("POST without data") << QStringLiteral("external.httpPost(%1)").arg(requestArgs(url))
                                       << "LOST_PARAM_NAME";
    QTest::newRow("empty url") << "external.httpGet({url: '', callback: 'cb', timeout: 10})" << "INVALID_PARAM_VALUE";
    QTest::newRow("empty callback") << QStringLiteral("external.httpGet({url: '%1', callback: '', timeout: 10})").arg(url)
                                    << "INVALID_PARAM_VALUE";
    QTest::newRow("timeout 0") << QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), QStringLiteral("0")))
                               << "INVALID_PARAM_VALUE";
    QTest::newRow("timeout negative")
        << QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), QStringLiteral("-5")))
        << "INVALID_PARAM_VALUE";
    QTest::newRow("timeout not a number")
        << QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), QStringLiteral("'soon'")))
        << "INVALID_PARAM_VALUE";
    // A time-out is a whole number of milliseconds from 1 to 600000.
    const QStringList badTimeouts{QStringLiteral("0.5"), QStringLiteral("1.9"), QStringLiteral("true"),
                                  QStringLiteral("false"), QStringLiteral("4294967297"), QStringLiteral("600001"),
                                  QStringLiteral("Infinity"), QStringLiteral("-Infinity"), QStringLiteral("'5000.5'"),
                                  QStringLiteral("' 5000'"), QStringLiteral("'1e3'"), QStringLiteral("'+5'"),
                                  QStringLiteral("'4294967297'"), QStringLiteral("''"), QStringLiteral("null"),
                                  QStringLiteral("{}"), QStringLiteral("[5000]")};
    // Several of these would pass a careless conversion: 4294967297 is 2^32 + 1 and becomes 1 when
    // cut to 32 bits, true counts as 1 in script arithmetic, and [5000] turns into the text
    // "5000". As text, a blank, a sign or an exponent is refused even though the number it spells
    // is in range.
    for (const QString &timeout : badTimeouts)
        QTest::newRow(qPrintable(QStringLiteral("timeout ") + timeout))
            << QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), timeout)) << "INVALID_PARAM_VALUE";
    // The same rule has to hold for POST; data is supplied so that the time-out is the one thing
    // wrong.
    QTest::newRow("POST timeout 0.5")
        << QStringLiteral("external.httpPost(%1)").arg(requestArgs(url, QStringLiteral(", data: {}"), QStringLiteral("0.5")))
        << "INVALID_PARAM_VALUE";
    // The engine drops a NaN member on its way to the bridge, so the key
    // reads as missing; refused all the same, nothing sent.
    QTest::newRow("timeout NaN") << QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), QStringLiteral("NaN")))
                                 << "LOST_PARAM_NAME";
    // Only the web: no local files, resources, inline data or FTP.
    for (const char *scheme : {"file:///etc/passwd", "qrc:/tellbox/Resources/404.html", "data:text/plain,hi",
                               "ftp://127.0.0.1/x", "javascript:alert(1)", "not a url"})
        QTest::newRow(scheme) << QStringLiteral("external.httpGet(%1)").arg(requestArgs(QLatin1String(scheme)))
                              << "INVALID_PARAM_VALUE";
    QTest::newRow("POST to file")
        << QStringLiteral("external.httpPost(%1)").arg(requestArgs(QStringLiteral("file:///etc/passwd"), QStringLiteral(", data: {}")))
        << "INVALID_PARAM_VALUE";
}

// A refusal is the call's return value and nothing more: the callback must stay silent.
void TestPageRequests::refusedAtOnce()
{
    QFETCH(QString, expression);
    QFETCH(QString, code);

    Page page(origin());
    const QJsonObject returned = QJsonDocument::fromJson(page.call(expression).toUtf8()).object();
    QCOMPARE(returned.value(QStringLiteral("error_code")).toString(), code);
    // Leaves time for a callback or request that was wrongly queued to show itself before the zero
    // counts are checked.
    QTest::qWait(200);
    QCOMPARE(page.answers().size(), 0);
    QCOMPARE(m_server.requests, 0);
}

// Accepted spellings, with both ends of the range, 1 and 600000. A script number has no memory of
// how it was written, so 5000.0 is the same value as 5000.
void TestPageRequests::timeoutForms_data()
{
    QTest::addColumn<QString>("timeout");
    QTest::newRow("number") << "5000";
    QTest::newRow("text") << "'5000'";
    QTest::newRow("one") << "1";
    QTest::newRow("the longest") << "600000";
    QTest::newRow("the longest as text") << "'600000'";
    QTest::newRow("whole number written with a point") << "5000.0";
}

void TestPageRequests::timeoutForms()
{
    QFETCH(QString, timeout);
    Page page(origin());
    // A time-out of one millisecond is legal but can't be met reliably, so the server is told to
    // stall and the expected outcome becomes a certain NETWORK_TIMEOUT.
    if (timeout == QLatin1String("1"))
        m_server.fault = Fault::Stall;
    // Only acceptance is judged here; the outcome of the request arrives later through the
    // callback.
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QString(), timeout))),
             QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(),
             timeout == QLatin1String("1") ? QStringLiteral("NETWORK_TIMEOUT") : QStringLiteral("SUCCESS"));
}

// Pairs the page's data value, as script source, with the exact bytes expected after the request's
// headers.
void TestPageRequests::postBody_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("empty map") << "{}" << QByteArray();
    // Data that isn't a map is not an error: the request still goes out, with an empty body.
    QTest::newRow("not a map") << "'a=b'" << QByteArray();
    // The page writes b first, yet a leads on the wire, and the number 2 is sent as its text.
    QTest::newRow("ordered by key") << "{b: 2, a: 'x'}" << QByteArray("a=x&b=2");
    QTest::newRow("one entry, no trailing &") << "{k: 'v'}" << QByteArray("k=v");
    // Keys and values go out as they are, with no percent-encoding, so the & and = inside the
    // value stand in the body unchanged.
    QTest::newRow("not encoded") << "{'a b': 'c&d=e'}" << QByteArray("a b=c&d=e");
    QTest::newRow("non-ASCII as UTF-8") << "{t: '中'}" << QByteArray("t=\xe4\xb8\xad");
}

// Sends the data and compares the body bytes the server recorded, not what the page believes it
// sent.
void TestPageRequests::postBody()
{
    QFETCH(QString, data);
    QFETCH(QByteArray, body);

    Page page(origin());
    QCOMPARE(page.call(QStringLiteral("external.httpPost(%1)").arg(requestArgs(m_server.url(), QStringLiteral(", data: ") + data))),
             QStringLiteral("{}"));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QVERIFY(m_server.lastRequest.startsWith("POST /r HTTP/1.1\r\n"));
    // The first blank line ends the headers; adding 4 steps over the "\r\n\r\n" itself, so an
    // empty body gives an empty array.
    const int split = m_server.lastRequest.indexOf("\r\n\r\n");
    QCOMPARE(m_server.lastRequest.mid(split + 4), body);
}

// Shows that the page's headers go out sorted by name, not in the order written, that a number is
// accepted as a value, and that a header the page names replaces the bridge's own default for it.
void TestPageRequests::headersInOrderWithOverride()
{
    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1, {'X-Zeta': 'z', 'X-Alpha': 1, 'X-Requested-With': 'Mine'})")
                  .arg(requestArgs(m_server.url(QStringLiteral("/r?q=1")))));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    // The body arrives as the page's text: here the request as the server saw it.
    const QByteArray seen = answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString().toUtf8();
    // The echo must match the server's own record byte for byte, which lets the checks below work
    // on either copy.
    QCOMPARE(seen, m_server.lastRequest);
    QVERIFY(seen.startsWith("GET /r?q=1 HTTP/1.1\r\n"));
    QVERIFY(seen.contains("X-Requested-With: Mine\r\n"));
    QVERIFY(!seen.contains("XMLHttpRequest"));
    // Checked on its own because indexOf() gives -1 for a missing header, and -1 would satisfy the
    // order check on the next line.
    QVERIFY(seen.indexOf("X-Alpha: 1\r\n") >= 0);
    QVERIFY(seen.indexOf("X-Alpha: 1\r\n") < seen.indexOf("X-Zeta: z\r\n"));
}

// Two requests from one page: the first sets cookies, and the second shows what was kept. An entry
// with an empty name is left out without failing the request.
void TestPageRequests::cookies()
{
    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1)")
                  .arg(requestArgs(m_server.url(), QStringLiteral(", cookie: {sid: 'abc', '': 'skipped', lang: 'zh'}"))));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QVERIFY(m_server.lastRequest.contains("sid=abc"));
    QVERIFY(m_server.lastRequest.contains("lang=zh"));
    QVERIFY(!m_server.lastRequest.contains("skipped"));

    // Kept for later requests; an empty value leaves the stored one alone.
    page.eval(QStringLiteral("answers = []"));
    // sid is sent with an empty value here, so the abc seen by the server can only come from the
    // first request.
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QStringLiteral(", cookie: {sid: ''}"))));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QVERIFY(m_server.lastRequest.contains("sid=abc"));
}

// Two requests in flight under one callback name must each get their own answer, neither merged
// nor lost.
void TestPageRequests::sameCallbackTwice()
{
    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(QStringLiteral("/one")))));
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(QStringLiteral("/two")))));
    QTRY_COMPARE(page.answers().size(), 2);
    // Gives a surplus third answer the chance to arrive before the count is taken again.
    QTest::qWait(200);
    const QJsonArray answers = page.answers();
    QCOMPARE(answers.size(), 2);
    QStringList paths;
    // The body is the echoed request, so the second word of "GET /one HTTP/1.1" tells which
    // request an answer belongs to.
    for (const QJsonValue &answer : answers)
        paths << answer.toObject().value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString().section(QLatin1Char(' '), 1, 1);
    // The replies may arrive in either order.
    paths.sort();
    QCOMPARE(paths, (QStringList{QStringLiteral("/one"), QStringLiteral("/two")}));
}

// A callback name may be a path through nested objects. The arguments are spelled out because
// requestArgs() always names the plain cb.
void TestPageRequests::dottedCallback()
{
    Page page(origin());
    page.call(QStringLiteral("external.httpGet({url: '%1', callback: 'ns.deep.cb', timeout: 5000})").arg(m_server.url()));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
}

// The time-out settles the request, and a reply that comes afterwards must not call the page a
// second time. onlyAnswer() isn't used because its 300 ms pause would be too short to see the late
// reply.
void TestPageRequests::timeoutThenLateReply()
{
    Page page(origin());
    m_server.fault = Fault::Late;
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QString(), QStringLiteral("200"))));
    QTRY_COMPARE(page.answers().size(), 1);
    // Past the moment the late reply would have come.
    QTest::qWait(900);
    const QJsonArray answers = page.answers();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().toObject().value(QStringLiteral("error_code")).toString(), QStringLiteral("NETWORK_TIMEOUT"));
    // The params object keeps its shape on failure, with empty data.
    QCOMPARE(answers.first().toObject().value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(),
             QString());
}

// Faults travel through the table as int and are cast back in the test. The refused flag sends the
// request to a closed port, so the server's fault has no part in that row.
void TestPageRequests::failingNetworks_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");

    QTest::newRow("connection refused") << int(Fault::Echo) << true << "NETWORK_ERROR" << "";
    QTest::newRow("reset before headers") << int(Fault::ResetBeforeHeaders) << false << "NETWORK_ERROR" << "";
    // Bytes that arrived before the break are not handed over: a partial body counts as no body.
    QTest::newRow("reset mid-body") << int(Fault::ResetMidBody) << false << "NETWORK_ERROR" << "";
    QTest::newRow("stall past the time-out") << int(Fault::Stall) << false << "NETWORK_TIMEOUT" << "";
    QTest::newRow("body shorter than its length") << int(Fault::ShortBody) << false << "NETWORK_ERROR" << "";
    // An error status is reported as a network failure, and the server's error text doesn't reach
    // the page.
    QTest::newRow("5xx") << int(Fault::ServerError) << false << "NETWORK_ERROR" << "";
    // Not followed: the page gets the redirect's own body, never the file.
    QTest::newRow("3xx to file:") << int(Fault::RedirectToFile) << false << "SUCCESS" << "moved";
    // A body that trickles in is still a success, provided it is complete within the test's
    // time-out of 1500 ms.
    QTest::newRow("slow drip") << int(Fault::Drip) << false << "SUCCESS" << "drip-drip-ok";
}

// Runs one fault per row and checks both the code and the data, so a failure can't carry leftover
// bytes.
void TestPageRequests::failingNetworks()
{
    QFETCH(int, fault);
    QFETCH(bool, refused);
    QFETCH(QString, code);
    QFETCH(QString, data);

    m_server.fault = Fault(fault);
    QString url = m_server.url();
    if (refused) {
        // Listens just long enough to learn a port number; leaving the block closes it, so the
        // request that follows finds nobody there.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        url = QStringLiteral("http://127.0.0.1:%1/r").arg(probe.serverPort());
    }
    Page page(origin());
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(url, QString(), QStringLiteral("1500")))),
             QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), code);
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(), data);
}

// A certificate that can't be verified must stop the request during the handshake, before any HTTP
// is sent.
void TestPageRequests::untrustedCertificate()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS in this Qt build");
    QTemporaryDir dir;
    UntrustedTlsServer server;
    // The certificate and key are handed to the server before the page connects, since the
    // handshake needs them.
    QVERIFY(makeUntrustedCertificate(dir.path(), &server.certificate, &server.key));
    QVERIFY(server.isListening());

    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1)")
                  .arg(requestArgs(QStringLiteral("https://127.0.0.1:%1/r").arg(server.serverPort()))));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("NETWORK_ERROR"));
    // Shows that the failure came first and that the URL, headers and cookies were not sent to the
    // unverified server.
    QCOMPARE(server.requests, 0);
}

// Destroying the page in the middle of a request must also end its connection. The page lives on
// the heap so that the test can choose that moment.
void TestPageRequests::inFlightWhenBridgeGoes()
{
    m_server.fault = Fault::Stall;
    // Sockets left from earlier tests are children of the same server; waiting for them to go
    // makes the later count of one mean this page's connection.
    QTRY_COMPARE(m_server.findChildren<QTcpSocket *>().size(), 0);
    auto *page = new Page(origin());
    page->call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url())));
    // Without this wait the page could be deleted before its request had reached the server, and
    // the test would prove nothing.
    QTRY_COMPARE(m_server.requests, 1);
    QCOMPARE(m_server.findChildren<QTcpSocket *>().size(), 1);
    delete page;
    // The stalled connection is dropped with the bridge.
    QTRY_COMPARE(m_server.findChildren<QTcpSocket *>().size(), 0);
}

void TestPageRequests::lineSeparatorsArrive()
{
    // Valid raw in JSON, but line ends to the script engine: the answer's
    // call must still parse.
    const QString text = QStringLiteral("a\u2028b\u2029c");
    // This fault makes the server reply with the bytes set in body, here the UTF-8 form of the
    // text.
    m_server.fault = Fault::Body;
    m_server.body = text.toUtf8();
    Page page(origin());
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url()))), QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(), text);
}

// With a declared length the excess can be known from the headers; without one it shows only by
// counting bytes as they arrive. The last row is the smallest body that must fail.
void TestPageRequests::bodyPastTheCap_data()
{
    QTest::addColumn<bool>("declared");
    QTest::addColumn<qint64>("size");
    QTest::newRow("512 MiB, length declared") << true << qint64(512) * 1024 * 1024;
    QTest::newRow("512 MiB, no length") << false << qint64(512) * 1024 * 1024;
    QTest::newRow("one byte past the cap, no length") << false << VxWebpageWidgetHttpAccess::maxBodyBytes + 1;
}

// An oversized body ends as NETWORK_ERROR with no data. The check on bytes sent is for the large
// rows alone: a body of one byte past the cap is smaller than the bound of twice the cap and would
// pass whatever happened.
void TestPageRequests::bodyPastTheCap()
{
    QFETCH(bool, declared);
    QFETCH(qint64, size);
    m_server.fault = Fault::Huge;
    m_server.hugeDeclared = declared;
    m_server.hugeSize = size;
    Page page(origin());
    // The generous time-out keeps a slow transfer from ending as NETWORK_TIMEOUT, which would hide
    // whether the cap was applied.
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QString(),
                                                                                QStringLiteral("60000")))),
             QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("NETWORK_ERROR"));
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(), QString());
    // The reply was cut off, not read to its end.
    if (size > 2 * VxWebpageWidgetHttpAccess::maxBodyBytes)
        QVERIFY2(m_server.hugeSent < 2 * VxWebpageWidgetHttpAccess::maxBodyBytes,
                 qPrintable(QString::number(m_server.hugeSent)));
}

// In each row one column holds the bad part and the other is empty. The doubled backslashes
// survive C++ as script escapes, so the script engine is what turns them into real CR, LF or NUL
// characters before the bridge sees them.
void TestPageRequests::injectionRefused_data()
{
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("header");
    QTest::newRow("CR LF in a header value") << QString() << "{'X-A': 'v\\r\\nX-Injected: 1'}";
    QTest::newRow("LF in a header value") << QString() << "{'X-A': 'v\\nX-Injected: 1'}";
    QTest::newRow("NUL in a header value") << QString() << "{'X-A': 'v\\u0000w'}";
    QTest::newRow("CR LF in a header name") << QString() << "{'X-A: v\\r\\nX-Injected': '1'}";
    QTest::newRow("space in a header name") << QString() << "{'X A': '1'}";
    QTest::newRow("colon in a header name") << QString() << "{'X-A:': '1'}";
    QTest::newRow("empty header name") << QString() << "{'': '1'}";
    // These names decide where the message goes or where its body ends, so the page may not set
    // them, in any mix of capitals.
    QTest::newRow("Host") << QString() << "{'Host': 'elsewhere.test'}";
    QTest::newRow("host in small letters") << QString() << "{'host': 'elsewhere.test'}";
    QTest::newRow("Content-Length") << QString() << "{'Content-Length': '0'}";
    QTest::newRow("Transfer-Encoding") << QString() << "{'Transfer-Encoding': 'chunked'}";
    QTest::newRow("CR LF in a cookie value") << ", cookie: {a: 'v\\r\\nX-Injected: 1'}" << QString();
    // A semicolon separates cookies in the header, so "v; admin=1" would read as two of them.
    QTest::newRow("semicolon in a cookie value") << ", cookie: {a: 'v; admin=1'}" << QString();
    QTest::newRow("semicolon in a cookie name") << ", cookie: {'a;admin': '1'}" << QString();
    QTest::newRow("LF in a cookie name") << ", cookie: {'a\\nX-Injected: 1': '1'}" << QString();
    QTest::newRow("NUL in a cookie value") << ", cookie: {a: 'v\\u0000'}" << QString();
}

// Tries every row with both methods, then sends a harmless header from the same page to show that
// a refusal leaves the bridge usable.
void TestPageRequests::injectionRefused()
{
    QFETCH(QString, more);
    QFETCH(QString, header);
    Page page(origin());
    const QString args = requestArgs(m_server.url(), more);
    for (const QString &method : {QStringLiteral("httpGet"), QStringLiteral("httpPost")}) {
        // A POST without data would be refused as LOST_PARAM_NAME and hide the real check.
        // Dropping the closing brace and adding the key turns "{..., timeout: 5000}" into "{...,
        // timeout: 5000, data: {}}".
        const QString call = method == QLatin1String("httpPost") ? args.chopped(1) + QStringLiteral(", data: {}}") : args;
        const QString expression = header.isEmpty() ? QStringLiteral("external.%1(%2)").arg(method, call)
                                                    : QStringLiteral("external.%1(%2, %3)").arg(method, call, header);
        // The whole text is compared, so the refusal must hold this one member and nothing else.
        QCOMPARE(page.call(expression), QStringLiteral("{\"error_code\":\"INVALID_PARAM_VALUE\"}"));
    }
    // Nothing went out, and nothing will answer.
    QTest::qWait(200);
    QCOMPARE(m_server.requests, 0);
    QCOMPARE(page.answers().size(), 0);
    // The same request without the bad part still goes.
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1, {'X-Fine': 'yes'})").arg(requestArgs(m_server.url()))),
             QStringLiteral("{}"));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QVERIFY(m_server.lastRequest.contains("X-Fine: yes\r\n"));
}

// The number given to compressed() follows zlib's window bits: 31 writes a gzip wrapper, 15 a zlib
// wrapper and -15 a bare deflate stream. Both of the last two are accepted under the name deflate.
void TestPageRequests::encodedBodies_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");

    const QByteArray text("{\"a\":\"compressed \u4e2d\"}");
    QTest::newRow("gzip") << QByteArray("gzip") << compressed(text, 31) << "SUCCESS" << QString::fromUtf8(text);
    QTest::newRow("x-gzip") << QByteArray("x-gzip") << compressed(text, 31) << "SUCCESS" << QString::fromUtf8(text);
    QTest::newRow("GZIP in capitals") << QByteArray("GZIP") << compressed(text, 31) << "SUCCESS" << QString::fromUtf8(text);
    QTest::newRow("deflate, zlib wrapper") << QByteArray("deflate") << compressed(text, 15) << "SUCCESS"
                                           << QString::fromUtf8(text);
    QTest::newRow("deflate, bare stream") << QByteArray("deflate") << compressed(text, -15) << "SUCCESS"
                                          << QString::fromUtf8(text);
    QTest::newRow("identity") << QByteArray("identity") << text << "SUCCESS" << QString::fromUtf8(text);
    // No bytes at all counts as an empty body, not as a stream cut short.
    QTest::newRow("empty gzip body") << QByteArray("gzip") << QByteArray() << "SUCCESS" << QString();
    // An encoding the bridge didn't offer is a failure; the page isn't given bytes it can't read.
    QTest::newRow("unknown encoding") << QByteArray("br") << text << "NETWORK_ERROR" << QString();
    // Refused although gzip alone is supported: one layer of encoding is the limit.
    QTest::newRow("two encodings") << QByteArray("gzip, gzip") << compressed(compressed(text, 31), 31)
                                   << "NETWORK_ERROR" << QString();
    // A gzip stream ends with a checksum and a length of four bytes each. Taking off six leaves
    // the compressed data complete, so all the text can be inflated and just the unfinished ending
    // reveals the damage.
    QTest::newRow("gzip cut short") << QByteArray("gzip") << compressed(text, 31).chopped(6) << "NETWORK_ERROR" << QString();
    QTest::newRow("not gzip at all") << QByteArray("gzip") << text << "NETWORK_ERROR" << QString();
    // 256 MiB of zeros in 256 KiB: stopped at the cap, inside the inflater.
    QTest::newRow("gzip bomb") << QByteArray("gzip") << compressed(QByteArray(1 << 20, '\0'), 31, 256)
                               << "NETWORK_ERROR" << QString();
    // 1 MiB of spaces repeated 256 times, so the cap is shown to hold for the zlib wrapper as
    // well.
    QTest::newRow("deflate bomb") << QByteArray("deflate") << compressed(QByteArray(1 << 20, ' '), 15, 256)
                                  << "NETWORK_ERROR" << QString();
}

// Checks the answer together with the memory it took: an oversized body must be stopped while it
// is being inflated, not measured afterwards.
void TestPageRequests::encodedBodies()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    QFETCH(QString, code);
    QFETCH(QString, data);

    m_server.fault = Fault::Body;
    m_server.body = body;
    m_server.contentEncoding = encoding;
    // The peak is shared by all answers and would otherwise still show an earlier row's.
    VxAnswerBudget::resetPeak();
    Page page(origin());
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url()))), QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), code);
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(), data);
    // The encodings were ours to offer, and the decoded bytes never went
    // past what one answer may hold.
    QVERIFY(m_server.lastRequest.contains("\r\nAccept-Encoding: gzip, deflate\r\n"));
    QVERIFY2(VxAnswerBudget::peakHeld() <= VxWebpageWidgetHttpAccess::maxAnswerBytes,
             qPrintable(QString::number(VxAnswerBudget::peakHeld())));
    // Failed answers must return their share as well, or the budget left for later ones would
    // shrink. The wait allows for a release that comes slightly after the callback.
    QTRY_COMPARE(VxAnswerBudget::heldByAll(), qint64(0));
}

// Naming Accept-Encoding turns the bridge's own decoding off, under any capitalisation of the
// header. The second half checks that the size cap is not turned off with it.
void TestPageRequests::pageNamesItsOwnEncodings()
{
    // The page asked for the encoding itself: it gets the body as it came,
    // still within the cap.
    const QByteArray gzipped = compressed("plain", 31);
    m_server.fault = Fault::Body;
    m_server.body = gzipped;
    m_server.contentEncoding = "gzip";
    Page page(origin());
    QCOMPARE(page.call(QStringLiteral("external.httpGet(%1, {'Accept-Encoding': 'gzip'})").arg(requestArgs(m_server.url()))),
             QStringLiteral("{}"));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(),
             QString::fromUtf8(gzipped.constData(), gzipped.size()));
    // The page's value stands alone; the bridge's usual "gzip, deflate" is not added to it.
    QVERIFY(m_server.lastRequest.contains("\r\nAccept-Encoding: gzip\r\n"));

    // onlyAnswer() counts everything recorded, so the first answer has to go before the second
    // request.
    page.eval(QStringLiteral("answers = []"));
    m_server.fault = Fault::Huge;
    m_server.hugeSize = VxWebpageWidgetHttpAccess::maxBodyBytes + 1;
    m_server.hugeDeclared = false;
    page.call(QStringLiteral("external.httpGet(%1, {'accept-encoding': 'identity'})").arg(requestArgs(m_server.url())));
    QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("NETWORK_ERROR"));
}

// The lengths are given explicitly because a QByteArray built from a plain literal stops at the
// first NUL and would lose the part under test.
void TestPageRequests::wholeBodyDecoded_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QTest::newRow("NUL first") << QByteArray("\0tail", 5) << QChar(0) + QStringLiteral("tail");
    QTest::newRow("NUL inside gzip") << compressed(QByteArray("x\0y", 3), 31) << QStringLiteral("x") + QChar(0) + QStringLiteral("y");
    // UTF-8 whatever the reply says its charset is.
    QTest::newRow("UTF-8 under another charset") << QByteArray("\xe4\xb8\xad") << QStringLiteral("\u4e2d");
}

// The body must reach the page in full length, with a NUL treated as an ordinary character.
void TestPageRequests::wholeBodyDecoded()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    m_server.fault = Fault::Body;
    m_server.body = body;
    // The row's name decides the encoding here, so a row with a compressed body needs "gzip" in
    // its name.
    if (QByteArray(QTest::currentDataTag()).contains("gzip"))
        m_server.contentEncoding = "gzip";
    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url())));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
    QCOMPARE(answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString(), text);
}

// The limit applies to the answer as written into the callback's call, not to the bytes received.
// With a cap of 600, 101 control bytes would already be too many, since they become 606
// characters.
void TestPageRequests::answerCountedEscaped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("code");
    const qint64 cap = VxWebpageWidgetHttpAccess::maxAnswerBytes;
    // Each control byte stands as six in the answer (\u0001).
    QTest::newRow("control bytes, one past the cap once escaped")
        << QByteArray(int(cap / 6 + 1), '\x01') << "NETWORK_ERROR";
    QTest::newRow("control bytes, a whole cap of them") << QByteArray(int(cap), '\x01') << "NETWORK_ERROR";
    // A quote doubles when escaped, so half the cap plus one is just too many.
    QTest::newRow("quotes, one past the cap once escaped") << QByteArray(int(cap / 2 + 1), '"') << "NETWORK_ERROR";
    // U+2028 is three bytes and six once escaped.
    QByteArray separators;
    // In raw form these come to about half the cap, so a count of received bytes would let them
    // through.
    for (qint64 i = 0; i < cap / 6 + 1; ++i)
        separators += "\xe2\x80\xa8";
    QTest::newRow("line separators, one past the cap once escaped") << separators << "NETWORK_ERROR";
    // 1 MiB of control bytes grows to 6 MiB when escaped and still fits.
    QTest::newRow("control bytes well within") << QByteArray(1 << 20, '\x01') << "SUCCESS";
}

// A body that fits raw but not escaped has to fail with empty data, and the peak must show that
// the escaped form was never held beyond the cap.
void TestPageRequests::answerCountedEscaped()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, code);
    m_server.fault = Fault::Body;
    m_server.body = body;
    VxAnswerBudget::resetPeak();
    Page page(origin());
    page.call(QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QString(), QStringLiteral("60000"))));
    const QJsonObject answer = onlyAnswer(page);
    QCOMPARE(answer.value(QStringLiteral("error_code")).toString(), code);
    const QString data = answer.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString();
    QCOMPARE(data, code == QLatin1String("SUCCESS") ? QString::fromUtf8(body.constData(), body.size()) : QString());
    QVERIFY(VxAnswerBudget::peakHeld() <= VxWebpageWidgetHttpAccess::maxAnswerBytes);
}

// Checks the limit on all answers together, as opposed to the limit on a single one.
void TestPageRequests::answersShareOneBudget()
{
    // Three bodies of 25 MiB, all held at once (each waits for its last
    // byte): together past what all answers may hold, so one fails, and
    // the other two arrive whole.
    const qint64 size = 25 * 1024 * 1024;
    m_server.fault = Fault::Huge;
    m_server.hugeSize = size;
    // The server keeps back the final byte, so no body can finish and free its share before the
    // three have competed for it.
    m_server.hugeHoldLast = true;
    VxAnswerBudget::resetPeak();
    // Two pages are used because the budget spans all of them; a limit kept per page would let all
    // three through.
    Page first(origin()), second(origin());
    const QString args = requestArgs(m_server.url(), QString(), QStringLiteral("60000"));
    first.call(QStringLiteral("external.httpGet(%1)").arg(args));
    first.call(QStringLiteral("external.httpGet(%1)").arg(args));
    second.call(QStringLiteral("external.httpGet(%1)").arg(args));
    // One fails as the three grow; the others wait for their last byte.
    QTRY_COMPARE(first.answers().size() + second.answers().size(), 1);
    QVERIFY(VxAnswerBudget::peakHeld() <= VxAnswerBudget::totalBytes);
    // Now the two survivors can complete, which shows that the failure of the third did not harm
    // them.
    m_server.releaseHeld();
    QTRY_COMPARE(first.answers().size() + second.answers().size(), 3);
    int failed = 0;
    QJsonArray all = first.answers();
    for (const QJsonValue &answer : second.answers())
        all.append(answer);
    // Which of the three loses isn't fixed, so failures are counted instead of expected at a
    // certain place.
    for (const QJsonValue &answer : qAsConst(all)) {
        const QJsonObject object = answer.toObject();
        const QString data = object.value(QStringLiteral("params")).toObject().value(QStringLiteral("data")).toString();
        if (object.value(QStringLiteral("error_code")).toString() == QLatin1String("NETWORK_ERROR")) {
            ++failed;
            QCOMPARE(data, QString());
        } else {
            QCOMPARE(object.value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
            // Length in characters equals length in bytes here, so a missing piece would show.
            QCOMPARE(data.size(), int(size));
        }
    }
    QCOMPARE(failed, 1);
    QVERIFY(VxAnswerBudget::peakHeld() <= VxAnswerBudget::totalBytes);
    // Every share is given back once its answer is out.
    QTRY_COMPARE(VxAnswerBudget::heldByAll(), qint64(0));
}

// Rows sit exactly on the limit and one past it, for headers and for cookies. Being over means the
// whole request is refused; the list is not shortened to fit.
void TestPageRequests::headerCount_data()
{
    QTest::addColumn<bool>("cookies");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sent");
    QTest::newRow("as many headers as allowed") << false << VxPageRequest::maxHeaders << true;
    QTest::newRow("one header more") << false << VxPageRequest::maxHeaders + 1 << false;
    QTest::newRow("twenty thousand headers") << false << 20000 << false;
    QTest::newRow("as many cookies as allowed") << true << VxPageRequest::maxCookies << true;
    QTest::newRow("one cookie more") << true << VxPageRequest::maxCookies + 1 << false;
    QTest::newRow("twenty thousand cookies") << true << 20000 << false;
}

void TestPageRequests::headerCount()
{
    QFETCH(bool, cookies);
    QFETCH(int, count);
    QFETCH(bool, sent);
    Page page(origin());
    // The map is built by the page's own script, so the table needs only a number. The same names,
    // X-H0 onward, serve as headers or as cookies.
    page.eval(QStringLiteral("window.many = {}; for (var i = 0; i < %1; ++i) many['X-H' + i] = 'v' + i;").arg(count));
    const QString returned = page.call(
        cookies ? QStringLiteral("external.httpGet(%1)").arg(requestArgs(m_server.url(), QStringLiteral(", cookie: many")))
                : QStringLiteral("external.httpGet(%1, many)").arg(requestArgs(m_server.url())));
    if (sent) {
        QCOMPARE(returned, QStringLiteral("{}"));
        QCOMPARE(onlyAnswer(page).value(QStringLiteral("error_code")).toString(), QStringLiteral("SUCCESS"));
        // A cookie is one pair within a shared line, while a header must fill a line of its own,
        // hence the line ends around it.
        const QByteArray first = cookies ? "X-H0=v0" : "\r\nX-H0: v0\r\n";
        QVERIFY(m_server.lastRequest.contains(first));
        // Numbering starts at 0, so count - 1 is the last name; finding it shows that the tail of
        // the list was sent too.
        QVERIFY(m_server.lastRequest.contains(QByteArray("X-H") + QByteArray::number(count - 1)));
    } else {
        QCOMPARE(returned, QStringLiteral("{\"error_code\":\"INVALID_PARAM_VALUE\"}"));
        QTest::qWait(200);
        QCOMPARE(m_server.requests, 0);
        QCOMPARE(page.answers().size(), 0);
    }
}

TELLBOX_TEST_MAIN(TestPageRequests)

#include "tst_pagerequests.moc"
