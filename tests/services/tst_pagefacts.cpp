// What the page authors' reference (docs/bridge.md) says a page can rely
// on, held against the panes' engine and the real bridge with the demo
// feedback service: the script the engine runs, the theme names, how
// request values and bodies travel, and what a time-out means.

#include "testmain.h"

#include "silentserver.h"

#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <feedbackdemoservice.h>

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>

#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

// The view is declared before the bridge because members are built in declaration order and the
// bridge's initializer hands the view's address to its constructor. Swapping the two would pass it
// an object that does not exist yet.
struct PageView
{
    QWebView view;
    VxFeedbackJsApi *bridge = new VxFeedbackJsApi(&view, &view, nullptr);

    // Returns true only if loadFinished arrives within eventWaitMs and its bool argument is true.
    // A page that finishes with a failure therefore counts as not loaded, just as one that never
    // finishes.
    bool load(const QUrl &url)
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(url);
        return finished.wait(eventWaitMs) && finished.first().at(0).toBool();
    }
    // Runs the script in the main frame and waits for its value. A script that throws or does not
    // parse gives no useful value, so tests that care about errors catch them inside the script
    // and return a text.
    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }
};

} // namespace

class TestPageFacts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void engineRuns_data();
    void engineRuns();
    void themeNames_data();
    void themeNames();
    void requestValues_data();
    void requestValues();
    void bodyIsUtf8_data();
    void bodyIsUtf8();
    void timeOutStopsOnlyTheWaiting();
    void objectArguments_data();
    void objectArguments();

private:
    // The page's answer to a request it makes through the bridge, as
    // "CODE|DATA".
    QString answerTo(PageView &page, const QString &call);
    FeedbackDemoService m_service;
};

void TestPageFacts::initTestCase()
{
    // baseUrl() is read after listen() has succeeded. By socket convention port 0 leaves the
    // choice of port to the system, so the address to store in the settings is not known earlier.
    QVERIFY(m_service.listen(0));
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               m_service.baseUrl().toString());
}

// Qt Test calls this after each data row, not just after each test function, so a row that
// switched to the dark theme cannot colour the next one.
void TestPageFacts::cleanup()
{
    VApplication::instance()->changeTheme(VAppTheme::Light);
}

// Expects a loaded page, since it puts its variables on that page's window. There are three kinds
// of result: "returned CODE" when the call answers at once, "no answer" when the wait runs out,
// otherwise the text "CODE|DATA" that the callback stored.
QString TestPageFacts::answerTo(PageView &page, const QString &call)
{
    // The answer is emptied before the call so that an earlier one cannot be taken for the new
    // one. The callback has to be a window property because requests name it by text, as in
    // callback: 'onAnswer'. BASE is there for the calls in the data tables.
    page.eval(QStringLiteral("window.answer = ''; window.onAnswer = function (a) {"
                             " window.answer = a.error_code + '|' + a.params.data; };"
                             "var BASE = '%1';").arg(m_service.baseUrl().toString()));
    // An empty map means that the request was taken and the callback will bring the answer. A map
    // with content is an answer in itself, so waiting for the callback is skipped.
    const QVariantMap returned = page.eval(call).toMap();
    if (!returned.isEmpty())
        return QStringLiteral("returned ") + returned.value(QStringLiteral("error_code")).toString();
    // Empty text works as the sign for "not yet" because the callback puts a "|" into each answer.
    // Even a code without data, such as "NETWORK_TIMEOUT|", is not empty.
    if (!QTest::qWaitFor([&page] { return !page.eval(QStringLiteral("window.answer")).toString().isEmpty(); }, eventWaitMs))
        return QStringLiteral("no answer");
    return page.eval(QStringLiteral("window.answer")).toString();
}

void TestPageFacts::engineRuns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariant>("result");

    QTest::newRow("arrow functions, let, const") << "(() => { let a = 1; const b = 2; return a + b; })()"
                                                 << QVariant(3);
    QTest::newRow("template strings") << "(() => { const n = 4; return `n=${n}`; })()" << QVariant("n=4");
    QTest::newRow("classes") << "(() => { class A { f() { return 5; } } return new A().f(); })()" << QVariant(5);
    // The set adds 1 + 2 = 3 and the map gives 2 for key 1, hence 5.
    QTest::newRow("for of, Map, Set") << "(() => { let s = 0; for (const v of new Set([1, 2])) s += v; return s + new Map([[1, 2]]).get(1); })()"
                                      << QVariant(5);
    QTest::newRow("Promise") << "typeof Promise.resolve(1).then" << QVariant("function");
    // typeof yields "undefined" for a property that is not there instead of throwing, so the row
    // has a plain value to compare.
    QTest::newRow("no fetch") << "typeof window.fetch" << QVariant("undefined");
    // A later edition: a syntax error, so the script yields nothing.
    QTest::newRow("no async functions") << "(function () { try { eval('(async function () {})'); return 'runs'; }"
                                           " catch (e) { return e.name; } })()"
                                        << QVariant("SyntaxError");
}

void TestPageFacts::engineRuns()
{
    QFETCH(QString, script);
    QFETCH(QVariant, result);

    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    const QVariant got = page.eval(script);
    // Compared as text because a script number may arrive as a double while the table holds an
    // int; both 3.0 and 3 read "3".
    QCOMPARE(got.toString(), result.toString());
}

void TestPageFacts::themeNames_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << int(VAppTheme::Light) << "2016white";
    QTest::newRow("dark") << int(VAppTheme::Dark) << "2016black";
}

void TestPageFacts::themeNames()
{
    QFETCH(int, preset);
    QFETCH(QString, name);

    // The theme is set before the page is made, so the page sees the preset from its first script
    // on.
    VApplication::instance()->changeTheme(preset);
    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    QCOMPARE(page.eval(QStringLiteral("external.getThemeName()")).toString(), name);
    // The reference's test for dark: the name ends in "black".
    QCOMPARE(page.eval(QStringLiteral("/black$/.test(external.getThemeName())")).toBool(), preset == VAppTheme::Dark);
}

// "field" is a path into the echoed request, with dots between its parts. "echoed" is the exact
// text expected there, or "absent: " followed by header names that must be missing.
void TestPageFacts::requestValues_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("echoed");

    // The order is by character code, where capitals precede small letters, so C comes before a
    // and b. The space in 'x y' stays a space.
    QTest::newRow("fields sorted by name, not encoded")
        << "external.httpPost({ url: BASE + '/echo', callback: 'onAnswer', timeout: 5000,"
           " data: { b: 2, a: 'x y', C: true } })"
        << "body" << "C=true&a=x y&b=2";
    QTest::newRow("nested and null fields as empty text")
        << "external.httpPost({ url: BASE + '/echo', callback: 'onAnswer', timeout: 5000,"
           " data: { a: { b: 1 }, c: null, d: [1, 2], e: 'kept' } })"
        << "body" << "a=&c=&d=&e=kept";
    // Empty text for a header sends no header of that name.
    QTest::newRow("a nested or null header value: no header")
        << "external.httpGet({ url: BASE + '/echo', callback: 'onAnswer', timeout: 5000 },"
           " { 'X-Nested': { a: 1 }, 'X-Null': null })"
        << "headers" << "absent: x-nested, x-null";
    // The %20 must come back as %20, neither decoded to a space nor encoded again to %2520.
    QTest::newRow("the page's query as given")
        << "external.httpGet({ url: BASE + '/echo?q=a%20b', callback: 'onAnswer', timeout: 5000 })"
        << "target" << "/echo?q=a%20b";
}

void TestPageFacts::requestValues()
{
    QFETCH(QString, call);
    QFETCH(QString, field);
    QFETCH(QString, echoed);

    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    const QString answer = answerTo(page, call);
    QVERIFY2(answer.startsWith(QStringLiteral("SUCCESS|")), qPrintable(answer));
    // "SUCCESS|" has eight characters, so slice(8) leaves the JSON text of the echo.
    page.eval(QStringLiteral("window.echo = JSON.parse(window.answer.slice(8));"));
    if (echoed.startsWith(QLatin1String("absent: "))) {
        // "absent: " is eight characters long as well. "absent: x-nested, x-null" gives the names
        // x-nested and x-null, written in small letters because the in operator distinguishes
        // case.
        for (const QString &name : echoed.mid(8).split(QStringLiteral(", ")))
            QVERIFY2(page.eval(QStringLiteral("'%1' in window.echo.headers").arg(name)).toBool() == false,
                     qPrintable(answer));
        return;
    }
    const QStringList path = field.split(QLatin1Char('.'));
    // Builds the script expression step by step: "body" becomes window.echo['body'].
    QString read = QStringLiteral("window.echo");
    for (const QString &part : path)
        read += QStringLiteral("['%1']").arg(part);
    // A missing field would read as empty text in the comparison below; asking for its type first
    // tells it apart from a field that is really empty.
    QVERIFY2(page.eval(QStringLiteral("typeof ") + read).toString() == QLatin1String("string"), qPrintable(answer));
    QCOMPARE(page.eval(read).toString(), echoed);
}

void TestPageFacts::bodyIsUtf8_data()
{
    QTest::addColumn<QString>("charset");
    QTest::newRow("utf-8") << "utf-8";
    QTest::newRow("named latin-1") << "iso-8859-1";
    QTest::newRow("named gbk") << "gbk";
    QTest::newRow("named utf-16") << "utf-16";
}

// The rows differ only in the charset named in the query and share one expected text. Its last
// character does not exist in Latin-1, so a body decoded as that could not pass.
void TestPageFacts::bodyIsUtf8()
{
    QFETCH(QString, charset);

    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    QCOMPARE(answerTo(page, QStringLiteral("external.httpGet({ url: BASE + '/charset?name=%1', callback: 'onAnswer',"
                                           " timeout: 5000 })").arg(charset)),
             QStringLiteral("SUCCESS|caf\u00e9 \u4e2d"));
}

// A time-out ends the page's wait; the request had reached the server
// all the same, so what a page resends must be safe to repeat.
void TestPageFacts::timeOutStopsOnlyTheWaiting()
{
    // Declared before the page, so it is destroyed after it and is still there for as long as the
    // page lives.
    SilentServer server;
    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    QCOMPARE(answerTo(page, QStringLiteral("external.httpPost({ url: '%1', callback: 'onAnswer', timeout: 200,"
                                           " data: { order: 1 } })").arg(server.url())),
             QStringLiteral("NETWORK_TIMEOUT|"));
    // Exactly one connection: the request did go out, and it was not tried a second time.
    QCOMPARE(server.accepted, 1);
}

void TestPageFacts::objectArguments_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("outcome");

    const QString request = QStringLiteral("{ url: BASE + '/echo', callback: 'onAnswer', timeout: 5000 }");
    QTest::newRow("a number for the request") << "external.httpGet(5)" << "throws Error";
    QTest::newRow("a string for the request") << "external.httpGet('x')" << "throws Error";
    QTest::newRow("null for the request") << "external.httpGet(null)" << "throws Error";
    // The header map alone is forgiving: the request goes without headers.
    QTest::newRow("a number for the headers") << "external.httpGet(" + request + ", 5)" << "{}";
    QTest::newRow("null for the headers") << "external.httpGet(" + request + ", null)" << "{}";
}

// What the engine makes of a value that is not an object where the bridge
// takes a map.
void TestPageFacts::objectArguments()
{
    QFETCH(QString, call);
    QFETCH(QString, outcome);

    PageView page;
    QVERIFY(page.load(QUrl(m_service.baseUrl().toString() + QStringLiteral("/pagekit/examples/example.html"))));
    // Only BASE is needed here. The test looks at what the call returns or throws at once and does
    // not wait for the callback, so onAnswer is left undefined.
    page.eval(QStringLiteral("var BASE = '%1';").arg(m_service.baseUrl().toString()));
    // Turns both outcomes into text: the returned object as JSON, where "{}" is the empty map of a
    // request that was taken, or "throws " and the error's name.
    const QString got = page.eval(QStringLiteral("(function () { try { return JSON.stringify(%1); }"
                                                 " catch (e) { return 'throws ' + e.name; } })()").arg(call)).toString();
    QCOMPARE(got, outcome);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
TELLBOX_TEST_MAIN(TestPageFacts)
#include "tst_pagefacts.moc"
