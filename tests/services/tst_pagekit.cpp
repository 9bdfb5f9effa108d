// The page authors' promise layer (docs/pagekit/tellbox.js) in the panes'
// own engine, over the real script bridge, against the demo feedback
// service: the example page written against its types runs unchanged, the
// promises settle as the bridge answers, and no page function is left
// behind.

#include "testmain.h"

#include "demopageview.h"

#include "silentserver.h"

#include "pageservices/vxfilechooser.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <feedbackdemoservice.h>

#include <vcore/vaccountservice.h>
#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

struct PageView : DemoPageView
{
    using DemoPageView::DemoPageView;
    // Counts the window properties whose names start with "__tellbox". Zero means that each call
    // has cleaned up after itself; a promise still waiting for its callback keeps its function and
    // is counted.
    int leftoverFunctions()
    {
        return eval(QStringLiteral("Object.keys(window).filter(function (k) { return k.indexOf('__tellbox') === 0; }).length"))
            .toInt();
    }
};

// The account service belongs to the application and not to a page, so a sign-in outlasts the page
// that asked for it until something logs out.
VAccountService *accounts()
{
    return VxApplication::instance()->accountService();
}

// Returns the first visible top-level dialog, or null if there is none. Hidden ones are passed
// over because a dialog that was closed may still exist for a while.
QDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

} // namespace

class TestPageKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void examplePageRuns_data();
    void examplePageRuns();
    void exampleFollowsTheTheme_data();
    void exampleFollowsTheTheme();
    void exampleSignsIn_data();
    void exampleSignsIn();
    void examplePicksFiles();
    void requestsSettle_data();
    void requestsSettle();
    void userStateListeners();
    void withoutTheBridge();

private:
    // Put together on each call, since the base URL is settled only once initTestCase() has
    // started the service.
    QString exampleUrl() const
    {
        return m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html");
    }
    FeedbackDemoService m_service;
};

void TestPageKit::initTestCase()
{
    QVERIFY(m_service.listen(0));
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               m_service.baseUrl().toString());
}

// Runs after each data row, also after one that failed halfway, so it undoes whatever a test may
// have left: the chooser, the theme, open dialogs and the signed-in account.
void TestPageKit::cleanup()
{
    // An empty chooser takes the place of the test's own function, which would otherwise go on
    // answering for later tests with a path in a directory that is gone.
    VxFileChooser::setChooser(VxFileChooser::Chooser());
    VApplication::instance()->changeTheme(VAppTheme::Light);
    // Rejecting a QDialog hides it, so openDialog() does not find it the next time round and the
    // loop ends when none is visible.
    while (QDialog *dialog = openDialog())
        dialog->reject();
    accounts()->logout();
}

// "clicks" is how often the button is pressed before the result is read, and "waiting" is how many
// page functions may remain afterwards. For a finished request that is 0; for the grab row it is
// 1, as two clicks settle one promise and leave the other open.
void TestPageKit::examplePageRuns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("waiting");

    QTest::newRow("GET") << "get" << "ok" << "GET /echo example" << 1 << 0;
    // Sorted by name; the page encoded its own value.
    QTest::newRow("POST") << "post" << "ok" << "a=x%20%26%20y&b=2" << 1 << 0;
    QTest::newRow("refused at once") << "refused" << "error" << "failed: INVALID_PARAM_VALUE" << 1 << 0;
    // No grab command in this view: nothing is announced, so the first grab
    // settles with null when the second begins, which still waits.
    QTest::newRow("no screen grab here") << "grab" << "ok" << "no picture" << 2 << 1;
}

void TestPageKit::examplePageRuns()
{
    QFETCH(QString, button);
    QFETCH(QString, state);
    QFETCH(QString, result);
    QFETCH(int, clicks);
    QFETCH(int, waiting);

    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    // Checked before the first click, so that an error from loading the page is not blamed on the
    // button.
    QVERIFY2((*page.messages).isEmpty(), qPrintable(page.errors()));
    // The clicks follow one another without waiting for a result, which the grab row needs: its
    // first promise settles only when the second click arrives.
    for (int i = 0; i < clicks; ++i)
        page.click(button);
    // Both conditions are needed. A page where nothing has happened yet is not "busy" either, so
    // the state alone would let the wait end at once; the starting text shows whether an answer
    // was ever written.
    QTRY_VERIFY(page.eval(QStringLiteral("document.getElementById('result').getAttribute('data-state')"))
                        .toString()
                    != QLatin1String("busy")
                && page.text(QStringLiteral("result")) != QLatin1String("No answer yet."));
    QCOMPARE(page.text(QStringLiteral("result")), result);
    QCOMPARE(page.eval(QStringLiteral("document.getElementById('result').getAttribute('data-state')")).toString(), state);
    // Read after the result has appeared, because until then a request in progress still has its
    // function on the window.
    QCOMPARE(page.leftoverFunctions(), waiting);
    QVERIFY2((*page.messages).isEmpty(), qPrintable(page.errors()));
}

void TestPageKit::exampleFollowsTheTheme_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("bodyClass");
    QTest::addColumn<QString>("shown");

    QTest::newRow("light") << int(VAppTheme::Light) << "light" << "2016white, light";
    QTest::newRow("dark") << int(VAppTheme::Dark) << "dark" << "2016black, dark";
}

void TestPageKit::exampleFollowsTheTheme()
{
    QFETCH(int, preset);
    QFETCH(QString, bodyClass);
    QFETCH(QString, shown);

    // Set before the page is loaded, so what is compared below is what the page makes of the theme
    // while it starts.
    VApplication::instance()->changeTheme(preset);
    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    QCOMPARE(page.eval(QStringLiteral("document.body.className")).toString(), bodyClass);
    QCOMPARE(page.text(QStringLiteral("theme")), shown);
    // The script layer's own verdict must agree with the class that the page gave its body.
    QCOMPARE(page.eval(QStringLiteral("tellbox.isDarkTheme()")).toBool(), preset == VAppTheme::Dark);
}

void TestPageKit::exampleSignsIn_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("signed in") << true;
    QTest::newRow("cancelled") << false;
}

void TestPageKit::exampleSignsIn()
{
    QFETCH(bool, accept);

    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    QCOMPARE(page.text(QStringLiteral("account")), QStringLiteral("not signed in"));
    page.click(QStringLiteral("sign-in"));
    // The dialog need not be open when the click returns, so the test waits for it before acting.
    QTRY_VERIFY(openDialog());
    if (accept) {
        // Signs in through the account service and not through the dialog's fields. The page's
        // promise has to settle from the change of the account.
        accounts()->signIn(QStringLiteral("example"));
        QTRY_COMPARE(page.text(QStringLiteral("result")), QStringLiteral("sign-in done"));
        // The listener of the page heard the change too.
        QCOMPARE(page.text(QStringLiteral("account")), QStringLiteral("signed in"));
    } else {
        // Safe to dereference because the wait above ended only when a dialog was found. Rejecting
        // it stands for the user's cancelling.
        openDialog()->reject();
        QTRY_COMPARE(page.text(QStringLiteral("result")), QStringLiteral("sign-in cancelled"));
        QCOMPARE(page.text(QStringLiteral("account")), QStringLiteral("not signed in"));
    }
    // Holds for both rows: a cancelled sign-in has to remove its callback just as a successful one
    // does.
    QCOMPARE(page.leftoverFunctions(), 0);
    QVERIFY2((*page.messages).isEmpty(), qPrintable(page.errors()));
}

// The files come through the announcement callback; a file too large for
// an upload settles false without a request.
void TestPageKit::examplePicksFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.bin"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 10485760 is 10 * 1024 * 1024 bytes. A file of exactly this size is already expected to be
    // refused, as the result below says uploadable false. Resizing sets the length without the
    // test having to write the content.
    QVERIFY(file.resize(10485760));
    file.close();
    // Takes the place of the file dialog and returns the same path each time, whatever it is
    // asked. The path is captured by value, so the function does not depend on the local variable.
    VxFileChooser::setChooser([big](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{big};
    });

    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    page.eval(QStringLiteral("tellbox.selectFile().then(function (files) { window.picked = files; })"));
    QTRY_VERIFY(page.eval(QStringLiteral("!!window.picked")).toBool());
    // Compares the whole JSON text, so the order of the properties counts too. A file that is too
    // large is still reported with its name and size, but its url is the word "illegalFile".
    QCOMPARE(page.eval(QStringLiteral("JSON.stringify(window.picked)")).toString(),
             QStringLiteral("[{\"name\":\"big.bin\",\"size\":10485760,\"url\":\"illegalFile\",\"uploadable\":false}]"));

    // The same chooser now serves the page's own button, which has to read "uploadable" and say so
    // instead of sending the file.
    page.click(QStringLiteral("pick"));
    QTRY_COMPARE(page.text(QStringLiteral("result")), QStringLiteral("big.bin not uploaded"));

    // Cancelled: nothing is announced; the selection that waited ends empty
    // when the next begins.
    VxFileChooser::setChooser([](QWidget *, const QString &, const QString &, const QString &) { return QStringList(); });
    page.eval(QStringLiteral("window.first = null; tellbox.selectFile().then(function (f) { window.first = f.length; });"
                             "tellbox.selectFile();"));
    QTRY_COMPARE(page.eval(QStringLiteral("window.first")).toInt(), 0);
    QCOMPARE(page.eval(QStringLiteral("window.first === 0")).toBool(), true);
    QVERIFY2((*page.messages).isEmpty(), qPrintable(page.errors()));
}

// Each "call" is an expression that yields a promise; the test attaches its handlers to the end of
// it. BASE and SILENT are defined on the page by the test.
void TestPageKit::requestsSettle_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("success") << "tellbox.httpGet({ url: BASE + '/echo?x=1' })"
                             << "resolved SUCCESS";
    QTest::newRow("headers, POST") << "tellbox.httpPost({ url: BASE + '/echo', data: { z: 1 } }, { 'X-A': 'b' })"
                                   << "resolved SUCCESS";
    QTest::newRow("HTTP error status") << "tellbox.httpGet({ url: BASE + '/no-such-page', timeout: 5000 })"
                                       << "rejected NETWORK_ERROR";
    // Port 1 on the local machine is expected to have no listener, so the connection fails without
    // leaving the machine.
    QTest::newRow("closed port") << "tellbox.httpGet({ url: 'http://127.0.0.1:1/', timeout: 5000 })"
                                 << "rejected NETWORK_ERROR";
    // The silent server is there so that only the 50 ms limit can end the wait.
    QTest::newRow("time-out") << "tellbox.httpGet({ url: SILENT, timeout: 50 })"
                              << "rejected NETWORK_TIMEOUT";
    // Zero does not mean "no limit": it is rejected as an invalid value.
    QTest::newRow("time-out of zero") << "tellbox.httpGet({ url: BASE + '/echo', timeout: 0 })"
                                      << "rejected INVALID_PARAM_VALUE";
    QTest::newRow("not http") << "tellbox.httpPost({ url: 'qrc:/tellbox/loading.html' })"
                              << "rejected INVALID_PARAM_VALUE";
    // One forbidden header rejects the entire request; it is not sent with the header left out.
    QTest::newRow("Host header") << "tellbox.httpGet({ url: BASE + '/echo' }, { Host: 'example.org' })"
                                 << "rejected INVALID_PARAM_VALUE";
}

void TestPageKit::requestsSettle()
{
    QFETCH(QString, call);
    QFETCH(QString, outcome);

    SilentServer silent;
    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    page.eval(QStringLiteral("var BASE = '%1', SILENT = '%2'; window.outcome = '';")
                  .arg(m_service.baseUrl().toString(), silent.url()));
    // Both handlers go into one then(), so the outcome gets a text whether the promise resolves or
    // rejects, and the wait below ends either way.
    page.eval(call + QStringLiteral(".then(function (a) { window.outcome = 'resolved ' + a.error_code; },"
                                    " function (e) { window.outcome = 'rejected ' + e.code; })"));
    QTRY_VERIFY(!page.eval(QStringLiteral("window.outcome")).toString().isEmpty());
    QCOMPARE(page.eval(QStringLiteral("window.outcome")).toString(), outcome);
    // Rejected calls are held to this as well, including those turned down before any request was
    // made.
    QCOMPARE(page.leftoverFunctions(), 0);
}

// The host calls userStateChanged on changes only; every listener hears
// each one until it stops.
void TestPageKit::userStateListeners()
{
    PageView page(true);
    QVERIFY(page.load(QUrl(exampleUrl())));
    // Notes the state and whether an id came with it, not the id itself. A sign-in thus reads
    // "true:true", and the function returned by the registration is kept to end it later.
    page.eval(QStringLiteral("window.heard = []; window.stop = tellbox.onUserStateChanged(function (s, id) {"
                             " window.heard.push(s + ':' + (id !== '')); });"));
    // Registering alone must not call the listener, even though a state is already known.
    QCOMPARE(page.eval(QStringLiteral("window.heard.length")).toInt(), 0);
    accounts()->signIn(QStringLiteral("listener"));
    // Read without waiting, so the listener must have been called by the time signIn() returns.
    QCOMPARE(page.eval(QStringLiteral("window.heard.join()")).toString(), QStringLiteral("true:true"));
    QCOMPARE(page.eval(QStringLiteral("tellbox.isSignedIn()")).toBool(), true);
    page.eval(QStringLiteral("window.stop()"));
    accounts()->logout();
    // The list has not grown although the account did change, as the next check shows; the
    // listener was really removed.
    QCOMPARE(page.eval(QStringLiteral("window.heard.join()")).toString(), QStringLiteral("true:true"));
    QCOMPARE(page.eval(QStringLiteral("tellbox.isSignedIn()")).toBool(), false);
}

void TestPageKit::withoutTheBridge()
{
    PageView page(false);
    QVERIFY(page.load(QUrl(exampleUrl())));
    QVERIFY2((*page.messages).isEmpty(), qPrintable(page.errors()));
    // Without a bridge the questions that return at once still give a plain false instead of
    // throwing, while requests reject with NO_BRIDGE.
    QCOMPARE(page.eval(QStringLiteral("tellbox.available()")).toBool(), false);
    QCOMPARE(page.eval(QStringLiteral("tellbox.isDarkTheme()")).toBool(), false);
    page.click(QStringLiteral("get"));
    QTRY_COMPARE(page.text(QStringLiteral("result")), QStringLiteral("failed: NO_BRIDGE"));
    page.click(QStringLiteral("pick"));
    QTRY_COMPARE(page.text(QStringLiteral("result")), QStringLiteral("failed: NO_BRIDGE"));
}

TELLBOX_TEST_MAIN(TestPageKit)
#include "tst_pagekit.moc"
