// The demo feedback page in a web view: its script runs without errors,
// with the pane's script bridge and without it, and what the bridge
// answers reaches the page's state line and log.

#include "testmain.h"

#include "demopageview.h"

#include "platform/platformsettings.h"
#include "resources/bundledata.h"
#include "webpane/vxdonateservices.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxwebpage.h"

#include <feedbackdemoservice.h>
#include <memberdemoservice.h>
#include <qandademoservice.h>

#include <vcore/vaccountservice.h>

#include <QResource>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

struct PageView : DemoPageView
{
    using DemoPageView::DemoPageView;
    QString log() { return text(QStringLiteral("log")); }
};

// One service for the whole application, so a sign-in would carry over into the next test if
// cleanup() did not log out.
VAccountService *accounts()
{
    return VxApplication::instance()->accountService();
}

} // namespace

// Apart from the one without a bridge, the tests first point the settings at the services below,
// because the page address and the right to the bridge both come from there. They then check the
// page's own elements, the messages its script produced and, in some tests, the signals of the
// bridge or a service.
class TestClientPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void runsWithoutTheBridge();
    void readsAndFollowsTheUserState();
    void requestsPrintTheirEnvelopes_data();
    void requestsPrintTheirEnvelopes();
    void bridgeFactsReachTheLog();
    void donateLinkOpensTheDonatePanel();
    void referenceLink_data();
    void referenceLink();
    void answersPageOpensPreviews();

private:
    void useDemoService();

    // The services listen from initTestCase() on and keep their ports for all tests. Only the
    // settings that lead to them change, written by a test and removed by cleanup().
    FeedbackDemoService m_service;
    QAndADemoService m_qanda;
    MemberDemoService m_member;
};

void TestClientPage::initTestCase()
{
    // The donate panel is opened from this bundle by its qrc address, so it has to be registered
    // before donateLinkOpensTheDonatePanel() clicks the link.
    QVERIFY(QResource::registerResource(BundleData::donateMoney()));
    QVERIFY(m_service.listen(0));
    QVERIFY(m_qanda.listen(0));
    QVERIFY(m_member.listen(0));
}

void TestClientPage::cleanup()
{
    // Removes the keys that any of the tests may write, whether or not this one did, so that the
    // next starts from the built-in addresses even after a failed check.
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("hostmember"));
    PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("hoststats"));
    accounts()->logout();
}

// The user's own feedback address wins over the built-in one, and pages
// from it get the bridge.
void TestClientPage::useDemoService()
{
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               m_service.baseUrl().toString());
    // Checks that the key took effect and that /client is appended to the base address, before a
    // page is loaded from it.
    QCOMPARE(VxServiceSettings::feedbackPageUrl(), m_service.baseUrl().toString() + QStringLiteral("/client"));
}

void TestClientPage::runsWithoutTheBridge()
{
    PageView page(false);
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/client"))));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
    QCOMPARE(page.eval(QStringLiteral("document.getElementById('banner').className")).toString(),
             QStringLiteral("banner shown"));
    QVERIFY(page.text(QStringLiteral("user-state")).startsWith(QStringLiteral("Not signed in")));

    page.click(QStringLiteral("btn-http-get"));
    page.click(QStringLiteral("btn-screen-grab"));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
    // Three entries are expected from the load and the two clicks together. The missing bridge is
    // reported in the page's log, while the script messages must stay empty.
    QCOMPARE(page.eval(QStringLiteral("document.querySelectorAll('#log .error').length")).toInt(), 3);
    QVERIFY(page.log().contains(QStringLiteral("screenGrab()NO_BRIDGE: window.external is not available")));
}

void TestClientPage::readsAndFollowsTheUserState()
{
    useDemoService();
    // Signed in before the page loads, so the first state line comes from what the page reads on
    // load and not from a change signal.
    accounts()->signIn(QStringLiteral("reader"));
    const QString session = accounts()->currentUser().sessionId();
    // The page shows the first four characters only. The id has to be clearly longer, or the
    // checks for a shown start and a hidden whole would contradict each other.
    QVERIFY(session.size() > 8);

    PageView page(true);
    QVERIFY(page.load(QUrl(VxServiceSettings::feedbackPageUrl())));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
    QCOMPARE(page.eval(QStringLiteral("document.getElementById('banner').className")).toString(),
             QStringLiteral("banner"));
    // Read on load, shown only in part.
    QString state = page.text(QStringLiteral("user-state"));
    QVERIFY2(state.startsWith(QStringLiteral("Signed in")), qPrintable(state));
    QVERIFY(state.contains(session.left(4)));
    QVERIFY(!state.contains(session));

    accounts()->logout();
    // Checked without a reload and without waiting: the sign-out has to reach the page's state
    // line before logout() returns.
    QVERIFY(page.text(QStringLiteral("user-state")).startsWith(QStringLiteral("Not signed in")));
    QVERIFY(page.log().contains(QStringLiteral("userStateChanged")));

    accounts()->signIn(QStringLiteral("writer"));
    const QString newSession = accounts()->currentUser().sessionId();
    state = page.text(QStringLiteral("user-state"));
    QVERIFY2(state.startsWith(QStringLiteral("Signed in")), qPrintable(state));
    QVERIFY(state.contains(newSession.left(4)));
    QVERIFY(!page.log().contains(newSession));

    // Asking for the id outright logs the call, but the full id must still stay out of the log.
    page.click(QStringLiteral("btn-session"));
    QVERIFY(!page.log().contains(newSession));
    QVERIFY(page.log().contains(QStringLiteral("userSessionId()")));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
}

void TestClientPage::requestsPrintTheirEnvelopes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("echoed");

    QTest::newRow("GET") << "btn-http-get" << "httpGet answer" << "\"from\": \"feedback-page\"";
    QTest::newRow("POST") << "btn-http-post" << "httpPost answer" << "\"method\": \"POST\"";
}

void TestClientPage::requestsPrintTheirEnvelopes()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, echoed);

    useDemoService();
    PageView page(true);
    QVERIFY(page.load(QUrl(VxServiceSettings::feedbackPageUrl())));
    page.click(button);
    // The answer comes over the network after the click has returned, so the log is polled.
    QTRY_VERIFY(page.log().contains(answer));
    // The newest entry is the answer, its envelope's data the echo parsed.
    const QString entry = page.eval(QStringLiteral("document.querySelector('#log li').textContent")).toString();
    QVERIFY2(entry.contains(answer), qPrintable(entry));
    QVERIFY2(entry.contains(QStringLiteral("\"error_code\": \"SUCCESS\"")), qPrintable(entry));
    QVERIFY2(entry.contains(echoed), qPrintable(entry));
    QCOMPARE(page.eval(QStringLiteral("document.querySelector('#log li').className")).toString(),
             QStringLiteral("entry ok"));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
}

void TestClientPage::bridgeFactsReachTheLog()
{
    useDemoService();
    PageView page(true);
    QVERIFY(page.load(QUrl(VxServiceSettings::feedbackPageUrl())));
    page.click(QStringLiteral("btn-all-facts"));
    const QString log = page.log();
    // The entry's text runs the call and its result together with no space, and the quotes show
    // that the result arrived as a string.
    QVERIFY2(log.contains(QStringLiteral("getApplicationName()\"%1\"").arg(QCoreApplication::applicationName())),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("supportDonateMoney()")));

    page.eval(QStringLiteral("document.getElementById('base64-text').value = 'Hello, \u4e16\u754c'"));
    page.click(QStringLiteral("btn-base64"));
    // The text is encoded as UTF-8 first: 7 bytes for the Latin part with its comma and space, 3
    // for each Chinese character, 13 in all. That makes five groups of four Base64 characters, the
    // last padded with two equals signs.
    QVERIFY(page.log().contains(QStringLiteral("\"SGVsbG8sIOS4lueVjA==\"")));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
}

// The panel's services are the test's own: the built-in ones are fixed
// ports that whatever listens there answers, or never does.
void TestClientPage::donateLinkOpensTheDonatePanel()
{
    useDemoService();
    const QString member = QStringLiteral("127.0.0.1:%1").arg(m_member.port());
    // This key takes the scheme along with host and port, while hoststats gets host and port
    // alone.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("hostmember"),
                               QString(QStringLiteral("http://") + member));
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("hoststats"), member);
    PageView page(true);
    QVERIFY(page.load(QUrl(VxServiceSettings::feedbackPageUrl())));
    // Both spies start after the feedback page has loaded, so what they catch comes from the
    // click.
    QSignalSpy finished(&page.view, &QWebView::loadFinished);
    QSignalSpy recorded(&m_member, &MemberDemoService::statisticsRecorded);
    page.click(QStringLiteral("link-donate"));
    QVERIFY(finished.wait(eventWaitMs));
    QVERIFY(finished.first().first().toBool());
    QCOMPARE(page.view.url(), QUrl(QStringLiteral("qrc:/donatemoney/give_pannel/index.html")));
    // The panel runs: its first usage record reaches its service.
    QVERIFY(recorded.wait(eventWaitMs));
    // The ampersands on both sides pin the whole parameter: a longer value such as p4=showing
    // would not match.
    QVERIFY2(recorded.first().first().toString().contains(QLatin1String("&p4=show&")), qPrintable(recorded.first().first().toString()));
}

void TestClientPage::referenceLink_data()
{
    QTest::addColumn<bool>("withBridge");
    QTest::newRow("in a pane: the desktop's browser") << true;
    QTest::newRow("in a browser: a plain link") << false;
}

// In a pane the reference opens outside, and the page stays; elsewhere the
// link leads to the reference the service serves.
void TestClientPage::referenceLink()
{
    QFETCH(bool, withBridge);
    useDemoService();
    PageView page(withBridge);
    QVERIFY(page.load(QUrl(VxServiceSettings::feedbackPageUrl())));
    QSignalSpy finished(&page.view, &QWebView::loadFinished);
    page.click(QStringLiteral("link-reference"));
    if (withBridge) {
        // No signal is expected here, so this waits out the full half second before the address is
        // checked.
        QVERIFY(!finished.wait(500));
        QCOMPARE(page.view.url().path(), QStringLiteral("/client"));
        QVERIFY2(page.log().contains(QStringLiteral("navigateOnNewWindow(\"%1/docs/bridge.md\")")
                                         .arg(m_service.baseUrl().toString())),
                 qPrintable(page.log()));
    } else {
        QVERIFY(finished.wait(eventWaitMs));
        QCOMPARE(page.view.url().path(), QStringLiteral("/docs/bridge.md"));
        // The heading marks are still in the text, so the service delivered the Markdown source as
        // it is.
        QVERIFY(page.eval(QStringLiteral("document.body.textContent")).toString().contains(
            QStringLiteral("## Which pages get the bridge")));
    }
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
}

void TestClientPage::answersPageOpensPreviews()
{
    // The Q&A page is not at the feedback address, so its host and port are listed as trusted to
    // give it the bridge.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"),
                               QStringLiteral("127.0.0.1:%1").arg(m_qanda.port()));
    PageView page(true);
    QSignalSpy previews(page.bridge, &VxFeedbackJsApi::previewUrl);
    QVERIFY(page.load(QUrl(m_qanda.baseUrl().toString() + QStringLiteral("/search/task_pane?appname=zefro&keyword=table"))));
    QCOMPARE(page.eval(QStringLiteral("document.querySelectorAll('.result-link').length")).toInt(), 4);

    // The second answer opens maximised.
    page.eval(QStringLiteral("document.querySelectorAll('.result-link')[1].click()"));
    // Read right after the click, so the page must call the bridge and the bridge emit its signal
    // before eval() returns.
    QCOMPARE(previews.count(), 1);
    QCOMPARE(previews.first().at(0).toString(), QStringLiteral("table, step by step"));
    // The title is encoded as a parameter value: the comma becomes %2C and each space %20.
    QCOMPARE(previews.first().at(1).toString(),
             m_qanda.baseUrl().toString() + QStringLiteral("/article?title=table%2C%20step%20by%20step"));
    QCOMPARE(previews.first().at(2).toString(), QStringLiteral("max"));
    // The click is the bridge's: the pane itself stays on the answers.
    QVERIFY(page.view.url().path() == QStringLiteral("/search/task_pane"));
    QVERIFY2((*page.messages).isEmpty(), qPrintable((*page.messages).join(QLatin1Char('\n'))));
}

TELLBOX_TEST_MAIN(TestClientPage)
#include "tst_clientpage.moc"
