// The upload chain against peers that misbehave: a signer or a storage that
// takes the connection and never answers, answers too big to be theirs, and
// a stored whole file without the ETag that would confirm it. Each must end
// in exactly one false for the page, after the usual retries, never in a
// true and never in silence.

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
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

namespace {

const QByteArray signature = "OBX test:c2lnbmVk";

} // namespace

class TestVxUploadChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void misbehavingPeers_data();
    void misbehavingPeers();

private:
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
            response.setHeader("ETag", '"' + md5 + '"');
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
    QCoreApplication::processEvents(); // the answer comes once the call has returned
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    const QString url = frame->evaluateJavaScript(QStringLiteral("files[0]")).toString();
    QCOMPARE(url, storageBase + key);

    frame->evaluateJavaScript(QStringLiteral("external.uploadFile('%1', 'done')").arg(url));
    QTRY_COMPARE_WITH_TIMEOUT(frame->evaluateJavaScript(QStringLiteral("answers.length")).toInt(), 1, 15000);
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

TELLBOX_TEST_MAIN(TestVxUploadChain)

#include "tst_vxuploadchain.moc"
