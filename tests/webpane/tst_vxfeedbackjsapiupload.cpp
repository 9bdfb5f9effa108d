// Uploads from the bridge, end to end: the demo signer and an s3rver on
// free ports, each behind a proxy that records the requests and injects
// failures.

#include "testmain.h"

#include "faultproxy.h"
#include "httpfetch.h"

#include "feedbackdemoservice.h"
#include "objectstoragedemo.h"
#include "storagesigner.h"

#include "pageservices/vxfilechooser.h"
#include "pageservices/vxstorageprotocol.h"
#include "pageservices/vxuploadchain.h"
#include "platform/platformfiletypes.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebView>

#include <memory>

namespace {

const qint64 part = VxStorageProtocol::partSize;

QUrlQuery queryOf(const QByteArray &head)
{
    const QByteArray target = FaultProxy::requestLine(head).split(' ').value(1);
    return QUrlQuery(QUrl(QLatin1String("http://x") + QString::fromLatin1(target)));
}

// The stage a request serves, from the storage request's target or the
// resource that a signing request names; -1 for neither.
int stageOfTarget(const QByteArray &method, const QString &target)
{
    if (target.contains(QLatin1String("partNumber=")))
        return VxStorageProtocol::Part;
    if (target.contains(QLatin1String("?uploads")))
        return VxStorageProtocol::Initiate;
    if (target.contains(QLatin1String("?uploadId=")))
        return VxStorageProtocol::Complete;
    return method == "PUT" ? int(VxStorageProtocol::WholeFile) : -1;
}

int storageStage(const QByteArray &head)
{
    const QList<QByteArray> line = FaultProxy::requestLine(head).split(' ');
    return stageOfTarget(line.value(0), QString::fromLatin1(line.value(1)));
}

int authStage(const QByteArray &head)
{
    const QUrlQuery query = queryOf(head);
    const QString resource = QString::fromUtf8(
        QByteArray::fromBase64(query.queryItemValue(QStringLiteral("resource"), QUrl::FullyDecoded).toLatin1()));
    return stageOfTarget(query.queryItemValue(QStringLiteral("method")).toLatin1(), resource);
}

QList<QByteArray> headerNames(const QByteArray &head)
{
    QList<QByteArray> names;
    const QList<QByteArray> lines = head.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            names << lines[i].left(colon);
    }
    return names;
}

QByteArray pattern(qint64 size, int seed)
{
    QByteArray data(int(size), Qt::Uninitialized);
    quint32 x = 2463534242u + quint32(seed);
    for (int i = 0; i < data.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = char(x);
    }
    return data;
}

} // namespace

class TestVxFeedbackJsApiUpload : public QObject
{
    Q_OBJECT

    ObjectStorageDemo storage{0};
    FeedbackDemoService signer;
    std::unique_ptr<FaultProxy> authProxy;
    std::unique_ptr<FaultProxy> storageProxy;
    QTemporaryDir files;
    std::unique_ptr<QWebView> view;
    VxFeedbackJsApi *bridge = nullptr;

    QVariant eval(const QString &script) { return view->page()->mainFrame()->evaluateJavaScript(script); }

    QString makeFile(const QString &name, qint64 size, int seed = 1)
    {
        const QString path = files.path() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pattern(size, seed));
        return path;
    }

    // Picks a file through the dialog; gives the URL announced for it.
    QString pick(const QString &path)
    {
        VxFileChooser::setChooser([path](QWidget *, const QString &, const QString &, const QString &) {
            return QStringList{path};
        });
        const int before = eval(QStringLiteral("files.length")).toInt();
        bridge->selectFile(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        VxFileChooser::setChooser(VxFileChooser::Chooser());
        if (eval(QStringLiteral("files.length")).toInt() != before + 1)
            return QString();
        const QString url = eval(QStringLiteral("files[files.length - 1][2]")).toString();
        picked.insert(url, path);
        return url;
    }

    int answerCount() { return eval(QStringLiteral("answers.length")).toInt(); }

    // Uploads and waits for the page's one answer: 1 true (and the object
    // read back is the file), 0 false, -1 none, -2 more than one, -3 true
    // for an object that is not the file.
    int upload(const QString &url)
    {
        const int before = answerCount();
        // Each answer retitles the page. The loop runs free meanwhile: the
        // proxies pass the bodies along only while it does.
        QEventLoop loop;
        connect(view.get(), &QWebView::titleChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        bridge->uploadFile(url, QStringLiteral("done"));
        if (answerCount() == before)
            loop.exec();
        if (answerCount() == before)
            return -1;
        // Exactly one answer, even once the event loop has run on.
        QTest::qWait(20);
        if (answerCount() != before + 1)
            return -2;
        if (!eval(QStringLiteral("answers[answers.length - 1]")).toBool())
            return 0;
        // A true answer: the storage holds exactly the file's bytes.
        QFile file(picked.value(url));
        if (!file.open(QIODevice::ReadOnly) || !storedBecomes(keyOf(url), file.readAll()))
            return -3;
        return 1;
    }

    // The demo storage (s3rver 2) answers a stored object before its last
    // bytes have reached its disk: read back at once, a large object may
    // come back cut short when the disk is busy. Its content is read until
    // it is the one expected, or for a long while without that.
    bool storedBecomes(const QString &key, const QByteArray &content)
    {
        return QTest::qWaitFor([&] { return storedObject(key) == content; }, eventWaitMs);
    }

    QHash<QString, QString> picked;

    QByteArray storedObject(const QString &key)
    {
        const HttpFetch::Result result = HttpFetch::get(QUrl(storage.bucketUrl() + key));
        return result.status == 200 ? result.body : QByteArray("<missing>");
    }

    QList<int> storageStages()
    {
        QList<int> stages;
        for (const QByteArray &head : storageProxy->heads())
            stages << storageStage(head);
        return stages;
    }

    static QString keyOf(const QString &url) { return VxStorageProtocol::keyOfUrl(url); }

private Q_SLOTS:
    void initTestCase()
    {
        if (!ObjectStorageDemo::isAvailable()) {
            // CI installs node and s3rver: there it must run.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("node or s3rver missing: run scripts/setup.sh");
            QSKIP("node or s3rver missing: run scripts/setup.sh");
        }
        QVERIFY(storage.start());
        QVERIFY(storage.waitUntilReady());
        QVERIFY(signer.listen(0));
        authProxy.reset(new FaultProxy(signer.port()));
        storageProxy.reset(new FaultProxy(storage.port()));
        QVERIFY(authProxy->port() && storageProxy->port());

        const QString key = VxServiceSettings::keyPath();
        const QString storagePort = QString::number(storageProxy->port());
        PlatformSettings::setValue(key, QStringLiteral("urlfeedback"),
                                   QStringLiteral("http://127.0.0.1:%1").arg(authProxy->port()));
        PlatformSettings::setValue(key, QStringLiteral("urlstorage"),
                                   QString(QLatin1String("http://127.0.0.1:") + storagePort + QLatin1String("/zefro/")));
        PlatformSettings::setValue(key, QStringLiteral("hoststorage"), QString(QLatin1String("127.0.0.1:") + storagePort));
        QVERIFY(files.isValid());
        // Retries follow at once: the pauses have their own tests.
        VxUploadChain::setPause([](int, const std::function<void()> &resume) { QTimer::singleShot(0, resume); });
    }

    void cleanupTestCase() { VxUploadChain::setPause(VxUploadChain::Pause()); }

    void init()
    {
        view.reset(new QWebView);
        bridge = new VxFeedbackJsApi(view.get(), view.get(), nullptr);
        view->setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                     "function done(ok) { answers.push(ok); document.title = 'a' + answers.length; }"
                                     "function announced(n, s, u) { files.push([n, s, u]); }</script>"),
                      QUrl(VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/upload-test")));
        authProxy->clearFaults();
        storageProxy->clearFaults();
        authProxy->setObserver(nullptr);
        storageProxy->setObserver(nullptr);
    }

    void cleanup()
    {
        view.reset();
        authProxy->clearHeads();
        storageProxy->clearHeads();
        PlatformFileTypes::setLookup(PlatformFileTypes::Lookup());
    }

    void wholeFileOrParts_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("stages");
        QTest::addColumn<QList<qint64>>("lengths");
        using S = VxStorageProtocol;
        QTest::newRow("small") << qint64(1000) << QList<int>{S::WholeFile} << QList<qint64>{1000};
        // (No empty file: s3rver 2 stores one but fails reading it back.)
        QTest::newRow("one byte") << qint64(1) << QList<int>{S::WholeFile} << QList<qint64>{1};
        QTest::newRow("exactly one part") << part << QList<int>{S::WholeFile} << QList<qint64>{part};
        QTest::newRow("one byte more") << part + 1 << QList<int>{S::Initiate, S::Part, S::Part, S::Complete}
                                       << QList<qint64>{0, part, 1, -1};
        QTest::newRow("just under the limit")
            << 2 * part - 1 << QList<int>{S::Initiate, S::Part, S::Part, S::Complete}
            << QList<qint64>{0, part, part - 1, -1};
    }

    void wholeFileOrParts()
    {
        QFETCH(qint64, size);
        QFETCH(QList<int>, stages);
        QFETCH(QList<qint64>, lengths);
        const QString path = makeFile(QStringLiteral("sized.bin"), size, int(size % 1000));
        const QString url = pick(path);
        QCOMPARE(url, VxServiceSettings::storageBaseUrl() + VxStorageProtocol::fileKey(path));
        QCOMPARE(upload(url), 1);
        QCOMPARE(storageStages(), stages);
        QCOMPARE(authProxy->heads().size(), stages.size());
        for (int i = 0; i < lengths.size(); ++i) {
            if (lengths[i] >= 0)
                QCOMPARE(FaultProxy::headerValue(storageProxy->heads()[i], "Content-Length").toLongLong(), lengths[i]);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(storedObject(keyOf(url)) == file.readAll());
    }

    void completionListsTheStorageETags()
    {
        const QString path = makeFile(QStringLiteral("two.bin"), part + 10, 7);
        QByteArray completion;
        QList<QByteArray> etags;
        // The proxy sees requests, not answers: the ETags are the MD5s of
        // the parts as stored, quoted.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        etags << "\"" + QCryptographicHash::hash(content.left(int(part)), QCryptographicHash::Md5).toHex() + "\"";
        etags << "\"" + QCryptographicHash::hash(content.mid(int(part)), QCryptographicHash::Md5).toHex() + "\"";
        const QString url = pick(path);
        QCOMPARE(upload(url), 1);
        const QByteArray last = storageProxy->heads().constLast();
        QCOMPARE(storageStage(last), int(VxStorageProtocol::Complete));
        const QByteArray body = VxStorageProtocol::completionBody({QString::fromLatin1(etags[0]), QString::fromLatin1(etags[1])});
        QCOMPARE(FaultProxy::headerValue(last, "Content-Length").toInt(), body.size());
        QCOMPARE(storedObject(keyOf(url)), content);
    }

    void storageRequestHeaders()
    {
        const QString path = makeFile(QStringLiteral("headers.txt"), 321);
        PlatformFileTypes::setLookup([](const QString &suffix) {
            return suffix == QLatin1String("txt") ? QStringLiteral("text/plain") : QString();
        });
        const QString url = pick(path);
        const QString key = keyOf(url);
        QCOMPARE(upload(url), 1);
        QCOMPARE(authProxy->heads().size(), 1);
        QCOMPARE(storageProxy->heads().size(), 1);
        const QByteArray auth = authProxy->heads().first();
        const QByteArray put = storageProxy->heads().first();

        QCOMPARE(FaultProxy::requestLine(put), "PUT /zefro/" + key.toLatin1() + " HTTP/1.1");
        // The request is made with the eight headers in order and then the
        // answer's encoding; on the wire the network layer writes
        // Content-Length itself, after them.
        QList<QByteArray> names = headerNames(put).mid(0, 9);
        QCOMPARE(names.takeLast(), QByteArray("Content-Length"));
        QCOMPARE(names, (QList<QByteArray>{"Authorization", "Content-MD5", "Content-Type", "Date", "Host", "Resource",
                                           "x-obx-acl", "Accept-Encoding"}));
        // Answers come as sent, to be counted as sent; the connection is
        // kept for the next request.
        QCOMPARE(FaultProxy::headerValue(put, "Accept-Encoding"), QByteArray("identity"));
        QCOMPARE(FaultProxy::headerValue(auth, "Accept-Encoding"), QByteArray("identity"));
        QVERIFY(FaultProxy::headerValue(put, "Connection").toLower() != "close");
        QCOMPARE(FaultProxy::headerValue(put, "Content-Length"), QByteArray("321"));
        QVERIFY(put.contains("\r\nContent-MD5: \r\n"));
        QCOMPARE(headerNames(put).count("Host"), 1);
        QCOMPARE(headerNames(put).count("Content-Length"), 1);
        QCOMPARE(FaultProxy::headerValue(put, "Host"), VxServiceSettings::storageHost().toLatin1());
        QCOMPARE(FaultProxy::headerValue(put, "Resource"), "/zefro/" + key.toLatin1());
        QCOMPARE(FaultProxy::headerValue(put, "Content-Type"), QByteArray("text/plain"));
        QCOMPARE(FaultProxy::headerValue(put, "x-obx-acl"), QByteArray("public-read-write"));

        // The signing request: its query, and the date the storage request
        // carries is the one that was signed.
        QVERIFY(FaultProxy::requestLine(auth).startsWith("GET /obxAuth/generate?method=PUT&date="));
        QCOMPARE(FaultProxy::headerValue(auth, "x-obx-acl"), QByteArray("public-read-write"));
        const QUrlQuery query = queryOf(auth);
        const QString date = query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
        QCOMPARE(QString::fromLatin1(FaultProxy::headerValue(put, "Date")), date);
        QVERIFY(date.endsWith(QLatin1String(" GMT")));
        QCOMPARE(query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded), QStringLiteral("text/plain"));
        QCOMPARE(QByteArray::fromBase64(query.queryItemValue(QStringLiteral("uri"), QUrl::FullyDecoded).toLatin1()),
                 url.toUtf8());
        // The signature cut from the signer's answer is the one it made.
        QCOMPARE(QString::fromLatin1(FaultProxy::headerValue(put, "Authorization")),
                 StorageSigner::authorization(StorageSigner::stringToSign(
                     QStringLiteral("PUT"), QStringLiteral("text/plain"), date, QLatin1String("/zefro/") + key)));
    }

    void unregisteredTypeIsUnknown()
    {
        PlatformFileTypes::setLookup([](const QString &) { return QString(); });
        const QString url = pick(makeFile(QStringLiteral("shot.png"), 64));
        QCOMPARE(upload(url), 1);
        QCOMPARE(FaultProxy::headerValue(storageProxy->heads().first(), "Content-Type"),
                 QByteArray("application/unknown"));
        QCOMPARE(queryOf(authProxy->heads().first()).queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded),
                 QStringLiteral("application/unknown"));
    }

    void retries_data()
    {
        QTest::addColumn<bool>("atSigner");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("success");
        const char *names[] = {"whole file", "initiate", "part", "complete"};
        for (int stage = 0; stage < 4; ++stage) {
            for (bool atSigner : {true, false}) {
                for (int failures : {4, 5}) {
                    QTest::addRow("%s, %s, %d failures", names[stage], atSigner ? "signer" : "storage", failures)
                        << atSigner << stage << failures << (failures == 4);
                }
            }
        }
    }

    void retries()
    {
        QFETCH(bool, atSigner);
        QFETCH(int, stage);
        QFETCH(int, failures);
        QFETCH(bool, success);
        const QString path = stage == VxStorageProtocol::WholeFile ? makeFile(QStringLiteral("retry.txt"), 2000, 3)
                                                                    : makeFile(QStringLiteral("retry.bin"), part + 5, 3);
        FaultProxy *proxy = atSigner ? authProxy.get() : storageProxy.get();
        const auto stageOf = atSigner ? &authStage : &storageStage;
        proxy->inject([stage, stageOf](const QByteArray &head) { return stageOf(head) == stage; }, failures);
        const QString url = pick(path);
        QCOMPARE(upload(url), success ? 1 : 0);
        // The fifth failure found no retry left.
        QCOMPARE(proxy->faultsLeft(), 0);
        if (success) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(storedObject(keyOf(url)) == file.readAll());
        }
    }

    void retriesAreSharedByAnUpload()
    {
        // Two failures at the start and two at the end use up all four.
        const QString url = pick(makeFile(QStringLiteral("shared.bin"), part + 5, 4));
        storageProxy->inject([](const QByteArray &head) { return storageStage(head) == VxStorageProtocol::Initiate; }, 2);
        storageProxy->inject([](const QByteArray &head) { return storageStage(head) == VxStorageProtocol::Complete; }, 3);
        QCOMPARE(upload(url), 0);
        QCOMPARE(storageProxy->faultsLeft(), 0);
        // Asking again starts over, with four fresh retries and no ETags
        // of the last try.
        storageProxy->clearHeads();
        storageProxy->inject([](const QByteArray &head) { return storageStage(head) == VxStorageProtocol::Part; }, 4);
        QCOMPARE(upload(url), 1);
        QCOMPARE(storageStages().first(), int(VxStorageProtocol::Initiate));
        const QByteArray completion = storageProxy->heads().constLast();
        QCOMPARE(FaultProxy::headerValue(completion, "Content-Length").toInt(),
                 VxStorageProtocol::completionBody({QString(34, QLatin1Char('x')), QString(34, QLatin1Char('x'))}).size());
    }

    void damagedBodyIsSentAgain_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("stage");
        QTest::newRow("whole file") << qint64(5000) << int(VxStorageProtocol::WholeFile);
        QTest::newRow("part") << part + 100 << int(VxStorageProtocol::Part);
    }

    void damagedBodyIsSentAgain()
    {
        // The storage answers with the digest of what it got; one that is
        // not the digest of what was sent must not count as done.
        QFETCH(qint64, size);
        QFETCH(int, stage);
        const QString path = makeFile(QStringLiteral("damaged.bin"), size, 9);
        storageProxy->inject([stage](const QByteArray &head) { return storageStage(head) == stage; }, 1,
                             FaultProxy::DamageBody);
        const QString url = pick(path);
        QCOMPARE(upload(url), 1);
        QCOMPARE(storageProxy->faultsLeft(), 0);
        QCOMPARE(storageStages().count(stage), stage == VxStorageProtocol::Part ? 3 : 2);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(storedObject(keyOf(url)) == file.readAll());
    }

    void fileRemovedAfterThePick()
    {
        const QString path = makeFile(QStringLiteral("gone.txt"), 100);
        const QString url = pick(path);
        QVERIFY(QFile::remove(path));
        bridge->uploadFile(url, QStringLiteral("done"));
        // Answered at once, nothing sent.
        QCOMPARE(answerCount(), 1);
        QCOMPARE(eval(QStringLiteral("answers[0]")).toBool(), false);
        QVERIFY(authProxy->heads().isEmpty());
    }

    void fileChangedAfterThePick_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("newSize");
        QTest::newRow("small file grows") << qint64(2000) << qint64(2500);
        QTest::newRow("small file shrinks") << qint64(2000) << qint64(1500);
        QTest::newRow("small file rewritten, same size") << qint64(2000) << qint64(2000);
        QTest::newRow("small file grows past a part") << qint64(2000) << part + 10;
        QTest::newRow("parts: file grows") << part + 100 << part + 200;
        QTest::newRow("parts: file shrinks to one part") << part + 100 << part - 100;
        QTest::newRow("parts: rewritten, same size") << part + 100 << part + 100;
    }

    void fileChangedAfterThePick()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, newSize);
        const QString path = makeFile(QStringLiteral("changing.bin"), size, 3);
        const QString url = pick(path);
        // Rewritten between the announcement and the upload.
        makeFile(QStringLiteral("changing.bin"), newSize, 4);
        QCOMPARE(upload(url), 0);
        // Nothing stands in the storage under the announced key.
        QCOMPARE(storedObject(keyOf(url)), QByteArray("<missing>"));
    }

    void fileRemovedMidUpload()
    {
        const QString path = makeFile(QStringLiteral("midway.bin"), part + 5, 5);
        const QString url = pick(path);
        storageProxy->setObserver([path](const QByteArray &head) {
            if (storageStage(head) == VxStorageProtocol::Part)
                QFile::remove(path);
        });
        QCOMPARE(upload(url), 0);
        // Part 1 went up; then the file was missed and nothing more sent.
        QCOMPARE(storageStages(), (QList<int>{VxStorageProtocol::Initiate, VxStorageProtocol::Part}));
    }

    void navigationMidUploadAnswersNowhere()
    {
        const QString path = makeFile(QStringLiteral("leaving.bin"), 3000, 7);
        const QString url = pick(path);
        // The page goes while the file is on its way.
        bool left = false;
        storageProxy->setObserver([this, &left](const QByteArray &head) {
            if (storageStage(head) != VxStorageProtocol::WholeFile || left)
                return;
            left = true;
            QTimer::singleShot(0, view.get(), [this] {
                view->setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                             "function done(ok) { answers.push(ok); }</script>"),
                              QUrl(VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/upload-test-next")));
            });
        });
        bridge->uploadFile(url, QStringLiteral("done"));
        QTRY_VERIFY(left);
        QTRY_COMPARE(view->url().toString(), VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/upload-test-next"));
        QTest::qWait(1500);
        QCOMPARE(answerCount(), 0);
        QCOMPARE(storageStages(), (QList<int>{VxStorageProtocol::WholeFile}));
        // The next page never announced the file: it is unknown there.
        bridge->uploadFile(url, QStringLiteral("done"));
        QCOMPARE(answerCount(), 1);
        QCOMPARE(eval(QStringLiteral("answers[0]")).toBool(), false);
    }

    void afterReloadTheFileIsForgotten()
    {
        const QString url = pick(makeFile(QStringLiteral("reload.txt"), 100));
        bridge->reload();
        bridge->uploadFile(url, QStringLiteral("done"));
        QCOMPARE(answerCount(), 1);
        QCOMPARE(eval(QStringLiteral("answers[0]")).toBool(), false);
        QVERIFY(authProxy->heads().isEmpty());
    }

    void unknownKeys()
    {
        const QString url = pick(makeFile(QStringLiteral("twice.txt"), 100, 11));
        QCOMPARE(upload(url), 1);
        authProxy->clearHeads();
        // Uploaded before: true at once, without a request.
        bridge->uploadFile(url, QStringLiteral("done"));
        QCOMPARE(answerCount(), 2);
        QCOMPARE(eval(QStringLiteral("answers[1]")).toBool(), true);
        // Never seen, or refused for its size: false at once.
        bridge->uploadFile(VxServiceSettings::storageBaseUrl() + QLatin1String("0123.png"), QStringLiteral("done"));
        bridge->uploadFile(QStringLiteral("illegalFile"), QStringLiteral("done"));
        QCOMPARE(answerCount(), 4);
        QCOMPARE(eval(QStringLiteral("answers.slice(2).join()")).toString(), QStringLiteral("false,false"));
        QVERIFY(authProxy->heads().isEmpty());
        // No callback name: nothing is called.
        bridge->uploadFile(url, QString());
        QCOMPARE(answerCount(), 4);
    }

    void samePickedTwiceIsOneRecord()
    {
        // The same content under two paths has one key; the second pick
        // replaces the path, so the first may go.
        const QString first = makeFile(QStringLiteral("copy1.txt"), 500, 12);
        const QString second = makeFile(QStringLiteral("copy2.txt"), 500, 12);
        const QString url = pick(first);
        QCOMPARE(pick(first), url);
        QCOMPARE(pick(second), url);
        QVERIFY(QFile::remove(first));
        QCOMPARE(upload(url), 1);
    }

    void signerAnswerWithoutSignature()
    {
        // A signer that answers without "OBX" is a failed signing: the
        // storage never sees an unsigned request, and the retries run out.
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                                   QString(QLatin1String("http://127.0.0.1:") + QString::number(signer.port())
                                           + QLatin1String("/echo?")));
        const QString url = pick(makeFile(QStringLiteral("unsigned.txt"), 100));
        const int answer = upload(url);
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                                   QStringLiteral("http://127.0.0.1:%1").arg(authProxy->port()));
        QCOMPARE(answer, 0);
        QVERIFY(storageProxy->heads().isEmpty());
    }

    void handlersIgnoreScriptCalls()
    {
        const QString url = pick(makeFile(QStringLiteral("script.txt"), 100));
        eval(QStringLiteral("external.getAuthFinished(); external.getUploadIDFinished();"
                            "external.uploadPartFinished(); external.uploadFinished();"));
        QCOMPARE(answerCount(), 0);
        QCOMPARE(upload(url), 1);
    }
};

TELLBOX_TEST_MAIN(TestVxFeedbackJsApiUpload)
#include "tst_vxfeedbackjsapiupload.moc"
