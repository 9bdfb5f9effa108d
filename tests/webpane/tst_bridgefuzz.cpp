// 100,000 calls from a page to every entry of the bridge, with random
// argument counts and values and callbacks that are not functions: the host
// stays up and every callback is answered at most once. The seed is printed;
// TELLBOX_FUZZ_SEED replays a run.

#include "testmain.h"

#include "bridgefuzz.h"
#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"
#include "platform/platformsettings.h"
#include "pageservices/vxfilechooser.h"
#include "platform/platformshell.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vaccountservice.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>
#include <QPointer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

// Script dialogs would wait for a person.
class QuietPage : public QWebPage
{
public:
    using QWebPage::QWebPage;
    // The three script dialogs share this counter, which is only reported at the end of the run.
    int dialogs = 0;
    // The accepted first load counts too, so the report subtracts one to get the number refused.
    int navigations = 0;

protected:
    void javaScriptAlert(QWebFrame *, const QString &) override { ++dialogs; }
    // The comma operator counts the call and then yields false, which the script sees as a
    // cancelled dialog.
    bool javaScriptConfirm(QWebFrame *, const QString &) override { return ++dialogs, false; }
    bool javaScriptPrompt(QWebFrame *, const QString &, const QString &, QString *) override { return ++dialogs, false; }
    void javaScriptConsoleMessage(const QString &, int, const QString &) override {}

    // The first load only: the page under test stays, whatever it asks for.
    bool acceptNavigationRequest(QWebFrame *, const QNetworkRequest &, NavigationType) override
    {
        // The first request raises the count to 1 and passes; the second makes it 2 and is
        // refused, like those after it. Without this a fuzzed call could replace the document and
        // lose the script's counts with it.
        return ++navigations == 1;
    }
};

} // namespace

class TestBridgeFuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void hundredThousandCalls();

private:
    DemoHttpServer m_server;
    // Raised by both the shell opener and the account service's opener, so it is the sum of the
    // two.
    int m_opened = 0;
    int m_picks = 0;
    QTemporaryFile m_file;
};

void TestBridgeFuzz::initTestCase()
{
    // Must come first: the port is needed for the base address that the settings below store.
    QVERIFY(m_server.listen());
    m_server.route(QStringLiteral("/echo"), [](const HttpRequest &request) {
        return HttpResponse::content(request.body, "text/plain");
    });
    // Makes this server the feedback service. The page under test takes its base address from the
    // same server, and so gets the bridge.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), m_server.baseUrl().toString());
    // Nothing leaves the test: links and sign-in pages are only counted.
    PlatformShell::setOpener([this](const QString &, const QString &) { return ++m_opened, true; });
    VxApplication::instance()->accountService()->setUrlOpener([this](const QUrl &) { return ++m_opened, true; });
    // The file dialog would wait for a person; every other pick is cancelled.
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX.txt"));
    QVERIFY(m_file.open());
    m_file.write("picked");
    // Pushes the text out of QFile's buffer, as whoever opens the file by name would otherwise
    // find it empty.
    m_file.flush();
    VxFileChooser::setChooser([this](QWidget *, const QString &, const QString &, const QString &) {
        // Picks 1, 3, 5 return the file and picks 2, 4, 6 return an empty list.
        return ++m_picks % 2 ? QStringList{m_file.fileName()} : QStringList();
    });
}

void TestBridgeFuzz::cleanupTestCase()
{
    // The installed functions capture this test object, so they are taken out while it still
    // exists.
    PlatformShell::setOpener(PlatformShell::Opener());
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    VxApplication::instance()->accountService()->setUrlOpener(nullptr);
}

void TestBridgeFuzz::hundredThousandCalls()
{
    bool fixed = false;
    // Without the variable the seed is the low 32 bits of the clock in milliseconds. A value that
    // is not a number gives seed 0.
    const quint32 seed = qEnvironmentVariableIsSet("TELLBOX_FUZZ_SEED")
        ? qEnvironmentVariable("TELLBOX_FUZZ_SEED").toUInt(&fixed)
        : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("bridge fuzz seed %u (replay with TELLBOX_FUZZ_SEED=%u)", seed, seed);

    QWebView view;
    auto *page = new QuietPage(&view);
    view.setPage(page);
    // The QPointer turns null if a call gets the bridge deleted, which is checked after the run.
    QPointer<VxFeedbackJsApi> bridge = new VxFeedbackJsApi(&view, &view, nullptr);
    // The address only serves as the base and origin of the given text; /client is not fetched.
    view.setHtml(QStringLiteral("<p>fuzz</p>"), QUrl(m_server.baseUrl().toString() + QStringLiteral("/client")));
    QWebFrame *frame = page->mainFrame();
    // If the bridge were absent, the calls would reach nothing and the run would prove nothing.
    QVERIFY(frame->evaluateJavaScript(QStringLiteral("typeof external.httpGet")).toString() == QLatin1String("function"));

    const QStringList urls = {m_server.baseUrl().toString() + QStringLiteral("/echo"),
                              QStringLiteral("http://127.0.0.1:1/"),
                              QStringLiteral("https://127.0.0.1:1/"),
                              QStringLiteral("file:///etc/passwd"),
                              QStringLiteral("qrc:/tellbox/Resources/404.html"),
                              QStringLiteral("javascript:window.__injected=1"),
                              QStringLiteral("data:,x"),
                              QStringLiteral("ftp://127.0.0.1/"),
                              QStringLiteral("http://"),
                              QString()};
    // TELLBOX_FUZZ_METHODS is a comma-separated list of names. SkipEmptyParts turns an unset
    // variable into an empty list instead of a list holding one empty name.
    const QVariant threw = frame->evaluateJavaScript(bridgeFuzzScript(seed, 100000, urls, qEnvironmentVariable("TELLBOX_FUZZ_METHODS").split(QLatin1Char(','), Qt::SkipEmptyParts)));
    // A run in which nothing threw yields 0, which is still a valid QVariant; an invalid one means
    // the script gave no result.
    QVERIFY2(threw.isValid(), "the fuzz script did not finish");
    qInfo("calls that threw: %d, dialogs: %d, links opened: %d, navigations refused: %d", threw.toInt(),
          page->dialogs, m_opened, page->navigations - 1);

    // Let the requests that were accepted finish or time out.
    QTest::qWait(1500);

    QVERIFY(bridge);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof external.getApplicationName")).toString(),
             QStringLiteral("function"));
    // The entry must still answer correctly after the calls, not merely exist.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("external.getApplicationName()")).toString(),
             QCoreApplication::applicationName());
    const QVariantMap counts = frame->evaluateJavaScript(QStringLiteral("window.__fuzzCounts")).toMap();
    // toMap() gives an empty map when the value is not an object, and the loop below would then
    // check nothing.
    QVERIFY(!counts.isEmpty());
    int answered = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // A count of 0 is allowed, since a call may be refused; 2 fails and names the callback and
        // the seed.
        QVERIFY2(it.value().toInt() <= 1, qPrintable(QStringLiteral("%1 answered %2 times (seed %3)")
                                                          .arg(it.key()).arg(it.value().toInt()).arg(seed)));
        answered += it.value().toInt();
    }
    qInfo("callbacks named: %d, answered: %d", int(counts.size()), answered);
    // A bridge that never answered would satisfy the limit above, so at least one answer is
    // required.
    QVERIFY(answered > 0);
}

TELLBOX_TEST_MAIN(TestBridgeFuzz)

#include "tst_bridgefuzz.moc"
