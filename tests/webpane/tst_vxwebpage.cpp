// What the pane's view may show, in the real engine against two servers on
// this machine: the trusted site and another one. A person's click away
// goes to the desktop's browser; whatever a script, a refresh or a
// redirect starts elsewhere is refused before the other site hears of it;
// the trusted page stays, bridge and all. Sites of "contenthosts" are
// shown without the bridge; a redirect within the trusted site works; a
// return through history to an embedded page is refused; the pages'
// console reaches the log only when asked.

#include "testmain.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "platform/platformsettings.h"
#include "platform/platformshell.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxviewrule.h"
#include "webpane/vxwebpage.h"

#include <vcore/vxmainwindow.h>

#include <QRegularExpression>
#include <QResource>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QWebElement>
#include <QWebFrame>

#include <memory>

namespace {

// The other site: counts every connection, whatever it asks, and answers
// with a small page.
class OtherSite : public QTcpServer
{
public:
    // Listens on a free loopback port that the system picks. A failed listen() is not reported
    // here, so initTestCase() checks isListening() before the port is used in an address.
    OtherSite()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Counted on accepting, before any byte is read, so even a connection that never
                // sends a request spoils the tests' check for zero connections.
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray body = "<!DOCTYPE html><p id='other'>other</p>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                // Sockets from nextPendingConnection() are children of the server and would
                // otherwise pile up until it is destroyed at the end of the run.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    int connections = 0;
};

// At namespace scope so that the opener set in initTestCase(), a lambda without captures, can fill
// it. init() empties it, so each test sees only its own entries.
QStringList opened;

} // namespace

// The two servers, their routes and the opener are set up once and last for the whole run, while
// init() and cleanup() go round each test and each data row with a fresh window, empty records and
// default settings. Tests get a pane from newPane() or showPane(), drive it by mouse or script,
// then compare the view's address, the opened list and the other site's connection count.
class TestVxWebPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rule_data();
    void rule();

    void refusedElsewhere_data();
    void refusedElsewhere();
    void windowOpenOpensNothing();
    void contentHostShownWithoutBridge();
    void redirectWithinTrustedSite();
    void historyDoesNotBringEmbeddedPagesBack();
    void engineSettings();
    void pageConsoleInTheLog_data();
    void pageConsoleInTheLog();

private:
    QString trusted(const QString &path) const { return m_trusted.baseUrl().toString() + path; }
    // Null if the view carries some other kind of page. VTransparentWebView installs a VxWebPage
    // in its constructor, so the cast works as soon as the pane exists.
    VxWebPage *pageOf(VxFeedback *pane) const { return qobject_cast<VxWebPage *>(pane->mainWebView()->page()); }
    // A pane in a shown main window, its page loaded from the trusted site.
    VxFeedback *showPane(const QString &path = QStringLiteral("/page"));
    VxFeedback *newPane();
    bool load(VxFeedback *pane, const QString &path);
    bool bridgeWorks(VxFeedback *pane) const;

    DemoHttpServer m_trusted;
    OtherSite m_other;
    // Parent of the panes, so resetting it in cleanup() destroys them too; tests never delete a
    // pane themselves.
    std::unique_ptr<VxMainWindow> m_window;
};

void TestVxWebPage::initTestCase()
{
    // Must come before the first pane: the VxFeedback constructor already loads a qrc page into
    // its auxiliary view.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    QVERIFY(QResource::registerResource(BundleData::donateMoney()));
    // Listening comes before the setting and the routes below, which need the final port in their
    // addresses.
    QVERIFY(m_trusted.listen());
    QVERIFY(m_other.isListening());
    // This is what makes the local server the trusted site. cleanup() leaves the key alone, so it
    // holds for each test.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               m_trusted.baseUrl().toString());
    // Stands in for the desktop's browser: the target is noted and success reported, and no
    // program is started.
    PlatformShell::setOpener([](const QString &target, const QString &) {
        opened << target;
        return true;
    });

    const QString other = m_other.url(QStringLiteral("/page"));
    m_trusted.route(QStringLiteral("/page"), [other](const HttpRequest &) {
        return HttpResponse::html(QStringLiteral(
            "<!DOCTYPE html><html><body style='margin:0'>"
            "<a id='out' href='%1' style='display:block;height:40px'>out</a>"
            "<a id='redirect' href='/redirect-out' style='display:block;height:40px'>redirect</a>"
            "<form id='form' action='%2' method='get'><input name='q' value='x'>"
            "<input id='submit' type='submit' value='go' style='display:block;height:40px;width:100px'></form>"
            "</body></html>").arg(other, other.chopped(5) + QStringLiteral("/form")));
    });
    m_trusted.route(QStringLiteral("/meta"), [other](const HttpRequest &) {
        return HttpResponse::html(
            QStringLiteral("<!DOCTYPE html><meta http-equiv='refresh' content='0;url=%1'><p>meta</p>").arg(other));
    });
    // The address asked for is on the trusted site, so the first step is allowed; only the
    // Location header leads away. This tests that the rule is applied again to the redirect's
    // target.
    m_trusted.route(QStringLiteral("/redirect-out"), [other](const HttpRequest &) {
        HttpResponse response;
        response.status = 302;
        response.setHeader("Location", other.toUtf8());
        return response;
    });
    m_trusted.route(QStringLiteral("/redirect-in"), [this](const HttpRequest &) {
        HttpResponse response;
        response.status = 302;
        response.setHeader("Location", trusted(QStringLiteral("/landing")).toUtf8());
        return response;
    });
    m_trusted.route(QStringLiteral("/landing"), [](const HttpRequest &) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><p id='landing'>landing</p>"));
    });
    m_trusted.route(QStringLiteral("/console"), [](const HttpRequest &) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><p>console</p>\n"
                                                 "<script>console.log('hello from the page');</script>\n"
                                                 "<script>\nnoSuchFunction();\n</script>"));
    });
}

void TestVxWebPage::init()
{
    opened.clear();
    m_other.connections = 0;
    m_window = std::make_unique<VxMainWindow>();
    m_window->resize(800, 600);
    m_window->show();
}

void TestVxWebPage::cleanup()
{
    // The panes go first, while the settings they were shown under still hold; then the keys that
    // single tests set are removed, so that no row inherits another's hosts or debug switch.
    m_window.reset();
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("pagedebug"));
    qunsetenv("TELLBOX_PAGE_DEBUG");
}

// Returns null when the load fails or times out, hence the QVERIFY(pane) in the callers. The
// window still owns the pane in that case.
VxFeedback *TestVxWebPage::showPane(const QString &path)
{
    VxFeedback *pane = newPane();
    return load(pane, path) ? pane : nullptr;
}

// Loads nothing into the main view, so a test can attach its spies before the first navigation.
// The pane has no command behind it: its owner is null.
VxFeedback *TestVxWebPage::newPane()
{
    auto *pane = new VxFeedback(nullptr, m_window.get());
    pane->setGeometry(0, 0, 600, 500);
    pane->show();
    return pane;
}

bool TestVxWebPage::load(VxFeedback *pane, const QString &path)
{
    // The spy must exist before setUrl(), or a quick finish could be missed. wait() only says that
    // the signal came; its argument says whether the load succeeded, so both are needed.
    QSignalSpy finished(pane->mainWebView(), &QWebView::loadFinished);
    pane->setUrl(trusted(path));
    return finished.wait(eventWaitMs) && finished.last().first().toBool();
}

// Base64 of the single byte 'a' is "YQ==". Without the bridge the script throws, the result
// converts to an empty string and the answer is false.
bool TestVxWebPage::bridgeWorks(VxFeedback *pane) const
{
    return pane->mainWebView()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.toBase64('a')"))
               .toString()
        == QLatin1String("YQ==");
}

// The rows are judged under the two host lists that rule() sets: help.example.org as trusted host
// and news.example.org:8080 as content host. The look-alike rows would pass a rule that only
// compared the ends of host names.
void TestVxWebPage::rule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("shown");
    QTest::newRow("feedback service") << QStringLiteral("http://127.0.0.1:%1/x").arg(m_trusted.port()) << true;
    QTest::newRow("trusted host entry") << QStringLiteral("https://help.example.org/") << true;
    QTest::newRow("look-alike of a trusted host") << QStringLiteral("https://evilhelp.example.org/") << false;
    QTest::newRow("subdomain of a trusted host") << QStringLiteral("https://x.help.example.org/") << false;
    QTest::newRow("content host") << QStringLiteral("http://news.example.org:8080/a") << true;
    // Without a port the address means 80, the default of http, while the entry names 8080.
    QTest::newRow("content host, other port") << QStringLiteral("http://news.example.org/a") << false;
    QTest::newRow("look-alike of a content host") << QStringLiteral("http://xnews.example.org:8080/a") << false;
    QTest::newRow("content host, other scheme") << QStringLiteral("ftp://news.example.org:8080/a") << false;
    QTest::newRow("other site") << QStringLiteral("http://127.0.0.1:%1/").arg(m_other.serverPort()) << false;
    // rule() asks with a fresh view for which no embedded page has been allowed;
    // VxFeedback::setUrl() gives that permission before it shows one.
    QTest::newRow("embedded page not being shown") << QString::fromLatin1(VxEmbeddedPages::donatePanel) << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,<p>x</p>") << false;
    QTest::newRow("about:blank") << QStringLiteral("about:blank") << false;
}

void TestVxWebPage::rule()
{
    QFETCH(QString, url);
    QFETCH(bool, shown);
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"),
                               QStringLiteral("help.example.org"));
    // The stray blanks and the empty item after the comma are deliberate: the entry must still
    // match once trimmed, and the blank item must not match anything.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"),
                               QStringLiteral(" news.example.org:8080 , "));
    VTransparentWebView view(nullptr);
    QCOMPARE(VxViewRule::mayShow(&view, QUrl(url)), shown);
}

// An action of "click " plus a selector is a real mouse click, other text is run as script, and an
// empty one leaves the page to act by itself. An empty toBrowser means that nothing may reach the
// browser.
void TestVxWebPage::refusedElsewhere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("toBrowser");
    const QString other = m_other.url(QStringLiteral("/page"));
    QTest::newRow("person clicks a link") << "/page" << "click #out" << other;
    // A GET form puts its named fields in the query. The submit button has no name, so only q=x is
    // sent.
    QTest::newRow("person submits a form") << "/page" << "click #submit" << m_other.url(QStringLiteral("/form?q=x"));
    QTest::newRow("script sets location") << "/page" << QStringLiteral("location.href = '%1'").arg(other) << QString();
    // The same link as in the first row, but click() called by a script does not count as a
    // person's click, so the browser must stay closed.
    QTest::newRow("script clicks the link") << "/page" << "document.getElementById('out').click()" << QString();
    QTest::newRow("meta refresh") << "/meta" << QString() << QString();
    // The person chose an address on the trusted site, not the one the server answered with, so
    // this refusal is not passed on to the browser either.
    QTest::newRow("person clicks a link that redirects") << "/page" << "click #redirect" << QString();
    QTest::newRow("script follows a redirect") << "/page" << "location.href = '/redirect-out'" << QString();
}

void TestVxWebPage::refusedElsewhere()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    QFETCH(QString, toBrowser);
    VxFeedback *pane = newPane();
    QVERIFY(pageOf(pane));
    // Listening from before the load: a refresh may go while the load's
    // wait is still handling events.
    QSignalSpy refused(pageOf(pane), &VxWebPage::navigationRefused);
    QVERIFY(load(pane, path));
    // Kept to compare with afterwards: a refused navigation must not change the view's address.
    const QUrl page = pane->mainWebView()->url();
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();

    if (action.startsWith(QLatin1String("click "))) {
        // "click " is six characters long, so "click #out" leaves the selector "#out".
        const QWebElement target = frame->findFirstElement(action.mid(6));
        QVERIFY(!target.isNull());
        // The element's geometry is relative to its frame. The page is not scrolled, so the same
        // point serves as the position in the view.
        QTest::mouseClick(pane->mainWebView(), Qt::LeftButton, Qt::NoModifier, target.geometry().center());
    } else if (!action.isEmpty()) {
        frame->evaluateJavaScript(action);
    }
    // A click is refused inside the click; the rest from a timer.
    QVERIFY(!refused.isEmpty() || refused.wait(eventWaitMs));
    // Both sites share a host, so the port is what tells them apart. The signal's second argument
    // says whether the address was handed to the browser.
    QCOMPARE(refused.last().at(0).toUrl().port(), int(m_other.serverPort()));
    QCOMPARE(refused.last().at(1).toBool(), !toBrowser.isEmpty());
    // Comparing the whole list also catches an address that was opened twice.
    QCOMPARE(opened, toBrowser.isEmpty() ? QStringList() : QStringList{toBrowser});
    // The other site heard nothing; the pane keeps its page and bridge.
    QCOMPARE(m_other.connections, 0);
    QCOMPARE(pane->mainWebView()->url(), page);
    QCOMPARE(pane->currentUrl(), trusted(path));
    QVERIFY(bridgeWorks(pane));
}

void TestVxWebPage::windowOpenOpensNothing()
{
    VxFeedback *pane = showPane();
    QVERIFY(pane);
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    // The engine asks for a window at once, and gets none.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("window.open('%1') == null").arg(m_other.url(QStringLiteral("/page"))))
                 .toBool(),
             true);
    // The page's other ways to another site: the bridge does nothing with
    // them, except previewLink, which hands the link to the browser.
    const QString other = m_other.url(QStringLiteral("/page"));
    // Created after showPane() has finished its load, so a count above zero can only come from the
    // calls below.
    QSignalSpy loads(pane->mainWebView(), &QWebView::loadStarted);
    frame->evaluateJavaScript(QStringLiteral("external.reload('%1'); external.reloadUrl('%1');"
                                             " external.previewUrl('t', '%1', '')").arg(other));
    QCOMPARE(loads.count(), 0);
    QVERIFY(opened.isEmpty());
    QVERIFY(!pane->previewWidget());
    // Run apart from the other three calls, after opened was found empty, so the one entry
    // expected next can only be previewLink's.
    frame->evaluateJavaScript(QStringLiteral("external.previewLink('t', '%1', 'max')").arg(other));
    QCOMPARE(opened, QStringList{other});
    QVERIFY(!pane->previewWidget());
    QCOMPARE(loads.count(), 0);
    QCOMPARE(m_other.connections, 0);
    QCOMPARE(pane->currentUrl(), trusted(QStringLiteral("/page")));
    QVERIFY(bridgeWorks(pane));
}

void TestVxWebPage::contentHostShownWithoutBridge()
{
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"),
                               QStringLiteral("127.0.0.1:%1").arg(m_other.serverPort()));
    VxFeedback *pane = showPane();
    QVERIFY(pane);
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    // The trusted page is already loaded here, so the next finished load is that of the clicked
    // link.
    QSignalSpy finished(pane->mainWebView(), &QWebView::loadFinished);
    QTest::mouseClick(pane->mainWebView(), Qt::LeftButton, Qt::NoModifier,
                      frame->findFirstElement(QStringLiteral("#out")).geometry().center());
    QVERIFY(finished.wait(eventWaitMs));
    QCOMPARE(pane->mainWebView()->url(), QUrl(m_other.url(QStringLiteral("/page"))));
    QVERIFY(!frame->findFirstElement(QStringLiteral("#other")).isNull());
    // typeof gives "undefined" for a missing object instead of throwing, so a missing bridge can
    // be told from a failed script.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof window.external")).toString(), QStringLiteral("undefined"));
    QVERIFY(opened.isEmpty());
    // A lower bound only, because the number of connections is up to the engine.
    QVERIFY(m_other.connections >= 1);

    // And previews of it open in the window, not in the browser.
    pane->setUrl(trusted(QStringLiteral("/page")));
    QVERIFY(finished.wait(eventWaitMs));
    // Called on the bridge object directly, not through the page. In windowOpenOpensNothing() the
    // same call goes to the browser; the contenthosts entry makes the difference.
    pane->mainJsApi()->previewLink(QStringLiteral("t"), m_other.url(QStringLiteral("/page")), QString());
    QVERIFY(pane->previewWidget());
    QVERIFY(opened.isEmpty());
}

void TestVxWebPage::redirectWithinTrustedSite()
{
    VxFeedback *pane = showPane();
    QVERIFY(pane);
    QSignalSpy finished(pane->mainWebView(), &QWebView::loadFinished);
    pane->mainWebView()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("location.href = '/redirect-in'"));
    QVERIFY(finished.wait(eventWaitMs));
    QVERIFY(finished.last().first().toBool());
    QCOMPARE(pane->mainWebView()->url(), QUrl(trusted(QStringLiteral("/landing"))));
    // Script objects are lost with each new document, so the bridge must have been attached again
    // for the page the redirect led to.
    QVERIFY(bridgeWorks(pane));
}

void TestVxWebPage::historyDoesNotBringEmbeddedPagesBack()
{
    // As the commands do it: the donate panel, then the feedback page.
    auto *pane = new VxFeedback(nullptr, m_window.get());
    pane->setGeometry(0, 0, 600, 500);
    pane->show();
    QSignalSpy finished(pane->mainWebView(), &QWebView::loadFinished);
    // setUrl() first allows this embedded page for the main view and then shows it; without that
    // step showPage() would return at the view rule.
    pane->setUrl(QString::fromLatin1(VxEmbeddedPages::donatePanel));
    QVERIFY(finished.wait(eventWaitMs));
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof external.toBase64")).toString(), QStringLiteral("function"));
    // This puts the panel one step back in the view's history, which is where history.go(-1) below
    // tries to go.
    pane->setUrl(trusted(QStringLiteral("/page")));
    QVERIFY(finished.wait(eventWaitMs));
    QVERIFY(bridgeWorks(pane));

    QSignalSpy refused(pageOf(pane), &VxWebPage::navigationRefused);
    // The engine does not move through history inside the call but later from the event loop, so
    // waiting without first looking at the spy is enough here.
    frame->evaluateJavaScript(QStringLiteral("history.go(-1)"));
    QVERIFY(refused.wait(eventWaitMs));
    QCOMPARE(refused.last().first().toUrl(), QUrl(QString::fromLatin1(VxEmbeddedPages::donatePanel)));
    QCOMPARE(pane->mainWebView()->url(), QUrl(trusted(QStringLiteral("/page"))));
    QVERIFY(bridgeWorks(pane));
    // The add-on may still show it again itself.
    pane->setUrl(QString::fromLatin1(VxEmbeddedPages::donatePanel));
    QVERIFY(finished.wait(eventWaitMs));
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof external.toBase64")).toString(), QStringLiteral("function"));
}

void TestVxWebPage::engineSettings()
{
    VTransparentWebView view(nullptr);
    QWebSettings *settings = view.page()->settings();
    QVERIFY(!settings->testAttribute(QWebSettings::PluginsEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::JavaEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::LocalContentCanAccessFileUrls));
    QVERIFY(!settings->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!settings->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::JavascriptCanOpenWindows));
    QVERIFY(!settings->testAttribute(QWebSettings::HyperlinkAuditingEnabled));
    // The bridge is used from the pages' scripts, so this one has to stay on.
    QVERIFY(settings->testAttribute(QWebSettings::JavascriptEnabled));

    // An embedded page reads neither a file nor a remote address.
    QTemporaryFile secret;
    QVERIFY(secret.open());
    secret.write("secret");
    // Puts the text on disk, so that a permitted read would really return "secret".
    secret.flush();
    QSignalSpy finished(&view, &QWebView::loadFinished);
    VxPageTrust::showEmbeddedPage(&view, QUrl(QLatin1String(VxEmbeddedPages::loading)));
    QVERIFY(finished.wait(eventWaitMs));
    QWebFrame *frame = view.page()->mainFrame();
    // Index 0 is the file and index 1 the remote page. A refusal may come as an exception or as an
    // error event, and both are noted as 'denied'. results is a global of the page, so the later
    // scripts can read it.
    frame->evaluateJavaScript(QStringLiteral(
                                  "var results = {}; ['%1', '%2'].forEach(function(u, i) {"
                                  " var x = new XMLHttpRequest();"
                                  " x.onload = function() { results[i] = x.responseText; };"
                                  " x.onerror = function() { results[i] = 'denied'; };"
                                  " try { x.open('GET', u); x.send(); } catch (e) { results[i] = 'denied'; } });")
                                  .arg(QUrl::fromLocalFile(secret.fileName()).toString(),
                                       m_other.url(QStringLiteral("/page"))));
    // The answers come through the event loop in either order, so this polls until both keys are
    // there.
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("Object.keys(results).length")).toInt(), 2);
    // If the file could be read, this would give "secret|denied".
    const QString read = frame->evaluateJavaScript(QStringLiteral("results[0] + '|' + results[1]")).toString();
    // Neither answer reaches the page (the engine may still send the
    // remote request, as for any cross-origin request: it is the answer
    // that local content may not read).
    QCOMPARE(read, QStringLiteral("denied|denied"));
}

void TestVxWebPage::pageConsoleInTheLog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("logged");
    QTest::newRow("normal run") << QString() << false;
    QTest::newRow("environment") << "environment" << true;
    QTest::newRow("setting") << "setting" << true;
}

namespace {
// A message handler is a plain function and cannot capture anything, so its lines are kept outside
// the test class.
QStringList logLines;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logLines << message;
}
} // namespace

void TestVxWebPage::pageConsoleInTheLog()
{
    QFETCH(QString, how);
    QFETCH(bool, logged);
    if (how == QLatin1String("environment"))
        qputenv("TELLBOX_PAGE_DEBUG", "1");
    else if (how == QLatin1String("setting"))
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("pagedebug"), QStringLiteral("1"));
    logLines.clear();
    // The handler applies to the whole process, so it is in place only while the page loads. The
    // page's scripts run during parsing, before the loadFinished that showPane() waits for, so
    // their messages are caught.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    VxFeedback *pane = showPane(QStringLiteral("/console"));
    // Restored before the first QVERIFY, which returns from the test on failure and would leave
    // the recorder installed.
    qInstallMessageHandler(previous);
    QVERIFY(pane);
    const QString url = trusted(QStringLiteral("/console"));
    const QString joined = logLines.join(QLatin1Char('\n'));
    QCOMPARE(joined.contains(url + QStringLiteral(":2: hello from the page")), logged);
    // The address is escaped because its dots would match any character. The ".*" leaves the
    // wording of the error to the engine, and as it does not cross line breaks, the match stays
    // within one message.
    QCOMPARE(joined.contains(QRegularExpression(QRegularExpression::escape(url) + QStringLiteral(":4: .*noSuchFunction"))),
             logged);
    // The two checks above look for exact messages; this one makes sure that no other page output
    // was logged either.
    if (!logged)
        QVERIFY2(!joined.contains(QLatin1String("tellbox page")), qPrintable(joined));
}

TELLBOX_TEST_MAIN(TestVxWebPage)

#include "tst_vxwebpage.moc"
