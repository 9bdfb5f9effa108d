// The script bridge as a page meets it: its method table, the trust rule,
// the page answers and the simple methods.

#include "testmain.h"

#include "platform/platformsettings.h"
#include "platform/platformshell.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vrtproduct.h>

#include <QMetaMethod>
#include <QRegularExpression>
#include <QUuid>
#include <QResource>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>

namespace {

const char trustedBase[] = "http://127.0.0.1:9701/client";

// A plain view: the bridge's own rule of which pages get it, whatever the
// view shows.
struct Page
{
    QWebView view;
    VxFeedbackJsApi *bridge;

    Page()
        : bridge(new VxFeedbackJsApi(&view, &view, nullptr))
    {
    }

    void show(const QString &html, const QString &base = QLatin1String(trustedBase))
    {
        view.setHtml(html, QUrl(base));
    }

    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }
};

// The add-on's own view: its page knows which embedded page the add-on is
// showing, and shows nothing else of the bundles.
struct AddonPage
{
    VTransparentWebView view{nullptr};
    VxFeedbackJsApi *bridge;

    AddonPage()
        : bridge(new VxFeedbackJsApi(&view, &view, nullptr))
    {
    }

    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }
};

} // namespace

class TestVxFeedbackJsApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(BundleData::tellbox()));
        QVERIFY(QResource::registerResource(BundleData::donateMoney()));
    }

    void methodTable()
    {
        struct Entry
        {
            QMetaMethod::MethodType type;
            QMetaMethod::Access access;
            const char *signature;
        };
        const Entry expected[] = {
            {QMetaMethod::Signal, QMetaMethod::Public, "reloadView()"},
            {QMetaMethod::Signal, QMetaMethod::Public, "reloadUrl(QString)"},
            {QMetaMethod::Signal, QMetaMethod::Public, "previewUrl(QString,QString,QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "screenGrab(QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "selectFile(QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "uploadFile(QString,QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "navigateOnNewWindow(QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "reload()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "reload(QString)"},
            {QMetaMethod::Slot, QMetaMethod::Public, "donateMoney()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "getApplicationVersion()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "supportDonateMoney()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "userSessionId()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "userEncryptedSessionId()"},
            {QMetaMethod::Slot, QMetaMethod::Public, "getApplicationName()"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "populateJavaScriptWindowObject()"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "savePicture(bool)"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "getAuthFinished()"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "getUploadIDFinished()"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "uploadPartFinished()"},
            {QMetaMethod::Slot, QMetaMethod::Protected, "uploadFinished()"},
            {QMetaMethod::Slot, QMetaMethod::Private, "onHttpAccessDone(VxWebpageWidgetHttpAccess*)"},
            {QMetaMethod::Slot, QMetaMethod::Private, "initFinished()"},
            {QMetaMethod::Slot, QMetaMethod::Private, "userInfoChange(int)"},
            {QMetaMethod::Slot, QMetaMethod::Private, "logincancel()"},
            {QMetaMethod::Slot, QMetaMethod::Private, "disconnected()"},
            {QMetaMethod::Method, QMetaMethod::Public, "openLink(QString,bool)"},
            {QMetaMethod::Method, QMetaMethod::Public, "httpGet(QVariantMap)"},
            {QMetaMethod::Method, QMetaMethod::Public, "httpPost(QVariantMap)"},
            {QMetaMethod::Method, QMetaMethod::Public, "httpGet(QVariantMap,QVariantMap)"},
            {QMetaMethod::Method, QMetaMethod::Public, "httpPost(QVariantMap,QVariantMap)"},
            {QMetaMethod::Method, QMetaMethod::Public, "getNimboUserInfoCookie()"},
            {QMetaMethod::Method, QMetaMethod::Public, "getThemeName()"},
            {QMetaMethod::Method, QMetaMethod::Public, "popLoginDialog(QString)"},
            {QMetaMethod::Method, QMetaMethod::Public, "openUserPanel(bool)"},
            {QMetaMethod::Method, QMetaMethod::Public, "getDictNum()"},
            {QMetaMethod::Method, QMetaMethod::Public, "getUserGuid()"},
            {QMetaMethod::Method, QMetaMethod::Public, "getVersion()"},
            {QMetaMethod::Method, QMetaMethod::Public, "toBase64(QString)"},
            {QMetaMethod::Method, QMetaMethod::Public, "previewLink(QString,QString,QString)"},
        };
        const QMetaObject &meta = VxFeedbackJsApi::staticMetaObject;
        const int count = int(sizeof expected / sizeof expected[0]);
        QCOMPARE(meta.methodCount() - meta.methodOffset(), count);
        QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 0);
        QCOMPARE(meta.enumeratorCount() - meta.enumeratorOffset(), 0);
        for (int i = 0; i < count; ++i) {
            const QMetaMethod method = meta.method(meta.methodOffset() + i);
            QCOMPARE(method.methodSignature(), QByteArray(expected[i].signature));
            QCOMPARE(method.methodType(), expected[i].type);
            // moc reports every signal as public; scripts see them alike.
            if (expected[i].type != QMetaMethod::Signal)
                QCOMPARE(method.access(), expected[i].access);
        }
    }

    void scriptSeesTable()
    {
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        const char *callable[] = {"screenGrab", "selectFile", "uploadFile", "navigateOnNewWindow", "reload",
                                  "donateMoney", "getApplicationVersion", "supportDonateMoney", "userSessionId",
                                  "userEncryptedSessionId", "getApplicationName", "populateJavaScriptWindowObject",
                                  "savePicture", "getAuthFinished", "getUploadIDFinished", "uploadPartFinished",
                                  "uploadFinished", "openLink", "httpGet", "httpPost", "getNimboUserInfoCookie",
                                  "getThemeName", "popLoginDialog", "openUserPanel", "getDictNum", "getUserGuid",
                                  "getVersion", "toBase64", "previewLink", "reloadView", "reloadUrl", "previewUrl"};
        for (const char *name : callable)
            QVERIFY2(page.eval(QStringLiteral("typeof external.%1").arg(QLatin1String(name))).toString()
                         == QLatin1String("function"),
                     name);
        const char *hidden[] = {"onHttpAccessDone", "initFinished", "userInfoChange", "logincancel", "disconnected"};
        for (const char *name : hidden)
            QVERIFY2(page.eval(QStringLiteral("typeof external.%1").arg(QLatin1String(name))).toString()
                         == QLatin1String("undefined"),
                     name);
    }

    void overloadsAndSignalsFromScript()
    {
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        QSignalSpy view(page.bridge, &VxFeedbackJsApi::reloadView);
        QSignalSpy url(page.bridge, &VxFeedbackJsApi::reloadUrl);
        QSignalSpy preview(page.bridge, &VxFeedbackJsApi::previewUrl);
        page.eval(QStringLiteral("external.reload()"));
        QCOMPARE(view.count(), 1);
        QCOMPARE(url.count(), 0);
        page.eval(QStringLiteral("external.reload('http://127.0.0.1:9701/other')"));
        QCOMPARE(view.count(), 1);
        QCOMPARE(url.count(), 1);
        QCOMPARE(url.first().first().toString(), QStringLiteral("http://127.0.0.1:9701/other"));
        // A signal called from script emits; so does the method that wraps it.
        page.eval(QStringLiteral("external.reloadView()"));
        QCOMPARE(view.count(), 2);
        page.eval(QStringLiteral("external.previewLink('T', 'http://127.0.0.1:9701/a', 'max')"));
        QCOMPARE(preview.count(), 1);
        QCOMPARE(preview.first(), (QList<QVariant>{QStringLiteral("T"), QStringLiteral("http://127.0.0.1:9701/a"),
                                                   QStringLiteral("max")}));
    }

    void trustRule_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("present");
        QTest::newRow("feedback service") << trustedBase << true;
        QTest::newRow("feedback service, other path") << "http://127.0.0.1:9701/x/y?z=1" << true;
        QTest::newRow("q&a service") << "http://127.0.0.1:9702/search/task_pane" << true;
        // Embedded pages only where the add-on shows them (below).
        QTest::newRow("bundle by address") << "qrc:/tellbox/Resources/loading.html" << false;
        QTest::newRow("trusted host entry") << "https://help.example.org/page" << true;
        QTest::newRow("trusted host with port") << "http://docs.example.org:8080/" << true;
        QTest::newRow("other port") << "http://127.0.0.1:9799/client" << false;
        QTest::newRow("other scheme") << "https://127.0.0.1:9701/client" << false;
        QTest::newRow("prefix look-alike") << "http://127.0.0.1.evil.test:9701/client" << false;
        QTest::newRow("user info look-alike") << "http://127.0.0.1:9701@evil.test/client" << false;
        QTest::newRow("trusted host, wrong port") << "http://docs.example.org/" << false;
        // The host compared as written, without asking a resolver what a
        // trailing dot stands for.
        QTest::newRow("trusted host with a trailing dot") << "https://help.example.org./page" << false;
        QTest::newRow("stranger") << "http://evil.test/" << false;
        QTest::newRow("file") << "file:///etc/" << false;
        QTest::newRow("data") << "data:text/html,hi" << false;
        QTest::newRow("about blank") << "about:blank" << false;
    }

    void trustRule()
    {
        QFETCH(QString, base);
        QFETCH(bool, present);
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"),
                                   QStringLiteral(" help.example.org , docs.example.org:8080"));
        Page page;
        page.show(QStringLiteral("<p>hi</p>"), base);
        QCOMPARE(page.eval(QStringLiteral("typeof window.external.getApplicationName")).toString()
                     == QLatin1String("function"),
                 present);
        PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"));
    }

    void embeddedPagesOnlyWhereShown_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("shownByAddon");
        QTest::addColumn<bool>("present");
        QTest::newRow("donate page, ours") << "qrc:/donatemoney/give_pannel/index.html" << true << true;
        QTest::newRow("loading page, ours") << "qrc:/tellbox/Resources/loading.html" << true << true;
        QTest::newRow("donate page, a page's load") << "qrc:/donatemoney/give_pannel/index.html" << false << false;
        QTest::newRow("donate page with a query")
            << "qrc:/donatemoney/give_pannel/index.html?hostmember=evil.test&memberscheme=http" << true << false;
        QTest::newRow("donate page with a fragment") << "qrc:/donatemoney/give_pannel/index.html#x" << true << false;
        QTest::newRow("other bundle file") << "qrc:/tellbox/Resources/x.html" << true << false;
    }

    void embeddedPagesOnlyWhereShown()
    {
        QFETCH(QString, url);
        QFETCH(bool, shownByAddon);
        QFETCH(bool, present);
        AddonPage page;
        QSignalSpy finished(&page.view, &QWebView::loadFinished);
        if (shownByAddon) {
            VxPageTrust::showEmbeddedPage(&page.view, QUrl(url));
        } else {
            // Not the add-on's doing: the view does not even load it.
            page.view.load(QUrl(url));
            QCOMPARE(page.view.url(), QUrl());
            return;
        }
        if (present) {
            QVERIFY(finished.wait(eventWaitMs));
        } else {
            // Refused before it loads, or loaded without the bridge.
            QVERIFY(page.view.url() != QUrl(url) || finished.wait(eventWaitMs));
        }
        QCOMPARE(page.eval(QStringLiteral("typeof window.external.getApplicationName")).toString()
                     == QLatin1String("function"),
                 present);
    }

    void bridgeFollowsNavigation()
    {
        Page page;
        page.show(QStringLiteral("<p>one</p>"));
        QVERIFY(page.eval(QStringLiteral("!!window.external.toBase64")).toBool());
        page.show(QStringLiteral("<p>two</p>"), QStringLiteral("http://evil.test/"));
        QVERIFY(!page.eval(QStringLiteral("!!(window.external && window.external.toBase64)")).toBool());
        page.show(QStringLiteral("<p>three</p>"));
        QVERIFY(page.eval(QStringLiteral("!!window.external.toBase64")).toBool());
    }

    void answersStayOutOfUntrustedPages()
    {
        Page page;
        page.show(QStringLiteral("<script>var got = 0; function cb(){ got++; }</script>"), QStringLiteral("http://evil.test/"));
        page.bridge->callPageFunction(QStringLiteral("true"), QStringLiteral("cb"));
        QCOMPARE(page.eval(QStringLiteral("got")).toInt(), 0);
        page.show(QStringLiteral("<script>var got = 0; function cb(){ got++; }</script>"));
        page.bridge->callPageFunction(QStringLiteral("true"), QStringLiteral("cb"));
        QCOMPARE(page.eval(QStringLiteral("got")).toInt(), 1);
    }

    void survivesDeleteLaterFromPage()
    {
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        QPointer<VxFeedbackJsApi> guard(page.bridge);
        page.eval(QStringLiteral("external.deleteLater()"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(guard);
        QCOMPARE(page.eval(QStringLiteral("external.toBase64('a')")).toString(), QStringLiteral("YQ=="));
        page.show(QStringLiteral("<p>again</p>"));
        QCOMPARE(page.eval(QStringLiteral("external.getApplicationName()")).toString(),
                 QCoreApplication::applicationName());
    }

    void envelope_data()
    {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QVariantMap() << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":null}\n");
        QTest::newRow("only code") << QVariantMap{{QStringLiteral("error_code"), QStringLiteral("NETWORK_TIMEOUT")}}
                                   << QByteArray("{\"error_code\":\"NETWORK_TIMEOUT\",\"params\":null}\n");
        QTest::newRow("number as text") << QVariantMap{{QStringLiteral("n"), 5}, {QStringLiteral("b"), true}}
                                        << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"b\":\"true\",\"n\":\"5\"}}\n");
        QTest::newRow("nested map") << QVariantMap{{QStringLiteral("m"), QVariantMap{{QStringLiteral("x"), 1}}},
                                                   {QStringLiteral("l"), QVariantList{1, 2}}}
                                    << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"l\":\"\",\"m\":\"\"}}\n");
        QTest::newRow("escapes") << QVariantMap{{QStringLiteral("data"), QStringLiteral("{\"a\":1}\\ /\t\n\r\b\f")}}
                                 << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"data\":"
                                               "\"{\\\"a\\\":1}\\\\ /\\t\\n\\r\\b\\f\"}}\n");
        QTest::newRow("control characters")
            << QVariantMap{{QStringLiteral("c"), QString(QString(QChar(0x01)) + QChar(0x1F) + QStringLiteral("\\u001f"))}}
            << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"c\":\"\\u0001\\u001F\\\\u001f\"}}\n");
        // Line ends to the script engine, so the answer's call would not
        // parse; escaped, they are the same text to JSON.
        QTest::newRow("line and paragraph separators")
            << QVariantMap{{QStringLiteral("s"), QStringLiteral("a\u2028b\u2029c\u2027\u202A")}}
            << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"s\":\"a\\u2028b\\u2029c\xe2\x80\xa7\xe2\x80\xaa\"}}\n");
        QTest::newRow("non-ascii raw") << QVariantMap{{QStringLiteral("t"), QStringLiteral("中文 é")}}
                                       << QByteArray("{\"error_code\":\"SUCCESS\",\"params\":{\"t\":\"中文 é\"}}\n");
        QTest::newRow("key order by bytes")
            << QVariantMap{{QStringLiteral("b"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("error_code"), QStringLiteral("X")}}
            << QByteArray("{\"error_code\":\"X\",\"params\":{\"B\":\"2\",\"b\":\"1\"}}\n");
    }

    void envelope()
    {
        QFETCH(QVariantMap, result);
        QFETCH(QByteArray, json);
        QCOMPARE(VxFeedbackJsApi::envelopeJson(result).toUtf8(), json);
        QVERIFY(!result.contains(QStringLiteral("error_code")));
    }

    void envelopeReachesPageIntact()
    {
        Page page;
        page.show(QStringLiteral("<script>var got; var obj = { take: function(e){ got = e; } };</script>"));
        const QString text = QStringLiteral("q\"uo\\te\ttab\nline\r\x01 中\u2028\u2029");
        QVariantMap result{{QStringLiteral("data"), text}};
        page.bridge->deliverResult(QStringLiteral("obj.take"), result);
        QCOMPARE(page.eval(QStringLiteral("got.error_code")).toString(), QStringLiteral("SUCCESS"));
        QCOMPARE(page.eval(QStringLiteral("got.params.data")).toString(), text);
    }

    void emptyCallbackRunsNothing()
    {
        Page page;
        page.show(QStringLiteral("<script>var ran = 0; window.onerror = function(){ ran = -1; };</script>"));
        QVariantMap result;
        page.bridge->deliverResult(QString(), result);
        page.bridge->callPageFunction(QStringLiteral("true"), QString());
        QCOMPARE(page.eval(QStringLiteral("ran")).toInt(), 0);
        page.bridge->callPageFunction(QStringLiteral("true"), QStringLiteral("(function(v){ ran = v ? 2 : 3; })"));
        QCOMPARE(page.eval(QStringLiteral("ran")).toInt(), 2);
    }

    void errorCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "SUCCESS";
        QTest::newRow("3") << 3 << "FUNCTION_NOT_EXSIT";
        QTest::newRow("5") << 5 << "LOST_PARAM_NAME";
        QTest::newRow("8") << 8 << "NETWORK_TIMEOUT";
        QTest::newRow("9") << 9 << "UNKNOW_ERROR";
        QTest::newRow("-1") << -1 << "UNKNOW_ERROR";
    }

    void errorCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(VxFeedbackJsApi::errorCodeName(code), name);
        QVariantMap map;
        VxFeedbackJsApi::setErrorCode(7, map);
        VxFeedbackJsApi::setErrorCode(code, map);
        QCOMPARE(map, (QVariantMap{{QStringLiteral("error_code"), name}}));
    }

    void simpleMethods()
    {
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        QCOMPARE(page.eval(QStringLiteral("external.toBase64('')")).toString(), QString());
        QCOMPARE(page.eval(QStringLiteral("external.toBase64('中')")).toString(), QStringLiteral("5Lit"));
        QCOMPARE(page.eval(QStringLiteral("external.getApplicationName()")).toString(),
                 QCoreApplication::applicationName());
        // Each detail under its own name: the version looks like one, the GUID parses.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)+$"))
                    .match(page.eval(QStringLiteral("external.getVersion()")).toString())
                    .hasMatch());
        QVERIFY(!QUuid(page.eval(QStringLiteral("external.getUserGuid()")).toString()).isNull());
        QCOMPARE(page.eval(QStringLiteral("external.getDictNum()")).toString(), QStringLiteral("00001"));
        vrt::product::setSupportedFeatures({QStringLiteral("DonateMoney")});
        QCOMPARE(page.eval(QStringLiteral("external.supportDonateMoney() === true")).toBool(), true);
        vrt::product::setSupportedFeatures({});
        QCOMPARE(page.eval(QStringLiteral("external.supportDonateMoney() === false")).toBool(), true);

        VAppTheme *theme = VApplication::instance()->theme();
        const VThemeInfo saved = theme->themeInfo();
        VThemeInfo info;
        info.generation = 2016;
        info.name = QStringLiteral("Dark");
        info.subName = QStringLiteral("Blue");
        theme->setThemeInfo(info);
        QCOMPARE(page.eval(QStringLiteral("external.getThemeName()")).toString(), QStringLiteral("DarkBlue"));
        info.generation = 0;
        theme->setThemeInfo(info);
        QCOMPARE(page.eval(QStringLiteral("external.getThemeName()")).toString(), QString());
        theme->setThemeInfo(saved);

        const QString version = page.eval(QStringLiteral("external.getApplicationVersion()")).toString();
        QCOMPARE(page.bridge->getApplicationVersion(), version);
    }

    void donateThenReload()
    {
        AddonPage page;
        page.view.setHtml(QStringLiteral("<p>hi</p>"), QUrl(QLatin1String(trustedBase)));
        QSignalSpy loaded(&page.view, &QWebView::loadFinished);
        page.eval(QStringLiteral("external.donateMoney()"));
        QVERIFY(loaded.wait(eventWaitMs));
        QCOMPARE(page.view.url(), QUrl(QStringLiteral("qrc:/donatemoney/give_pannel/index.html")));
        // The bundle's page gets the bridge as well.
        QVERIFY(page.eval(QStringLiteral("!!window.external.toBase64")).toBool());
    }

    void openingLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QStringList>("calls");
        const QString web = QStringLiteral("https://example.org/a b?q=\"x\"");
        const QString encoded = QStringLiteral("https://example.org/a%20b?q=%22x%22");
        QTest::newRow("opened") << web << 0 << true << QStringList{QLatin1String("open ") + encoded};
        QTest::newRow("failed, no fallback") << web << 0 << false << QStringList{QLatin1String("open ") + encoded};
        QTest::newRow("failed, fallback") << web << 1 << false
                                          << QStringList{QLatin1String("open ") + encoded,
                                                         QLatin1String("x-www-browser ") + encoded};
        QTest::newRow("file") << "file:///etc/passwd" << 1 << false << QStringList();
        QTest::newRow("script") << "javascript:alert(1)" << 1 << false << QStringList();
        QTest::newRow("program") << "/usr/bin/xterm" << 1 << false << QStringList();
        QTest::newRow("empty") << "" << 1 << false << QStringList();
    }

    void openingLinks()
    {
        QFETCH(QString, url);
        QFETCH(int, product);
        QFETCH(bool, shellSucceeds);
        QFETCH(QStringList, calls);
        QStringList seen;
        PlatformShell::setOpener([&](const QString &target, const QString &parameters) {
            seen << (parameters.isEmpty() ? QString(QLatin1String("open ") + target)
                                           : QString(target + QLatin1Char(' ') + parameters));
            return shellSucceeds;
        });
        vrt::product::setVersionID(product);
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        page.bridge->navigateOnNewWindow(url);
        QCOMPARE(seen, calls);
        seen.clear();
        page.bridge->openLink(url, false);
        QCOMPARE(seen, calls);
        PlatformShell::setOpener(PlatformShell::Opener());
        vrt::product::setVersionID(0);
    }

    void userState_data()
    {
        QTest::addColumn<QString>("cookie");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("between cookies") << "a=1; zefro_sid=S123; b=2" << true << "wait:true|state:true:S123";
        QTest::newRow("last, no semicolon") << "a=1; zefro_sid=S123" << true << "wait:true|state:false:";
        QTest::newRow("first match wins") << "xzefro_sid=A; zefro_sid=B;" << true << "wait:true|state:true:A";
        QTest::newRow("quote in value") << "zefro_sid=a\"b\\c;" << true << "wait:true|state:true:a\"b\\c";
        QTest::newRow("signed out") << "" << false << "wait:false|state:false:";
    }

    void userState()
    {
        QFETCH(QString, cookie);
        QFETCH(bool, signedIn);
        QFETCH(QString, expected);
        VAccountService *accounts = VxApplication::instance()->accountService();
        accounts->setCurrentUser(VZefroUserInfo());
        Page page;
        page.show(QStringLiteral("<script>var log = [];"
                                 "function waiting(ok){ log.push('wait:' + ok); }"
                                 "function other(ok){ log.push('other:' + ok); }"
                                 "function userStateChanged(s, v){ log.push('state:' + s + ':' + v); }</script>"));
        // Only the latest waiting function hears, and once.
        page.bridge->popLoginDialog(QStringLiteral("other"));
        page.bridge->popLoginDialog(QStringLiteral("waiting"));
        VZefroUserInfo user;
        if (signedIn) {
            user.setUser(QStringLiteral("u1"), QStringLiteral("tester"));
            user.setSession(QStringLiteral("S"), QStringLiteral("E"), cookie);
        }
        accounts->setCurrentUser(user);
        // Any of the four signals gives the same notification.
        Q_EMIT accounts->userInfoChange(7);
        QCOMPARE(page.eval(QStringLiteral("log.join('|')")).toString(), expected);
        page.eval(QStringLiteral("log = []"));
        Q_EMIT accounts->logincancel();
        QCOMPARE(page.eval(QStringLiteral("log.join('|')")).toString(), expected.section(QLatin1Char('|'), 1));
        accounts->setCurrentUser(VZefroUserInfo());
    }

    void sessionQueriesAreFresh()
    {
        VAccountService *accounts = VxApplication::instance()->accountService();
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        VZefroUserInfo user;
        user.setUser(QStringLiteral("u1"), QStringLiteral("tester"));
        user.setSession(QStringLiteral("S1"), QStringLiteral("E1"), QStringLiteral("zefro_sid=S1;"));
        accounts->setCurrentUser(user);
        QCOMPARE(page.eval(QStringLiteral("[external.userSessionId(), external.userEncryptedSessionId(),"
                                          " external.getNimboUserInfoCookie()].join(' ')"))
                     .toString(),
                 QStringLiteral("S1 E1 zefro_sid=S1;"));
        accounts->setCurrentUser(VZefroUserInfo());
        QCOMPARE(page.eval(QStringLiteral("external.userSessionId()")).toString(), QString());
    }

    void openLinkWithSignIn()
    {
        VAccountService *accounts = VxApplication::instance()->accountService();
        QList<QUrl> opened;
        accounts->setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        QStringList shell;
        PlatformShell::setOpener([&](const QString &target, const QString &) {
            shell << target;
            return false;
        });
        vrt::product::setVersionID(1);
        Page page;
        page.show(QStringLiteral("<p>hi</p>"));
        page.bridge->openLink(QStringLiteral("https://example.org/vip"), true);
        page.bridge->openLink(QStringLiteral("file:///etc/passwd"), true);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/vip"))});
        QVERIFY(shell.isEmpty());
        accounts->setUrlOpener(nullptr);
        PlatformShell::setOpener(PlatformShell::Opener());
        vrt::product::setVersionID(0);
    }
};

TELLBOX_TEST_MAIN(TestVxFeedbackJsApi)
#include "tst_vxfeedbackjsapi.moc"
