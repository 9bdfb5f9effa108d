// Who gets window.external, in a real view against real servers: trusted
// and untrusted origins, links and redirects between them, frames of either
// inside the other, blank and data frames, look-alike host names, and again
// after reloads and navigations, in the feedback pane as in a plain view.

#include "testmain.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "platform/platformsettings.h"
#include "qanda/vtpqandapreviewwidget.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <QResource>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <memory>

namespace {

// The body goes behind a fixed paragraph, so the routes differ only in the markup they add.
QString plainPage(const QString &body = QString())
{
    return QStringLiteral("<!DOCTYPE html><html><body><p>page</p>%1</body></html>").arg(body);
}

// Walks down from the main frame one index at a time and returns null as soon as a child does not
// exist. Frames appear while a page loads, so callers poll this until it gives a frame.
QWebFrame *frameAt(QWebView *view, const QString &path)
{
    // "" is the main frame, "0" its first child, "0/1" that one's second.
    QWebFrame *frame = view->page()->mainFrame();
    // Skipping empty parts lets "" yield no steps and so stay at the main frame; a single empty
    // step would read as index 0 and pick the first child.
    for (const QString &step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QList<QWebFrame *> children = frame->childFrames();
        const int index = step.toInt();
        if (index >= children.size())
            return nullptr;
        frame = children.at(index);
    }
    return frame;
}

// Tells a window.external that is wholly absent ("undefined") from one that exists without the
// bridge's methods, a difference hasBridge() does not show.
QString externalIn(QWebFrame *frame)
{
    return frame ? frame->evaluateJavaScript(QStringLiteral("typeof window.external")).toString()
                 : QStringLiteral("no frame");
}

// Checks for a method of the bridge as well as for the object, because typeof null is also
// 'object'. A null frame gives false, so a test that expects no bridge must first make sure that
// the frame exists.
bool hasBridge(QWebFrame *frame)
{
    return frame
        && frame->evaluateJavaScript(QStringLiteral("typeof window.external === 'object' && window.external !== null"
                                                    " && typeof window.external.getApplicationName === 'function'"))
               .toBool();
}

bool loadAndWait(QWebView *view, const QUrl &url)
{
    // The spy is set up before the load starts, so a quick finish is not missed.
    QSignalSpy finished(view, &QWebView::loadFinished);
    view->load(url);
    // wait() is false on a time-out, and && then keeps last() from being called on an empty spy.
    // The signal's argument says whether the load succeeded.
    return finished.wait(eventWaitMs) && finished.last().at(0).toBool();
}

} // namespace

// Both servers run for all the tests, while each test builds its own view, pane or preview window.
// The settings are shared as well, so a test that adds an entry removes it again at its end.
class TestBridgeTrust : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void whoGetsTheBridge_data();
    void whoGetsTheBridge();
    void keptAcrossReloadsAndNavigations();
    void documentDomainShared_data();
    void documentDomainShared();
    void feedbackPaneViews();
    void previewWindowViews();

private:
    // Valid once initTestCase() has started the servers, since the address includes the port.
    QString trusted(const QString &path) const { return m_trusted.baseUrl().toString() + path; }
    QString untrusted(const QString &path) const { return m_untrusted.baseUrl().toString() + path; }

    DemoHttpServer m_trusted;
    DemoHttpServer m_untrusted;
};

void TestBridgeTrust::initTestCase()
{
    // Makes the embedded pages available before the pane and preview tests show one.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    QVERIFY(m_trusted.listen());
    QVERIFY(m_untrusted.listen());
    // The feedback service is the trusted origin; the other server differs
    // from it only in its port.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               m_trusted.baseUrl().toString());
    // An extra trusted entry, written in capitals on purpose.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"),
                               QStringLiteral("LOCALHOST:%1").arg(m_trusted.port()));

    // Both servers offer the same routes, so a different result for the same path can only come
    // from the origin.
    for (DemoHttpServer *server : {&m_trusted, &m_untrusted}) {
        server->route(QStringLiteral("/page"), [](const HttpRequest &) { return HttpResponse::html(plainPage()); });
        // A value other than "trusted" selects the other server. For example,
        // /frame?from=untrusted asked of the trusted server gives a trusted page around a
        // stranger's frame.
        server->route(QStringLiteral("/frame"), [this](const HttpRequest &request) {
            // An iframe from the server named in the query.
            const QString from = request.queryValue(QStringLiteral("from"));
            const QString src = from == QLatin1String("trusted") ? trusted(QStringLiteral("/page"))
                                                                 : untrusted(QStringLiteral("/page"));
            return HttpResponse::html(plainPage(QStringLiteral("<iframe src='%1'></iframe>").arg(src)));
        });
        // The order of the three frames fixes their indices in the test table: about:blank is 0,
        // data: is 1 and the one made by script is 2. That last one has no address of its own and
        // takes its parent's origin.
        server->route(QStringLiteral("/blank-frames"), [](const HttpRequest &) {
            return HttpResponse::html(plainPage(QStringLiteral(
                "<iframe src='about:blank'></iframe>"
                "<iframe src='data:text/html,%3Cp%3Edata%3C/p%3E'></iframe>"
                "<script>var f=document.createElement('iframe');document.body.appendChild(f);"
                "f.contentDocument.write('<p>written</p>');</script>")));
        });
        // Both documents relax document.domain to the host they share; the
        // frame then reaches for its parent's bridge.
        server->route(QStringLiteral("/domain-parent"), [this](const HttpRequest &request) {
            // Only "late" changes the order; with another value the parent sets its domain before
            // the frame's tag is parsed. In the late form the frame comes first and a timer sets
            // the domain afterwards.
            const QString when = request.queryValue(QStringLiteral("when"));
            const QString relax = QStringLiteral("<script>try { document.domain = 'localhost'; } catch (e) {}</script>");
            const QString frame = QStringLiteral("<iframe src='http://localhost:%1/domain-frame'></iframe>").arg(m_untrusted.port());
            return HttpResponse::html(plainPage(when == QLatin1String("late")
                                                    ? frame + QStringLiteral("<script>setTimeout(function(){ try { document.domain = 'localhost'; } catch (e) {} }, 0)</script>")
                                                    : relax + frame));
        });
        // The value of got shows how far things went: 'none' once the script has run, 'denied'
        // when reaching the parent threw, and otherwise what the parent's bridge returned. reach()
        // is called by the test, when the parent has settled.
        server->route(QStringLiteral("/domain-frame"), [](const HttpRequest &) {
            return HttpResponse::html(plainPage(QStringLiteral(
                "<script>window.got = 'none'; try { document.domain = 'localhost'; } catch (e) {}"
                "window.reach = function() { try { window.got = parent.external.toBase64('x'); }"
                " catch (e) { window.got = 'denied'; } return window.got; };</script>")));
        });
        // The address asked for is trusted and the page that arrives is not, so a decision based
        // on the requested address would be wrong.
        server->route(QStringLiteral("/redirect"), [this](const HttpRequest &) {
            HttpResponse response;
            response.status = 302;
            response.setHeader("Location", untrusted(QStringLiteral("/page")).toUtf8());
            return response;
        });
    }
}

void TestBridgeTrust::whoGetsTheBridge_data()
{
    QTest::addColumn<QString>("url");
    // A path for frameAt(), where an empty one means the main frame.
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("bridge");

    QTest::newRow("trusted page") << trusted(QStringLiteral("/page")) << QString() << true;
    QTest::newRow("other port") << untrusted(QStringLiteral("/page")) << QString() << false;
    QTest::newRow("redirect to untrusted") << trusted(QStringLiteral("/redirect")) << QString() << false;
    // This row and the next load the same page: its main frame must have the bridge while child 0
    // must not.
    QTest::newRow("trusted page around untrusted frame")
        << trusted(QStringLiteral("/frame?from=untrusted")) << QString() << true;
    QTest::newRow("untrusted frame in trusted page")
        << trusted(QStringLiteral("/frame?from=untrusted")) << QStringLiteral("0") << false;
    // The bridge belongs to the top page only: a trusted frame inside a
    // stranger's page must not give the stranger a way in.
    QTest::newRow("untrusted page around trusted frame")
        << untrusted(QStringLiteral("/frame?from=trusted")) << QString() << false;
    QTest::newRow("trusted frame in untrusted page")
        << untrusted(QStringLiteral("/frame?from=trusted")) << QStringLiteral("0") << false;
    // All three frames sit in a trusted page and still get nothing, even the written one, which
    // shares its parent's origin.
    QTest::newRow("about:blank frame") << trusted(QStringLiteral("/blank-frames")) << QStringLiteral("0") << false;
    QTest::newRow("data: frame") << trusted(QStringLiteral("/blank-frames")) << QStringLiteral("1") << false;
    QTest::newRow("written frame") << trusted(QStringLiteral("/blank-frames")) << QStringLiteral("2") << false;
    // The setting holds LOCALHOST and the address says LocalHost, so this passes only if case is
    // ignored in host names.
    QTest::newRow("host in other case, trusted entry")
        << QStringLiteral("http://LocalHost:%1/page").arg(m_trusted.port()) << QString() << true;
    // The trusted entry names the trusted server's port, so the same host name with the other port
    // must not match.
    QTest::newRow("localhost on the other port")
        << QStringLiteral("http://localhost:%1/page").arg(m_untrusted.port()) << QString() << false;
}

void TestBridgeTrust::whoGetsTheBridge()
{
    QFETCH(QString, url);
    QFETCH(QString, frame);
    QFETCH(bool, bridge);

    QWebView view;
    // Attached before the load, so that the very first document is already subject to the
    // decision.
    new VxFeedbackJsApi(&view, &view, nullptr);
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.load(QUrl(url));
    QVERIFY(finished.wait(eventWaitMs));
    // A missing frame would count as having no bridge, and rows expecting false would pass for the
    // wrong reason.
    QTRY_VERIFY(frameAt(&view, frame));
    QCOMPARE(hasBridge(frameAt(&view, frame)), bridge);
    // Lacking the bridge's method is not enough: window.external must not be there at all.
    if (!bridge) {
        const QString type = externalIn(frameAt(&view, frame));
        QVERIFY2(type == QLatin1String("undefined"), qPrintable(type));
    }
}

void TestBridgeTrust::keptAcrossReloadsAndNavigations()
{
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    // The main frame belongs to the page and stays the same object across loads, so this pointer
    // serves the whole test.
    QWebFrame *main = view.page()->mainFrame();

    QVERIFY(loadAndWait(&view, QUrl(trusted(QStringLiteral("/page")))));
    QVERIFY(hasBridge(main));

    // Created after the first load, so it sees only later ones; each wait() below then waits for
    // one further signal.
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.reload();
    QVERIFY(finished.wait(eventWaitMs));
    QVERIFY(hasBridge(main));

    // A link the page follows itself.
    main->evaluateJavaScript(QStringLiteral("location.href = '%1'").arg(untrusted(QStringLiteral("/page"))));
    QVERIFY(finished.wait(eventWaitMs));
    // Confirms that the view really moved to the other server, without which the next check would
    // say nothing about it.
    QCOMPARE(view.url().port(), int(m_untrusted.port()));
    QVERIFY(!hasBridge(main));
    view.reload();
    QVERIFY(finished.wait(eventWaitMs));
    QVERIFY(!hasBridge(main));

    // Back to the trusted page through the history, then forward again.
    view.back();
    // Both history entries have the path /page, so the port is what tells them apart. Polling the
    // outcome does not depend on how the history load reports its end.
    QTRY_COMPARE(view.url().port(), int(m_trusted.port()));
    QTRY_VERIFY(hasBridge(main));
    view.forward();
    QTRY_COMPARE(view.url().port(), int(m_untrusted.port()));
    QTRY_VERIFY(!hasBridge(main));

    // Content set directly, with a base on either side.
    view.setHtml(plainPage(), QUrl(trusted(QStringLiteral("/page"))));
    // setHtml() loads the text at once, so no wait is needed. The text is the same both times and
    // only the base address decides.
    QVERIFY(hasBridge(main));
    view.setHtml(plainPage(), QUrl(untrusted(QStringLiteral("/page"))));
    QVERIFY(!hasBridge(main));
}

void TestBridgeTrust::documentDomainShared_data()
{
    // Passed on as the "when" query value of /domain-parent.
    QTest::addColumn<QString>("when");
    QTest::newRow("relaxed before the frame") << QStringLiteral("early");
    QTest::newRow("relaxed after the page loaded") << QStringLiteral("late");
}

void TestBridgeTrust::documentDomainShared()
{
    QFETCH(QString, when);
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    // Uses the name localhost, trusted through the extra entry, because parent and frame must
    // share a host for document.domain to bring them together. They differ only in port.
    QVERIFY(loadAndWait(&view, QUrl(QStringLiteral("http://localhost:%1/domain-parent?when=%2").arg(m_trusted.port()).arg(when))));
    QWebFrame *main = view.page()->mainFrame();
    QVERIFY(hasBridge(main));
    QTRY_VERIFY(frameAt(&view, QStringLiteral("0")));
    QWebFrame *frame = frameAt(&view, QStringLiteral("0"));
    // Until the frame's own script has run, got is undefined and reads as an empty string, so this
    // also waits for reach() to be defined.
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("window.got")).toString(), QStringLiteral("none"));
    QTRY_COMPARE(main->evaluateJavaScript(QStringLiteral("document.readyState")).toString(), QStringLiteral("complete"));
    // The trusted page's own reach of its domain still reads; it cannot
    // change, also not through the prototype's setter.
    QCOMPARE(main->evaluateJavaScript(QStringLiteral("document.domain")).toString(), QStringLiteral("localhost"));
    main->evaluateJavaScript(QStringLiteral(
        "try { Object.getOwnPropertyDescriptor(Document.prototype, 'domain').set.call(document, 'localhost'); } catch (e) {}"));
    // The frame has set its domain to localhost. Had the parent managed the same, both would count
    // as one origin and reach() would return the bridge's answer; 'denied' shows that the parent's
    // domain was never really set.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("reach()")).toString(), QStringLiteral("denied"));
    // Blocking the change must not cost the trusted page its own bridge.
    QVERIFY(hasBridge(main));
}

void TestBridgeTrust::feedbackPaneViews()
{
    // The other server's pages may be shown, without the bridge.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"),
                               QStringLiteral("127.0.0.1:%1").arg(m_untrusted.port()));
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    // The loading page is embedded, so its view has the bridge.
    QTRY_VERIFY(hasBridge(pane.auxWebView()->page()->mainFrame()));
    pane.setUrl(untrusted(QStringLiteral("/page")));
    QTRY_COMPARE(pane.currentPage(), 1);
    QVERIFY(!hasBridge(pane.mainWebView()->page()->mainFrame()));
    pane.setUrl(trusted(QStringLiteral("/frame?from=untrusted")));
    // The page shown before had no bridge, so polling until there is one also waits for the
    // trusted page to replace it.
    QTRY_VERIFY(hasBridge(pane.mainWebView()->page()->mainFrame()));
    QTRY_VERIFY(frameAt(pane.mainWebView(), QStringLiteral("0")));
    QVERIFY(!hasBridge(frameAt(pane.mainWebView(), QStringLiteral("0"))));
    // The setting outlives the pane, so it is removed to leave the following tests with the
    // trusted entries alone.
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"));
}

void TestBridgeTrust::previewWindowViews()
{
    // Set again here because feedbackPaneViews() removes its entry when it ends.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"),
                               QStringLiteral("127.0.0.1:%1").arg(m_untrusted.port()));
    QWidget mainWindow;
    auto *preview = new VTpQAndAPreviewWidget(QStringLiteral("t"), untrusted(QStringLiteral("/page")), QString(), &mainWindow);
    preview->showPreview();
    QWebFrame *main = preview->mainWebView()->page()->mainFrame();
    // The port is checked before readyState, since the document shown earlier may be complete too
    // and would satisfy that check alone.
    QTRY_COMPARE(preview->mainWebView()->url().port(), int(m_untrusted.port()));
    QTRY_VERIFY(main->evaluateJavaScript(QStringLiteral("document.readyState")).toString() == QLatin1String("complete"));
    QVERIFY(!hasBridge(main));
    // The second view has the bridge even while the main one shows a page without it, so each view
    // is judged by its own page.
    QTRY_VERIFY(hasBridge(preview->auxWebView()->page()->mainFrame()));

    preview->setUrl(trusted(QStringLiteral("/frame?from=untrusted")));
    // Turns true only when the trusted page has taken over, and so serves as the wait for that
    // load.
    QTRY_VERIFY(hasBridge(main));
    QTRY_VERIFY(frameAt(preview->mainWebView(), QStringLiteral("0")));
    QVERIFY(!hasBridge(frameAt(preview->mainWebView(), QStringLiteral("0"))));

    // A link the article follows to a site shown without the bridge.
    // The trusted page's frame may still be loading: wait for the new
    // document itself, not for the next load to end.
    main->evaluateJavaScript(QStringLiteral("location.href = '%1'").arg(untrusted(QStringLiteral("/page"))));
    QTRY_COMPARE(preview->mainWebView()->url().port(), int(m_untrusted.port()));
    QTRY_VERIFY(main->evaluateJavaScript(QStringLiteral("document.readyState")).toString() == QLatin1String("complete"));
    QVERIFY(!hasBridge(main));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("contenthosts"));
}

TELLBOX_TEST_MAIN(TestBridgeTrust)

#include "tst_bridgetrust.moc"
