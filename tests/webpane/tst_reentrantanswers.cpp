// Answers run page script, and the page may do anything inside one: replace
// its document, call the bridge again, navigate its pane. Whatever it does,
// the host stays up, every answer reaches the page that asked at most once,
// and nothing of the page that went runs in the next.

#include "testmain.h"

#include "silentserver.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "pageservices/vxfilechooser.h"
#include "platform/platformsettings.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vaccountservice.h>
#include <vcore/vxapplication.h>

#include <QPointer>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

namespace {

// Every page records what reaches it; the first page's callbacks leave it
// in the way the test names.
QString recordingPage(const QString &name, const QString &leave = QString())
{
    return QStringLiteral("<!DOCTYPE html><html><body><p id='name'>%1</p><script>"
                          "window.answers = [];"
                          "function leave() { %2 }"
                          "function cb(r) { answers.push('cb'); leave(); }"
                          "function again(r) { answers.push('again');"
                          "  if (answers.length == 1) external.httpGet({url: echoUrl, callback: 'again', timeout: 5000}); }"
                          "function signedIn(ok) { answers.push('signedIn'); leave(); }"
                          "function userStateChanged(a, b) { answers.push('state'); leave(); }"
                          "function announced(n, s, u) { answers.push('file ' + n); leave(); }"
                          "</script></body></html>")
        .arg(name, leave);
}

} // namespace

class TestReentrantAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void answerReplacesThePage_data();
    void answerReplacesThePage();
    void answerCallsTheBridgeAgain();
    void answerNavigatesThePane();
    void signInAnswersReplaceThePage();
    void announcementReplacesThePage();
    void answerEndsTheBridge();

private:
    QString page(const QString &path) const { return m_site.baseUrl().toString() + path; }
    static QStringList answers(QWebView *view)
    {
        return view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("answers")).toStringList();
    }
    static QString pageName(QWebView *view)
    {
        return view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('name') ? "
                                                                            "document.getElementById('name').textContent : ''"))
            .toString();
    }
    // A bridge whose page, when it calls external.reload(), is replaced
    // there and then, before the call returns: the host's answer to the
    // page, run inside the page's answer.
    static VxFeedbackJsApi *replacingBridge(QWebView *view, const QString &nextUrl)
    {
        auto *bridge = new VxFeedbackJsApi(view, view, nullptr);
        QObject::connect(bridge, &VxFeedbackJsApi::reloadView, view, [view, nextUrl] {
            view->setHtml(recordingPage(QStringLiteral("written")), QUrl(nextUrl));
        });
        return bridge;
    }
    bool load(QWebView *view, const QString &url)
    {
        QSignalSpy finished(view, &QWebView::loadFinished);
        view->load(QUrl(url));
        return finished.wait(eventWaitMs) && finished.last().at(0).toBool();
    }

    DemoHttpServer m_site;
    QString m_leave;
};

void TestReentrantAnswers::initTestCase()
{
    QVERIFY(m_site.listen());
    m_site.route(QStringLiteral("/one"), [this](const HttpRequest &) {
        return HttpResponse::html(recordingPage(QStringLiteral("one"), m_leave)
                                  + QStringLiteral("<script>var echoUrl = '%1';</script>").arg(page(QStringLiteral("/echo"))));
    });
    m_site.route(QStringLiteral("/two"), [](const HttpRequest &) { return HttpResponse::html(recordingPage(QStringLiteral("two"))); });
    m_site.route(QStringLiteral("/echo"), [](const HttpRequest &) { return HttpResponse::content("echo", "text/plain"); });
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), m_site.baseUrl().toString());
}

void TestReentrantAnswers::cleanup()
{
    m_leave.clear();
    VxApplication::instance()->accountService()->logout();
}

void TestReentrantAnswers::answerReplacesThePage_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("next");
    QTest::newRow("replaced at once") << "external.reload();" << "written";
    QTest::newRow("location set") << QStringLiteral("location = '%1';").arg(page(QStringLiteral("/two"))) << "two";
    QTest::newRow("reloaded") << "location.reload();" << "one";
}

void TestReentrantAnswers::answerReplacesThePage()
{
    QFETCH(QString, leave);
    QFETCH(QString, next);
    m_leave = leave;
    SilentServer slow;
    QWebView view;
    replacingBridge(&view, page(QStringLiteral("/written")));
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    // One request that answers, and others still in flight when the page
    // goes inside the first answer.
    view.page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: '%1', callback: 'cb', timeout: 5000});"
                       "external.httpGet({url: '%2', callback: 'cb', timeout: 300});"
                       "external.httpGet({url: '%2', callback: 'cb', timeout: 300});")
            .arg(page(QStringLiteral("/echo")), slow.url()));
    QTRY_COMPARE(pageName(&view), next);
    // Past the others' time-outs: the new page heard nothing of them.
    QTest::qWait(500);
    QCOMPARE(pageName(&view), next);
    QCOMPARE(answers(&view), QStringList());
    // The new page is served as any other.
    view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.leave = function () {};"
                                                                "external.httpGet({url: '%1', callback: 'cb', timeout: 5000})")
                                                     .arg(page(QStringLiteral("/echo"))));
    QTRY_COMPARE(answers(&view), QStringList{QStringLiteral("cb")});
}

void TestReentrantAnswers::answerCallsTheBridgeAgain()
{
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    view.page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: echoUrl, callback: 'again', timeout: 5000})"));
    QTRY_COMPARE(answers(&view), (QStringList{QStringLiteral("again"), QStringLiteral("again")}));
    QTest::qWait(200);
    QCOMPARE(answers(&view).size(), 2);
}

void TestReentrantAnswers::answerNavigatesThePane()
{
    // The pane loads what the page asks for while the bridge is still
    // inside the answer.
    m_leave = QStringLiteral("external.reload('%1');").arg(page(QStringLiteral("/two")));
    QWidget parent;
    auto *pane = new VxFeedback(nullptr, &parent);
    pane->setUrl(page(QStringLiteral("/one")));
    QTRY_COMPARE(pageName(pane->mainWebView()), QStringLiteral("one"));
    pane->mainWebView()->page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: echoUrl, callback: 'cb', timeout: 5000});"
                       "external.httpGet({url: echoUrl, callback: 'cb', timeout: 5000});"));
    QTRY_COMPARE(pageName(pane->mainWebView()), QStringLiteral("two"));
    QCOMPARE(pane->currentUrl(), page(QStringLiteral("/two")));
    QTest::qWait(200);
    QCOMPARE(answers(pane->mainWebView()), QStringList());
    delete pane;
}

void TestReentrantAnswers::signInAnswersReplaceThePage()
{
    // The waiting function replaces the page: the state that follows it is
    // not for the new page.
    m_leave = QStringLiteral("external.reload();");
    QWebView view;
    replacingBridge(&view, page(QStringLiteral("/written")));
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.popLoginDialog('signedIn')"));
    VxApplication::instance()->accountService()->signIn(QStringLiteral("someone"));
    QTRY_COMPARE(pageName(&view), QStringLiteral("written"));
    QTest::qWait(100);
    QCOMPARE(answers(&view), QStringList());

    // userStateChanged itself replacing the page.
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    VxApplication::instance()->accountService()->logout();
    QTRY_COMPARE(pageName(&view), QStringLiteral("written"));
    QCOMPARE(answers(&view), QStringList());
}

void TestReentrantAnswers::announcementReplacesThePage()
{
    m_leave = QStringLiteral("external.reload();");
    QTemporaryDir dir;
    QStringList paths;
    for (const char *name : {"first.txt", "second.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
        paths << file.fileName();
    }
    QWebView view;
    VxFeedbackJsApi *bridge = replacingBridge(&view, page(QStringLiteral("/written")));
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    VxFileChooser::setChooser([paths](QWidget *, const QString &, const QString &, const QString &) { return paths; });
    bridge->selectFile(QStringLiteral("announced"));
    QCoreApplication::processEvents(); // the answer comes once the call has returned
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    // The first announcement replaced the page; the second file is nobody's.
    QCOMPARE(pageName(&view), QStringLiteral("written"));
    QCOMPARE(answers(&view), QStringList());
}

void TestReentrantAnswers::answerEndsTheBridge()
{
    // The page's answer makes the host drop the bridge there and then (its
    // pane going), with more of its requests still in flight.
    m_leave = QStringLiteral("external.reload();");
    SilentServer slow;
    QWebView view;
    QPointer<VxFeedbackJsApi> bridge = new VxFeedbackJsApi(&view, &view, nullptr);
    connect(bridge.data(), &VxFeedbackJsApi::reloadView, this, [&bridge] { delete bridge.data(); });
    QVERIFY(load(&view, page(QStringLiteral("/one"))));
    view.page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: '%1', callback: 'cb', timeout: 5000});"
                       "external.httpGet({url: '%2', callback: 'cb', timeout: 200});")
            .arg(page(QStringLiteral("/echo")), slow.url()));
    QTRY_VERIFY(!bridge);
    // The page heard its one answer, and nothing after the bridge went.
    QTest::qWait(400);
    QCOMPARE(answers(&view), QStringList{QStringLiteral("cb")});
}

TELLBOX_TEST_MAIN(TestReentrantAnswers)

#include "tst_reentrantanswers.moc"
