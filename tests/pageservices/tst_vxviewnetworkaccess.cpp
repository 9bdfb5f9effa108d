// The views' own network access in the real engine: a page's loads and XHRs
// within the cap, compressed or not, no local files, and the add-on's own
// qrc: pages and inline data: as before.

#include "testmain.h"

#include "pagefaultserver.h"
#include "pageservices/vxviewnetworkaccess.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"

#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include "compressed.h"

namespace {

// A page that fetches one address with an XHR and notes how it ended.
const char xhrPage[] = "<html><body><script>"
                       "window.outcome = '';"
                       "var x = new XMLHttpRequest();"
                       "x.onload = function () { outcome = 'load ' + x.status + ' ' + x.responseText.length"
                       " + ' ' + x.responseText.slice(0, 24); };"
                       "x.onerror = function () { outcome = 'error'; };"
                       "x.open('GET', '/r' , %1);"
                       "try { x.send(); } catch (e) { outcome = 'error'; }"
                       "</script></body></html>";

} // namespace

class TestViewNetworkAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void xhrWithinTheCap_data();
    void xhrWithinTheCap();
    void synchronousXhrRefused();
    void localFilesRefused();
    void embeddedAndInlinePagesServed_data();
    void embeddedAndInlinePagesServed();
    void panesViewsUseIt();

private:
    struct Run
    {
        QString outcome;
        QList<QVariantList> refusals;
    };
    Run loadXhrPage(bool async = true);

    FaultServer m_server;
};

void TestViewNetworkAccess::initTestCase()
{
    QVERIFY(m_server.isListening());
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
}

void TestViewNetworkAccess::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void TestViewNetworkAccess::init()
{
    m_server.fault = Fault::Body;
    m_server.body.clear();
    m_server.contentEncoding.clear();
    m_server.hugeDeclared = true;
    m_server.hugeSent = 0;
    m_server.pages.clear();
}

TestViewNetworkAccess::Run TestViewNetworkAccess::loadXhrPage(bool async)
{
    m_server.pages.insert("/page", QByteArray(xhrPage).replace("%1", async ? "true" : "false"));
    QWebView view;
    VxViewNetworkAccess::install(view.page());
    auto *access = qobject_cast<VxViewNetworkAccess *>(view.page()->networkAccessManager());
    QSignalSpy refused(access, &VxViewNetworkAccess::replyRefused);
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl(m_server.url(QStringLiteral("/page"))));
    if (!loaded.wait(eventWaitMs))
        return {QStringLiteral("page not loaded"), {}};
    Run run;
    const auto outcome = [&] { return view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("outcome")).toString(); };
    for (int waited = 0; waited < 30000 && outcome().isEmpty(); waited += 20)
        QTest::qWait(20);
    run.outcome = outcome();
    for (const QList<QVariant> &arguments : qAsConst(refused))
        run.refusals.append(arguments);
    return run;
}

void TestViewNetworkAccess::xhrWithinTheCap_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<qint64>("hugeSize");
    QTest::addColumn<bool>("declared");
    QTest::addColumn<QString>("outcome");

    const qint64 cap = VxViewNetworkAccess::maxResourceBytes;
    const QByteArray text("{\"served\":\"inflated by us\"}");
    QTest::newRow("gzip body, inflated") << int(Fault::Body) << compressed(text, 31) << QByteArray("gzip") << qint64(0) << true
                                         << QStringLiteral("load 200 %1 %2").arg(text.size()).arg(QString::fromUtf8(text.left(24)));
    QTest::newRow("plain body at the cap") << int(Fault::Huge) << QByteArray() << QByteArray() << cap << false
                                           << QStringLiteral("load 200 %1 hhhhhhhhhhhhhhhhhhhhhhhh").arg(cap);
    QTest::newRow("512 MiB, length declared") << int(Fault::Huge) << QByteArray() << QByteArray() << qint64(512) * 1024 * 1024
                                              << true << QStringLiteral("error");
    QTest::newRow("512 MiB, no length") << int(Fault::Huge) << QByteArray() << QByteArray() << qint64(512) * 1024 * 1024
                                        << false << QStringLiteral("error");
    QTest::newRow("one byte past the cap") << int(Fault::Huge) << QByteArray() << QByteArray() << cap + 1 << false
                                           << QStringLiteral("error");
    // 1 GiB of zeros in about 1 MiB.
    QTest::newRow("gzip bomb") << int(Fault::Body) << compressed(QByteArray(1 << 20, '\0'), 31, 1024) << QByteArray("gzip")
                               << qint64(0) << true << QStringLiteral("error");
    QTest::newRow("unknown encoding") << int(Fault::Body) << text << QByteArray("br") << qint64(0) << true
                                      << QStringLiteral("error");
}

void TestViewNetworkAccess::xhrWithinTheCap()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, encoding);
    QFETCH(qint64, hugeSize);
    QFETCH(bool, declared);
    QFETCH(QString, outcome);

    m_server.fault = Fault(fault);
    m_server.body = body;
    m_server.contentEncoding = encoding;
    m_server.hugeSize = hugeSize;
    m_server.hugeDeclared = declared;
    const Run run = loadXhrPage();
    QCOMPARE(run.outcome, outcome);
    QVERIFY(m_server.lastRequest.contains("\r\nAccept-Encoding: gzip, deflate\r\n"));
    if (outcome != QLatin1String("error")) {
        QCOMPARE(run.refusals.size(), 0);
        return;
    }
    // Stopped, and never more than the cap of it held for the page.
    QCOMPARE(run.refusals.size(), 1);
    QCOMPARE(run.refusals.first().at(0).toUrl(), QUrl(m_server.url()));
    QVERIFY2(run.refusals.first().at(1).toLongLong() <= VxViewNetworkAccess::maxResourceBytes,
             qPrintable(run.refusals.first().at(1).toString()));
    if (hugeSize > 2 * VxViewNetworkAccess::maxResourceBytes)
        QVERIFY2(m_server.hugeSent < 2 * VxViewNetworkAccess::maxResourceBytes, qPrintable(QString::number(m_server.hugeSent)));
}

void TestViewNetworkAccess::synchronousXhrRefused()
{
    // A synchronous load would be read whole before anything could count it.
    m_server.fault = Fault::Huge;
    m_server.hugeSize = qint64(512) * 1024 * 1024;
    m_server.hugeDeclared = false;
    const Run run = loadXhrPage(false);
    QCOMPARE(run.outcome, QStringLiteral("error"));
    QVERIFY(!m_server.paths.isEmpty());
    QCOMPARE(m_server.paths.last(), QByteArray("/page"));
}

void TestViewNetworkAccess::localFilesRefused()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("local.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p id='secret'>local</p></body></html>");
    file.close();

    QWebView view;
    VxViewNetworkAccess::install(view.page());
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl::fromLocalFile(file.fileName()));
    QVERIFY(loaded.wait(eventWaitMs));
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!view.page()->mainFrame()->toHtml().contains(QLatin1String("secret")));
}

void TestViewNetworkAccess::embeddedAndInlinePagesServed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::newRow("qrc:") << "qrc:/tellbox/Resources/404.html" << QStringLiteral("无法连接到服务器，请检查网络。");
    QTest::newRow("data:") << "data:text/html;charset=utf-8,<p>inline page</p>" << QStringLiteral("inline page");
}

void TestViewNetworkAccess::embeddedAndInlinePagesServed()
{
    QFETCH(QString, url);
    QFETCH(QString, text);
    QWebView view;
    VxViewNetworkAccess::install(view.page());
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl(url));
    QVERIFY(loaded.wait(eventWaitMs));
    QCOMPARE(loaded.first().first().toBool(), true);
    QVERIFY(view.page()->mainFrame()->toPlainText().contains(text));
}

void TestViewNetworkAccess::panesViewsUseIt()
{
    // The panes and the preview window show their pages in this view.
    VTransparentWebView view(nullptr);
    QVERIFY(qobject_cast<VxViewNetworkAccess *>(view.page()->networkAccessManager()));
}

TELLBOX_TEST_MAIN(TestViewNetworkAccess)

#include "tst_vxviewnetworkaccess.moc"
