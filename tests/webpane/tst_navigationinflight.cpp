// A page starts work through the bridge and then navigates away, reloads or
// goes: no answer of the old page ever runs in the next one, and its network
// work is aborted.

#include "testmain.h"

#include "silentserver.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vaccountservice.h>
#include <vcore/vxapplication.h>

#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>

namespace {

// Every page of the site defines the same callbacks and records what
// reaches them.
QString recordingPage(const QString &name)
{
    return QStringLiteral("<!DOCTYPE html><html><body><p>%1</p><script>"
                          "window.answers = [];"
                          "function cb(r) { answers.push('cb'); }"
                          "function signedIn(r) { answers.push('signedIn'); }"
                          "function userStateChanged(a, b) {}"
                          "</script></body></html>")
        .arg(name);
}

} // namespace

class TestNavigationInFlight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void requestThenLeave_data();
    void requestThenLeave();
    void signInThenLeave();

private:
    QString page(const QString &path) const { return m_site.baseUrl().toString() + path; }
    QStringList answers(QWebView &view) const
    {
        return view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("answers")).toStringList();
    }
    bool load(QWebView &view, const QString &url)
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(QUrl(url));
        return finished.wait(eventWaitMs) && finished.last().at(0).toBool();
    }

    DemoHttpServer m_site;
    std::unique_ptr<SilentServer> m_slow;
};

void TestNavigationInFlight::initTestCase()
{
    QVERIFY(m_site.listen());
    for (const char *path : {"/one", "/two"})
        m_site.route(QLatin1String(path), [path](const HttpRequest &) { return HttpResponse::html(recordingPage(QLatin1String(path))); });
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), m_site.baseUrl().toString());
}

void TestNavigationInFlight::init()
{
    m_slow = std::make_unique<SilentServer>();
}

void TestNavigationInFlight::cleanup()
{
    m_slow.reset();
    VxApplication::instance()->accountService()->logout();
}

void TestNavigationInFlight::requestThenLeave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("link to another page of the site") << "link";
    QTest::newRow("reload") << "reload";
    QTest::newRow("content replaced") << "sethtml";
}

void TestNavigationInFlight::requestThenLeave()
{
    QFETCH(QString, how);

    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    QVERIFY(load(view, page(QStringLiteral("/one"))));
    view.page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: '%1', callback: 'cb', timeout: 400})").arg(m_slow->url()));
    QTRY_COMPARE(m_slow->open(), 1);

    if (how == QLatin1String("link")) {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("location.href = '%1'").arg(page(QStringLiteral("/two"))));
        QVERIFY(finished.wait(eventWaitMs));
        QCOMPARE(view.url().path(), QStringLiteral("/two"));
    } else if (how == QLatin1String("reload")) {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.reload();
        QVERIFY(finished.wait(eventWaitMs));
    } else {
        view.setHtml(recordingPage(QStringLiteral("replaced")), QUrl(page(QStringLiteral("/three"))));
    }
    // The old page's request is gone from the wire at once.
    QTRY_COMPARE_WITH_TIMEOUT(m_slow->open(), 0, 1000);
    // Past its time-out: the new page never hears of it.
    QTest::qWait(700);
    QCOMPARE(answers(view), QStringList());

    // The new page's own requests still work and are answered.
    view.page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("external.httpGet({url: '%1', callback: 'cb', timeout: 200})").arg(m_slow->url()));
    QTRY_COMPARE(answers(view), QStringList{QStringLiteral("cb")});
}

void TestNavigationInFlight::signInThenLeave()
{
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    QVERIFY(load(view, page(QStringLiteral("/one"))));
    view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.popLoginDialog('signedIn')"));
    QVERIFY(load(view, page(QStringLiteral("/two"))));
    // The sign-in the first page waited for completes on the second.
    VxApplication::instance()->accountService()->signIn(QStringLiteral("someone"));
    QTest::qWait(100);
    QCOMPARE(answers(view), QStringList());

    // Asked for by this page, it is answered here.
    VxApplication::instance()->accountService()->logout();
    view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("external.popLoginDialog('signedIn')"));
    VxApplication::instance()->accountService()->signIn(QStringLiteral("someone"));
    QTRY_COMPARE(answers(view), QStringList{QStringLiteral("signedIn")});
}

TELLBOX_TEST_MAIN(TestNavigationInFlight)

#include "tst_navigationinflight.moc"
