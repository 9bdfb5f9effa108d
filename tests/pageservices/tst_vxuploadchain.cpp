// The upload chain against peers that misbehave: a signer or a storage that
// takes the connection and never answers or drips its answer, answers too
// big to be theirs, compressed answers, and stored bodies without the ETag
// that would confirm them. Each must end in exactly one answer for the
// page, after the usual retries, never in a wrong true and never in
// silence. Also the pauses between retries, the signer's own setting and
// the connections opened ahead.

#include "testmain.h"

#include "silentserver.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "pageservices/vxfilechooser.h"
#include "pageservices/vxstorageprotocol.h"
#include "pageservices/vxuploadchain.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QSet>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>

namespace {

const QByteArray signature = "OBX test:c2lnbmVk";

QByteArray signerAnswer()
{
    return "{\"authorization\":\"" + signature + "\",\"ok\":1}";
}

QByteArray md5Of(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

QByteArray quoted(QByteArray text)
{
    text.prepend('"');
    text.append('"');
    return text;
}

// The storage taking path's whole-file PUT, confirmed by the MD5 of content.
void storesWholeFile(DemoHttpServer &storage, const QString &path, const QByteArray &content)
{
    const QByteArray md5 = md5Of(content);
    storage.route(QStringLiteral("/zefro/") + VxStorageProtocol::fileKey(path), [md5](const HttpRequest &) {
        HttpResponse response = HttpResponse::content(QByteArray(), "text/plain");
        response.setHeader("ETag", quoted(md5));
        return response;
    });
}

// A deflate stream that is small on the wire and large once inflated.
QByteArray deflateBomb(int inflatedSize)
{
    // qCompress writes a zlib stream behind a four-byte length.
    return qCompress(QByteArray(inflatedSize, ' '), 9).mid(4);
}

// Answers every request with a head that announces a body and then sends
// the body one byte at a time, each byte well inside the stall time-out.
class DripServer : public QTcpServer
{
public:
    explicit DripServer(int intervalMs)
        : m_intervalMs(intervalMs)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (socket->property("dripping").toBool() || !socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->setProperty("dripping", true);
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n");
                    auto *drip = new QTimer(socket);
                    connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                    drip->start(m_intervalMs);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    int requests = 0;

private:
    int m_intervalMs;
};

// A storage for whole files and two-part uploads whose ETags the test
// chooses; counts the bodies it stored.
struct FakeStorage
{
    std::function<QByteArray(const QByteArray &body)> etagOf = [](const QByteArray &body) {
        return quoted(md5Of(body));
    };
    int stores = 0;
    int completions = 0;

    HttpResponse answer(const HttpRequest &request)
    {
        if (request.query.hasQueryItem(QStringLiteral("uploads")))
            return HttpResponse::content("<InitiateMultipartUploadResult><UploadId>u-1</UploadId>"
                                         "</InitiateMultipartUploadResult>",
                                         "application/xml");
        if (request.method == "POST") {
            ++completions;
            return HttpResponse::content("<CompleteMultipartUploadResult/>", "application/xml");
        }
        ++stores;
        HttpResponse response = HttpResponse::content(QByteArray(), "text/plain");
        const QByteArray etag = etagOf(request.body);
        if (!etag.isEmpty())
            response.setHeader("ETag", etag);
        return response;
    }
};

// A TCP forwarder in front of a server that counts connections and what
// they carried, and can hold the server's answers back until the test's
// condition holds: to see which connections a client opens ahead of its
// requests.
class TcpTap : public QTcpServer
{
public:
    // Whether the answer to a request with this request line is held.
    std::function<bool(const QByteArray &requestLine)> holdFor;
    // Ends the holding; checked whenever anything moves.
    std::function<bool()> release;

    explicit TcpTap(quint16 target)
        : m_target(target)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = nextPendingConnection())
                accept(client);
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    int connections = 0;
    // Connections over which something was sent.
    int used = 0;
    QByteArrayList requestLines;

private:
    void accept(QTcpSocket *client)
    {
        ++connections;
        auto *upstream = new QTcpSocket(client);
        auto held = std::make_shared<QByteArray>();
        auto holding = std::make_shared<bool>(false);
        auto flush = [this, client, held, holding] {
            if (*holding && release && release())
                *holding = false;
            if (!*holding && !held->isEmpty()) {
                client->write(*held);
                held->clear();
            }
        };
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, holding, flush] {
            const QByteArray data = client->readAll();
            if (!client->property("used").toBool()) {
                client->setProperty("used", true);
                ++used;
            }
            // A request line starts the data of each request here: the
            // client sends one request at a time.
            const QByteArray line = data.left(data.indexOf("\r\n"));
            if (line.endsWith(" HTTP/1.1")) {
                requestLines << line;
                *holding = holdFor && holdFor(line);
            }
            upstream->write(data);
            flush();
        });
        connect(upstream, &QTcpSocket::readyRead, client, [upstream, held, flush] {
            *held += upstream->readAll();
            flush();
        });
        connect(upstream, &QTcpSocket::disconnected, client, [client, held, holding] {
            if (!*holding)
                client->disconnectFromHost();
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Anything that moves elsewhere may end the holding.
        auto *poll = new QTimer(client);
        connect(poll, &QTimer::timeout, client, [flush, held, holding, client, upstream] {
            flush();
            if (!*holding && held->isEmpty() && upstream->state() == QAbstractSocket::UnconnectedState)
                client->disconnectFromHost();
        });
        poll->start(5);
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
    }

    quint16 m_target;
};

} // namespace

class TestVxUploadChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void misbehavingPeers_data();
    void misbehavingPeers();
    void etagRule_data();
    void etagRule();
    void drippingPeerMeetsTheDeadline_data();
    void drippingPeerMeetsTheDeadline();
    void compressedAnswersAreNotInflated_data();
    void compressedAnswersAreNotInflated();
    void retryPausesGrow();
    void serviceBackDuringThePause();
    void pauseEndsWithTheBridge();
    void connectionsOpenAhead_data();
    void connectionsOpenAhead();
    void signerHasItsOwnSetting_data();
    void signerHasItsOwnSetting();

private:
    // Points the settings at the two services, announces the file in a
    // fresh bridge and uploads it; the page's answers.
    QVariantList upload(const QString &path, const QString &signerBase, const QString &storageBase,
                        int waitMs = eventWaitMs);
    QString writeFile(const QString &name, const QByteArray &content);
    QList<int> pauses;
    // Replies still held by the bridge's network object after an upload.
    int repliesLeft = -1;

    DemoHttpServer m_signer;
    DemoHttpServer m_storage;
    QTemporaryDir m_files;
};

void TestVxUploadChain::initTestCase()
{
    QVERIFY(m_files.isValid());
    QVERIFY(m_signer.listen());
    QVERIFY(m_storage.listen());
    // A short step time-out keeps the five tries of a stalled step quick.
    VxUploadChain::setStepTimeoutMs(300);
}

void TestVxUploadChain::cleanupTestCase()
{
    VxUploadChain::setStepTimeoutMs(0);
    VxUploadChain::setPause(VxUploadChain::Pause());
}

void TestVxUploadChain::init()
{
    // Pauses are seen, and ended at once, unless a test says otherwise.
    pauses.clear();
    VxUploadChain::setPause([this](int delayMs, const std::function<void()> &resume) {
        pauses << delayMs;
        QTimer::singleShot(0, resume);
    });
    VxUploadChain::setDeadlines(VxUploadChain::Deadlines());
    const QString key = VxServiceSettings::keyPath();
    for (const char *name : {"urlsigner", "storageetags", "hoststorage"})
        PlatformSettings::remove(key, QLatin1String(name));
}

QString TestVxUploadChain::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QVariantList TestVxUploadChain::upload(const QString &path, const QString &signerBase, const QString &storageBase,
                                       int waitMs)
{
    const QString key = VxServiceSettings::keyPath();
    PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), signerBase);
    PlatformSettings::setValue(key, QStringLiteral("urlstorage"), QString(storageBase + QStringLiteral("/zefro/")));
    QWebView view;
    auto *bridge = new VxFeedbackJsApi(&view, &view, nullptr);
    view.setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                "function done(ok) { answers.push(ok); }"
                                "function announced(n, s, u) { files.push(u); }</script>"),
                 QUrl(VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/client")));
    QWebFrame *frame = view.page()->mainFrame();
    VxFileChooser::setChooser([path](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{path};
    });
    bridge->selectFile(QStringLiteral("announced"));
    // The file is announced once the call has returned.
    (void)QTest::qWaitFor([frame] { return frame->evaluateJavaScript(QStringLiteral("files.length")).toInt() > 0; },
                          eventWaitMs);
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    frame->evaluateJavaScript(QStringLiteral("external.uploadFile(files[0], 'done')"));
    (void)QTest::qWaitFor([frame] { return frame->evaluateJavaScript(QStringLiteral("answers.length")).toInt() > 0; },
                          waitMs);
    // Nothing more once everything has settled.
    QTest::qWait(50);
    repliesLeft = bridge->findChild<QNetworkAccessManager *>()->findChildren<QNetworkReply *>().size();
    return frame->evaluateJavaScript(QStringLiteral("answers")).toList();
}

void TestVxUploadChain::misbehavingPeers_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<int>("tries");

    QTest::newRow("well-behaved peers") << "none" << true << 1;
    QTest::newRow("whole file stored without an ETag") << "no etag" << false << 5;
    QTest::newRow("whole file stored under another ETag") << "wrong etag" << false << 5;
    QTest::newRow("signer takes the connection, never answers") << "silent signer" << false << 5;
    QTest::newRow("storage takes the connection, never answers") << "silent storage" << false << 5;
    QTest::newRow("signer answer past its cap") << "huge signer answer" << false << 5;
    QTest::newRow("storage answer past its cap") << "huge storage answer" << false << 5;
}

void TestVxUploadChain::misbehavingPeers()
{
    QFETCH(QString, fault);
    QFETCH(bool, uploaded);
    QFETCH(int, tries);

    const QString path = m_files.filePath(QStringLiteral("note.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray content = "what the page sends\n" + fault.toUtf8();
    file.write(content);
    file.close();
    const QString key = VxStorageProtocol::fileKey(path);
    const QByteArray md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();

    int signings = 0;
    int stores = 0;
    m_signer.route(QStringLiteral("/obxAuth/generate"), [&](const HttpRequest &) {
        ++signings;
        QByteArray body = "{\"authorization\":\"" + signature + "\",\"ok\":1}";
        if (fault == QLatin1String("huge signer answer"))
            body += QByteArray(int(VxUploadChain::maxSignerReplyBytes) * 2, ' ');
        return HttpResponse::content(body, "application/json");
    });
    m_storage.route(QStringLiteral("/zefro/") + key, [&](const HttpRequest &) {
        ++stores;
        HttpResponse response = HttpResponse::content(QByteArray(), "text/plain");
        if (fault == QLatin1String("huge storage answer"))
            response.body = QByteArray(int(VxUploadChain::maxStorageReplyBytes) * 2, 'x');
        if (fault == QLatin1String("wrong etag"))
            response.setHeader("ETag", '"' + QByteArray(32, 'a') + '"');
        else if (fault != QLatin1String("no etag"))
            response.setHeader("ETag", quoted(md5));
        return response;
    });

    SilentServer silent;
    const QString key_ = VxServiceSettings::keyPath();
    const QString signerBase =
        fault == QLatin1String("silent signer") ? silent.base() : m_signer.baseUrl().toString();
    const QString storageBase =
        (fault == QLatin1String("silent storage") ? silent.base() : m_storage.baseUrl().toString())
        + QStringLiteral("/zefro/");
    PlatformSettings::setValue(key_, QStringLiteral("urlfeedback"), signerBase);
    PlatformSettings::setValue(key_, QStringLiteral("urlstorage"), storageBase);
    PlatformSettings::remove(key_, QStringLiteral("hoststorage"));

    QWebView view;
    auto *bridge = new VxFeedbackJsApi(&view, &view, nullptr);
    view.setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                "function done(ok) { answers.push(ok); }"
                                "function announced(n, s, u) { files.push(u); }</script>"),
                 QUrl(signerBase + QStringLiteral("/client")));
    QWebFrame *frame = view.page()->mainFrame();
    VxFileChooser::setChooser([path](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{path};
    });
    bridge->selectFile(QStringLiteral("announced"));
    // The file is announced once the call has returned.
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("files.length")).toInt(), 1);
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    const QString url = frame->evaluateJavaScript(QStringLiteral("files[0]")).toString();
    QCOMPARE(url, storageBase + key);

    frame->evaluateJavaScript(QStringLiteral("external.uploadFile('%1', 'done')").arg(url));
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("answers.length")).toInt(), 1);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("answers[0]")).toBool(), uploaded);
    // The first try and four more from the signing on: no fifth retry.
    if (fault == QLatin1String("silent signer") || fault == QLatin1String("silent storage"))
        QCOMPARE(silent.accepted, tries);
    else if (fault == QLatin1String("huge signer answer"))
        QCOMPARE(signings, tries);
    else
        QCOMPARE(stores, tries);
    // And no second answer once everything has settled.
    QTest::qWait(100);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("answers.length")).toInt(), 1);
}

void TestVxUploadChain::etagRule_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("parts");
    QTest::addColumn<QString>("etag");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<int>("stores");

    QTest::newRow("default, whole file, its MD5") << "" << false << "md5" << true << 1;
    QTest::newRow("default, parts, their MD5s") << "" << true << "md5" << true << 2;
    QTest::newRow("default, whole file, not an MD5") << "" << false << "not-an-md5" << false << 5;
    QTest::newRow("default, part, not an MD5") << "" << true << "not-an-md5" << false << 5;
    QTest::newRow("md5, whole file, not an MD5") << "md5" << false << "not-an-md5" << false << 5;
    QTest::newRow("mistyped value, whole file, not an MD5") << "anything" << false << "not-an-md5" << false << 5;
    QTest::newRow("any, whole file, not an MD5") << "any" << false << "not-an-md5" << true << 1;
    QTest::newRow("any, parts, not MD5s") << "ANY" << true << "not-an-md5" << true << 2;
    QTest::newRow("any, whole file, its MD5") << "any" << false << "md5" << true << 1;
    QTest::newRow("any, whole file, another MD5") << "any" << false << "other md5" << false << 5;
    QTest::newRow("any, part, another MD5") << "any" << true << "other md5" << false << 5;
    QTest::newRow("any, whole file, no ETag") << "any" << false << "none" << false << 5;
    QTest::newRow("any, whole file, empty quoted ETag") << "any" << false << "empty" << false << 5;
}

void TestVxUploadChain::etagRule()
{
    QFETCH(QString, setting);
    QFETCH(bool, parts);
    QFETCH(QString, etag);
    QFETCH(bool, uploaded);
    QFETCH(int, stores);

    if (!setting.isEmpty())
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("storageetags"), setting);
    const QByteArray content = QByteArray(parts ? int(VxStorageProtocol::partSize) + 10 : 500, 'e') + etag.toUtf8();
    const QString path = writeFile(QStringLiteral("etag.bin"), content);
    QVERIFY(!path.isEmpty());

    FakeStorage storage;
    storage.etagOf = [etag](const QByteArray &body) -> QByteArray {
        if (etag == QLatin1String("md5"))
            return quoted(md5Of(body));
        if (etag == QLatin1String("other md5"))
            return quoted(md5Of(body + "x"));
        if (etag == QLatin1String("none"))
            return QByteArray();
        if (etag == QLatin1String("empty"))
            return "\"\"";
        return "\"not-an-md5\"";
    };
    DemoHttpServer storageServer;
    QVERIFY(storageServer.listen());
    storageServer.route(QStringLiteral("/zefro/") + VxStorageProtocol::fileKey(path),
                        [&storage](const HttpRequest &request) { return storage.answer(request); });
    m_signer.route(QStringLiteral("/obxAuth/generate"),
                   [](const HttpRequest &) { return HttpResponse::content(signerAnswer(), "application/json"); });

    // Five tries of a 5 MiB part take a while on this server.
    const QVariantList answers =
        upload(path, m_signer.baseUrl().toString(), storageServer.baseUrl().toString(), parts ? 90000 : eventWaitMs);
    QCOMPARE(answers, QVariantList{uploaded});
    QCOMPARE(storage.stores, stores);
    QCOMPARE(storage.completions, parts && uploaded ? 1 : 0);
}

void TestVxUploadChain::drippingPeerMeetsTheDeadline_data()
{
    QTest::addColumn<bool>("atSigner");
    QTest::newRow("signer drips its answer") << true;
    QTest::newRow("storage drips its answer") << false;
}

void TestVxUploadChain::drippingPeerMeetsTheDeadline()
{
    QFETCH(bool, atSigner);
    // A byte every 50 ms is progress for the 300 ms stall time-out: only
    // the deadline ends such a step.
    VxUploadChain::Deadlines deadlines;
    deadlines.signingMs = deadlines.requestMs = deadlines.bodyMs = 600;
    VxUploadChain::setDeadlines(deadlines);
    DripServer drip(50);
    QVERIFY(drip.isListening());
    m_signer.route(QStringLiteral("/obxAuth/generate"),
                   [](const HttpRequest &) { return HttpResponse::content(signerAnswer(), "application/json"); });
    const QString path = writeFile(QStringLiteral("drip.txt"), "dripping");
    const QVariantList answers = upload(path, atSigner ? drip.base() : m_signer.baseUrl().toString(),
                                        atSigner ? m_storage.baseUrl().toString() : drip.base(), 30000);
    // The first try and the four retries, each ended by its deadline.
    QCOMPARE(answers, QVariantList{false});
    QCOMPARE(drip.requests, 5);
    QCOMPARE(pauses.size(), 4);
}

void TestVxUploadChain::compressedAnswersAreNotInflated_data()
{
    QTest::addColumn<bool>("atSigner");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("uploaded");
    // A service that compresses only when asked answers plainly; one that
    // compresses regardless sends bytes that are no signature and no
    // storage answer, and those bytes are what is counted and held.
    QTest::newRow("signer compresses when asked") << true << false << true;
    QTest::newRow("storage compresses when asked") << false << false << true;
    QTest::newRow("signer always compresses") << true << true << false;
}

void TestVxUploadChain::compressedAnswersAreNotInflated()
{
    QFETCH(bool, atSigner);
    QFETCH(bool, always);
    QFETCH(bool, uploaded);
    // Kilobytes on the wire, far past either cap once inflated.
    const QByteArray bomb = deflateBomb(32 * 1024 * 1024);
    QVERIFY(bomb.size() < VxUploadChain::maxSignerReplyBytes);
    const QString path = writeFile(QStringLiteral("bomb.txt"), "compressed answers");
    const QByteArray md5 = md5Of("compressed answers");
    QByteArrayList encodings;
    const auto compressed = [&](const HttpRequest &request, HttpResponse plain) {
        encodings << request.header("Accept-Encoding");
        if (always || request.header("Accept-Encoding").contains("deflate")) {
            plain.body = bomb;
            plain.setHeader("Content-Encoding", "deflate");
        }
        return plain;
    };
    m_signer.route(QStringLiteral("/obxAuth/generate"), [&](const HttpRequest &request) {
        const HttpResponse plain = HttpResponse::content(signerAnswer(), "application/json");
        return atSigner ? compressed(request, plain) : plain;
    });
    DemoHttpServer storage;
    QVERIFY(storage.listen());
    storage.route(QStringLiteral("/zefro/") + VxStorageProtocol::fileKey(path), [&](const HttpRequest &request) {
        HttpResponse plain = HttpResponse::content("stored", "text/plain");
        plain.setHeader("ETag", quoted(md5));
        return atSigner ? plain : compressed(request, plain);
    });
    const QVariantList answers = upload(path, m_signer.baseUrl().toString(), storage.baseUrl().toString());
    QCOMPARE(answers, QVariantList{uploaded});
    QVERIFY(!encodings.isEmpty());
    for (const QByteArray &encoding : qAsConst(encodings))
        QCOMPARE(encoding, QByteArray("identity"));
}

void TestVxUploadChain::retryPausesGrow()
{
    // The signer is down for good: the four retries each wait longer.
    DemoHttpServer down;
    QVERIFY(down.listen());
    const QString base = down.baseUrl().toString();
    down.close();
    const QString path = writeFile(QStringLiteral("pauses.txt"), "the signer is down");
    QCOMPARE(upload(path, base, m_storage.baseUrl().toString()), QVariantList{false});
    QCOMPARE(pauses.size(), 4);
    for (int i = 0; i < pauses.size(); ++i) {
        const int nominal = 500 << i;
        QVERIFY2(pauses[i] >= nominal * 3 / 4 && pauses[i] < nominal * 5 / 4,
                 qPrintable(QStringLiteral("pause %1: %2 ms").arg(i + 1).arg(pauses[i])));
        if (i > 0)
            QVERIFY(pauses[i] > pauses[i - 1]);
    }
    // Jittered: the same retry does not always wait the same.
    QSet<int> firsts;
    for (int i = 0; i < 20; ++i)
        firsts << VxUploadChain::retryPauseMs(1);
    QVERIFY(firsts.size() > 1);
}

void TestVxUploadChain::serviceBackDuringThePause()
{
    // The signer is down when the upload starts and comes back while the
    // chain waits to retry: the retry finds it.
    DemoHttpServer signer;
    QVERIFY(signer.listen());
    const quint16 port = signer.port();
    signer.close();
    signer.route(QStringLiteral("/obxAuth/generate"),
                 [](const HttpRequest &) { return HttpResponse::content(signerAnswer(), "application/json"); });
    VxUploadChain::setPause([this, &signer, port](int delayMs, const std::function<void()> &resume) {
        pauses << delayMs;
        if (pauses.size() == 2)
            QVERIFY(signer.listen(port));
        QTimer::singleShot(0, resume);
    });
    const QString path = writeFile(QStringLiteral("outage.txt"), "a short outage");
    DemoHttpServer storage;
    QVERIFY(storage.listen());
    storesWholeFile(storage, path, "a short outage");
    QCOMPARE(upload(path, QStringLiteral("http://127.0.0.1:%1").arg(port), storage.baseUrl().toString()),
             QVariantList{true});
    QCOMPARE(pauses.size(), 2);
}

void TestVxUploadChain::pauseEndsWithTheBridge()
{
    // The chain's own timer: the bridge goes while it runs, and nothing is
    // sent or answered after.
    VxUploadChain::setPause(VxUploadChain::Pause());
    DemoHttpServer signer;
    int signings = 0;
    signer.route(QStringLiteral("/obxAuth/generate"), [&signings](const HttpRequest &) {
        ++signings;
        return HttpResponse::error(503);
    });
    QVERIFY(signer.listen());
    const QString key = VxServiceSettings::keyPath();
    PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), signer.baseUrl().toString());
    PlatformSettings::setValue(key, QStringLiteral("urlstorage"), QString(m_storage.baseUrl().toString() + QStringLiteral("/zefro/")));
    const QString path = writeFile(QStringLiteral("goes.txt"), "the bridge goes");
    QPointer<QObject> chain;
    {
        QWebView view;
        auto *bridge = new VxFeedbackJsApi(&view, &view, nullptr);
        view.setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                    "function done(ok) { answers.push(ok); }"
                                    "function announced(n, s, u) { files.push(u); }</script>"),
                     QUrl(signer.baseUrl().toString() + QStringLiteral("/client")));
        VxFileChooser::setChooser([path](QWidget *, const QString &, const QString &, const QString &) {
            return QStringList{path};
        });
        bridge->selectFile(QStringLiteral("announced"));
        QTRY_COMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("files.length")).toInt(), 1);
        VxFileChooser::setChooser(VxFileChooser::Chooser());
        chain = bridge->findChild<VxUploadChain *>();
        QVERIFY(chain);
        view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.uploadFile(files[0], 'done')"));
        // The first refusal starts the first pause, a timer of the chain.
        QTRY_COMPARE(signings, 1);
        QTRY_COMPARE(chain->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("answers.length")).toInt(), 0);
    }
    QVERIFY(!chain);
    // Past the pause: no second signing.
    QTest::qWait(VxUploadChain::retryPauseMs(1) + 300);
    QCOMPARE(signings, 1);
}

void TestVxUploadChain::connectionsOpenAhead_data()
{
    QTest::addColumn<bool>("parts");
    QTest::addColumn<int>("signings");
    QTest::newRow("storage's while the signer answers") << false << 1;
    QTest::newRow("signer's while the storage answers") << true << 4;
}

void TestVxUploadChain::connectionsOpenAhead()
{
    // Each side holds its answer until the client has opened the other's
    // connection: without that the step stalls and the upload fails.
    QFETCH(bool, parts);
    QFETCH(int, signings);
    const QByteArray content = QByteArray(parts ? int(VxStorageProtocol::partSize) + 10 : 700, 'c');
    const QString path = writeFile(QStringLiteral("ahead.bin"), content);
    FakeStorage storage;
    DemoHttpServer storageServer;
    QVERIFY(storageServer.listen());
    storageServer.route(QStringLiteral("/zefro/") + VxStorageProtocol::fileKey(path),
                        [&storage](const HttpRequest &request) { return storage.answer(request); });
    m_signer.route(QStringLiteral("/obxAuth/generate"),
                   [](const HttpRequest &) { return HttpResponse::content(signerAnswer(), "application/json"); });
    TcpTap signerTap(m_signer.port());
    TcpTap storageTap(storageServer.port());
    int sentEarly = 0;
    if (!parts) {
        signerTap.holdFor = [](const QByteArray &) { return true; };
        signerTap.release = [&storageTap, &sentEarly] {
            // Open, and nothing sent on it before the signature.
            sentEarly += storageTap.used;
            return storageTap.connections > 0;
        };
    } else {
        // A signing follows the initiate and each part, not the completion.
        storageTap.holdFor = [](const QByteArray &line) {
            return line.contains("?uploads") || line.contains("partNumber=");
        };
        signerTap.holdFor = [](const QByteArray &) { return false; };
        storageTap.release = [&signerTap] { return signerTap.connections > signerTap.used; };
    }
    const QVariantList answers = upload(path, signerTap.base(), storageTap.base(), 60000);
    QCOMPARE(answers, QVariantList{true});
    QCOMPARE(sentEarly, 0);
    QCOMPARE(signerTap.requestLines.size(), signings);
    // Every connection opened ahead was used, and none opened where no
    // request followed.
    QCOMPARE(signerTap.connections, signerTap.used);
    QCOMPARE(storageTap.connections, storageTap.used);
    // Nor do the openings leave replies behind.
    QCOMPARE(repliesLeft, 0);
}

void TestVxUploadChain::signerHasItsOwnSetting_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("as it is") << "";
    QTest::newRow("with trailing slashes") << "//";
}

void TestVxUploadChain::signerHasItsOwnSetting()
{
    // The pane shows a page from elsewhere (urlfeedback, which here
    // answers nothing); uploads are still signed by the signer.
    QFETCH(QString, suffix);
    int signings = 0;
    m_signer.route(QStringLiteral("/obxAuth/generate"), [&signings](const HttpRequest &) {
        ++signings;
        return HttpResponse::content(signerAnswer(), "application/json");
    });
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlsigner"),
                               QString(m_signer.baseUrl().toString() + suffix));
    QCOMPARE(VxServiceSettings::signerBaseUrl(), m_signer.baseUrl().toString());
    const QString path = writeFile(QStringLiteral("signer.txt"), "signed elsewhere");
    DemoHttpServer storage;
    QVERIFY(storage.listen());
    storesWholeFile(storage, path, "signed elsewhere");
    SilentServer page;
    QCOMPARE(upload(path, page.base(), storage.baseUrl().toString()), QVariantList{true});
    QCOMPARE(signings, 1);
    QCOMPARE(page.accepted, 0);
    // Unset, the feedback service signs.
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("urlsigner"));
    QCOMPARE(VxServiceSettings::signerBaseUrl(), VxServiceSettings::feedbackBaseUrl());
}

TELLBOX_TEST_MAIN(TestVxUploadChain)

#include "tst_vxuploadchain.moc"
