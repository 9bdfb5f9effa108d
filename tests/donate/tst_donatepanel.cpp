// The donate panel inside a web view, through the script bridge and the
// demo membership service: one whole flow from the amount to the gift,
// another account signing in, and the service addresses only the panel's
// own page learns.

#include "testmain.h"

#include "httpfetch.h"
#include "memberdemoservice.h"
#include "platform/platformsettings.h"
#include "resources/bundledata.h"
#include "silentserver.h"
#include "webpane/vxdonateservices.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vaccountservice.h>

#include <QDialog>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QResource>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>

#include <algorithm>

namespace {

struct Panel
{
    // The add-on's own view: its page knows which embedded page the add-on
    // is showing.
    VTransparentWebView view{nullptr};
    VxFeedbackJsApi *bridge;

    Panel()
        : bridge(new VxFeedbackJsApi(&view, &view, nullptr))
    {
        new VxDonateServices(&view);
        view.resize(320, 640);
    }

    bool load(const QUrl &url = QUrl(VxDonateServices::donatePageUrl()))
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        VxPageTrust::showEmbeddedPage(&view, url);
        return finished.wait(eventWaitMs) && finished.first().first().toBool();
    }

    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }
    QVariant vm(const char *field)
    {
        return eval(QStringLiteral("avalon.vmodels.mainPannel.%1").arg(QLatin1String(field)));
    }
    void click(const char *id) { eval(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id))); }
    QString text(const char *id)
    {
        return eval(QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id)))
            .toString()
            .remove(QChar(0x200b));
    }
    bool visible(const char *id)
    {
        return eval(QStringLiteral("document.getElementById('%1').offsetWidth > 0").arg(QLatin1String(id))).toBool();
    }
};

// Lets a page load its own files and records, without sending, every
// other request.
class RecordingNetwork : public QNetworkAccessManager
{
public:
    QList<QUrl> refused;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (request.url().scheme() == QLatin1String("qrc"))
            return QNetworkAccessManager::createRequest(op, request, data);
        refused << request.url();
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("qrc:/refused"))), data);
    }
};

// A per-user setting changed for one test and put back however it ends.
class ScopedSetting
{
public:
    ScopedSetting(const QString &name, const QVariant &value)
        : name(name)
        , old(PlatformSettings::value(VxServiceSettings::keyPath(), name))
    {
        PlatformSettings::setValue(VxServiceSettings::keyPath(), name, value);
    }
    ~ScopedSetting() { PlatformSettings::setValue(VxServiceSettings::keyPath(), name, old); }

private:
    QString name;
    QVariant old;
};

QDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestDonatePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(BundleData::tellbox()));
        QVERIFY(QResource::registerResource(BundleData::donateMoney()));
        QVERIFY(service.listen(0));
        service.setPollsBeforeFinish(0);
        const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("hostmember"),
                                   QString(QStringLiteral("http://") + host));
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("hoststats"), host);
        VxApplication::instance()->accountService()->setUrlOpener([this](const QUrl &url) {
            openedUrls << url;
            return true;
        });
    }

    // Nobody signed in and nothing opened, also after a failed test.
    void cleanup()
    {
        VxApplication::instance()->accountService()->setCurrentUser(VZefroUserInfo());
        openedUrls.clear();
    }

    void settings_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("stats");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("statsHost");
        QTest::newRow("built in") << QString() << QString() << "127.0.0.1:9705" << "http" << "127.0.0.1:9705";
        QTest::newRow("bare host") << "member.example.com" << "stats.example.com:8080" << "member.example.com"
                                   << "https" << "stats.example.com:8080";
        QTest::newRow("https given") << "https://member.example.com/" << "http://s.example.com/"
                                     << "member.example.com" << "https" << "s.example.com";
        QTest::newRow("http given") << "http://10.0.0.2:81" << "10.0.0.3" << "10.0.0.2:81" << "http" << "10.0.0.3";
    }

    void settings()
    {
        QFETCH(QString, member);
        QFETCH(QString, stats);
        QFETCH(QString, host);
        QFETCH(QString, scheme);
        QFETCH(QString, statsHost);
        const QString key = VxServiceSettings::keyPath();
        const QVariant oldMember = PlatformSettings::value(key, QStringLiteral("hostmember"));
        const QVariant oldStats = PlatformSettings::value(key, QStringLiteral("hoststats"));
        PlatformSettings::setValue(key, QStringLiteral("hostmember"), member);
        PlatformSettings::setValue(key, QStringLiteral("hoststats"), stats);
        QCOMPARE(VxServiceSettings::memberHost(), host);
        QCOMPARE(VxServiceSettings::memberScheme(), scheme);
        QCOMPARE(VxServiceSettings::statsHost(), statsHost);

        // The page reads them at its next load.
        Panel panel;
        QVERIFY(panel.load());
        QCOMPARE(panel.eval(QStringLiteral("donateServices.hostmember")).toString(), host);
        QCOMPARE(panel.eval(QStringLiteral("donateServices.memberscheme")).toString(), scheme);
        QCOMPARE(panel.eval(QStringLiteral("donateServices.hoststats")).toString(), statsHost);
        PlatformSettings::setValue(key, QStringLiteral("hostmember"), oldMember);
        PlatformSettings::setValue(key, QStringLiteral("hoststats"), oldStats);
    }

    void servicesObjectIsTheDonatePagesAlone()
    {
        Panel panel;
        QVERIFY(panel.load());
        const QString expected = QStringLiteral("127.0.0.1:%1").arg(service.port());
        QCOMPARE(panel.eval(QStringLiteral("donateServices.hostmember")).toString(), expected);
        // Read-only, and a page cannot end it.
        panel.eval(QStringLiteral("donateServices.hostmember = 'evil.example.com'; donateServices.deleteLater()"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(panel.eval(QStringLiteral("donateServices.hostmember")).toString(), expected);

        QVERIFY(panel.load(QUrl(QStringLiteral("qrc:/tellbox/Resources/404.html"))));
        QCOMPARE(panel.eval(QStringLiteral("typeof donateServices")).toString(), QStringLiteral("undefined"));
        QCOMPARE(panel.eval(QStringLiteral("typeof external.reload")).toString(), QStringLiteral("function"));
    }

    void queryNamesNoServiceInTheHost()
    {
        // The donate page shown where the host gives it no addresses, with
        // a query that names another server. With a query the add-on gives
        // it no bridge at all; the page's own rule is tried here with a
        // host object that any page of the view gets.
        MemberDemoService foreign;
        QVERIFY(foreign.listen(0));
        const QString foreignHost = QStringLiteral("127.0.0.1:%1").arg(foreign.port());
        QWebView view;
        RecordingNetwork network;
        view.page()->setNetworkAccessManager(&network);
        QObject host;
        connect(view.page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, &host, [&] {
            view.page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("external"), &host);
        });
        QUrl url(VxDonateServices::donatePageUrl());
        url.setQuery(QStringLiteral("hostmember=%1&hoststats=%1&memberscheme=http").arg(foreignHost));
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(url);
        QVERIFY(finished.wait(eventWaitMs));
        QWebFrame *frame = view.page()->mainFrame();
        QTRY_VERIFY(frame->evaluateJavaScript(QStringLiteral("!!(window.avalon && avalon.vmodels.mainPannel)")).toBool());

        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof donateServices")).toString(), QStringLiteral("undefined"));
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("require('dataServices').buildRequest('user', 'query', {}).url"))
                     .toString(),
                 QStringLiteral("http://127.0.0.1:9705/webapi/user/profile?v=1.1.0&"));
        // The "show" record goes to the built-in statistics host.
        QTRY_VERIFY(std::any_of(network.refused.cbegin(), network.refused.cend(), [](const QUrl &u) {
            return u.port() == 9705 && u.path().endsWith(QLatin1String("/infos.ads"));
        }));
        for (const QUrl &refused : qAsConst(network.refused))
            QVERIFY2(refused.port() != foreign.port(), qPrintable(refused.toString()));
        QVERIFY(foreign.statisticsRecords().isEmpty());
    }

    // The pane waits for the page's load and shows its error page after
    // ten seconds: a statistics service that never answers must not hold
    // that load, while its record still goes out. The view has shown
    // another page first, as the pane's has: a view's first load in the
    // process does not wait for the image.
    void silentStatisticsServiceHoldsNoLoad()
    {
        SilentServer silent;
        QVERIFY(silent.isListening());
        const ScopedSetting stats(QStringLiteral("hoststats"), QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
        Panel panel;
        QVERIFY(panel.load(QUrl(QStringLiteral("qrc:/tellbox/Resources/404.html"))));
        // Loaded over the page shown, as the feedback page's link does.
        QSignalSpy finished(&panel.view, &QWebView::loadFinished);
        panel.bridge->donateMoney();
        QVERIFY(finished.wait(eventWaitMs));
        QVERIFY(finished.first().first().toBool());
        QCOMPARE(panel.view.url(), QUrl(VxDonateServices::donatePageUrl()));
        QTRY_COMPARE(silent.accepted, 1);
        QCOMPARE(panel.vm("stateindex").toInt(), 1);
    }

    void anotherAccountGetsItsOwnProfile()
    {
        VAccountService *accounts = VxApplication::instance()->accountService();
        accounts->signIn(QStringLiteral("first"));
        const QString first = accounts->currentUser().sessionId();
        service.setMemberLevel(first, 40);
        Panel panel;
        QVERIFY(panel.load());
        QTRY_COMPARE(panel.vm("userName").toString(), QStringLiteral("用户") + first.left(6));
        QCOMPARE(panel.vm("defaultMemberid").toString(), QStringLiteral("40"));

        accounts->logout();
        QTRY_COMPARE(panel.vm("userName").toString(), QString());
        QCOMPARE(panel.vm("defaultMemberid").toString(), QStringLiteral("10"));
        QCOMPARE(panel.vm("defaultClassName").toString(), QStringLiteral("iconvip_0"));

        accounts->signIn(QStringLiteral("second"));
        const QString second = accounts->currentUser().sessionId();
        QVERIFY(second.left(6) != first.left(6));
        QTRY_COMPARE(panel.vm("userName").toString(), QStringLiteral("用户") + second.left(6));
        QCOMPARE(panel.vm("defaultMemberid").toString(), QStringLiteral("10"));
        QCOMPARE(panel.vm("defaultName").toString(), QStringLiteral("注册用户"));
        accounts->setCurrentUser(VZefroUserInfo());
    }

    void webPaymentUsesTheMemberScheme_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("plain http as set") << "http://127.0.0.1:%1" << "http";
        QTest::newRow("bare host") << "127.0.0.1:%1" << "https";
        QTest::newRow("https given") << "https://127.0.0.1:%1" << "https";
    }

    // The host adds the session to the payment address: it goes over
    // plain HTTP only where the setting says so.
    void webPaymentUsesTheMemberScheme()
    {
        QFETCH(QString, member);
        QFETCH(QString, scheme);
        const ScopedSetting memberHost(QStringLiteral("hostmember"), member.arg(service.port()));
        VAccountService *accounts = VxApplication::instance()->accountService();
        accounts->signIn(QStringLiteral("payer"));
        const QString sid = accounts->currentUser().sessionId();
        openedUrls.clear();

        Panel panel;
        QVERIFY(panel.load());
        QTRY_VERIFY(panel.eval(QStringLiteral("!!(window.avalon && avalon.vmodels.mainPannel)")).toBool());
        // An order as the service gives one; no order of its own is asked
        // for, as the test service answers plain HTTP only.
        panel.eval(QStringLiteral("avalon.vmodels.mainPannel.order_num = 'DS42'; avalon.vmodels.mainPannel.stateindex = 2"));
        QTRY_VERIFY(panel.visible("webPay"));
        panel.click("webPay");
        QTRY_COMPARE(openedUrls.size(), 1);
        const QUrl payment = openedUrls.first();
        QCOMPARE(payment.scheme(), scheme);
        QCOMPARE(payment.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(payment.port(), int(service.port()));
        QCOMPARE(payment.path(), QStringLiteral("/pay/alipay"));
        QCOMPARE(QUrlQuery(payment).queryItemValue(QStringLiteral("order_id")), QStringLiteral("DS42"));
        QCOMPARE(QUrlQuery(payment).queryItemValue(QStringLiteral("sid")), sid);

        openedUrls.clear();
        accounts->setCurrentUser(VZefroUserInfo());
    }

    void wholeFlowThroughTheBridge()
    {
        VAccountService *accounts = VxApplication::instance()->accountService();
        accounts->setCurrentUser(VZefroUserInfo());
        Panel panel;
        QVERIFY(panel.load());
        QTRY_VERIFY(panel.eval(QStringLiteral("!!(window.avalon && avalon.vmodels.mainPannel)")).toBool());
        QTRY_VERIFY(!panel.text("moneyTip").isEmpty());
        QCOMPARE(panel.vm("stateindex").toInt(), 1);
        QCOMPARE(panel.view.title(), QStringLiteral("用户打赏功能"));
        QTRY_VERIFY(service.statisticsRecords().join(QLatin1Char('\n')).contains(QLatin1String("&p4=show&_t=")));

        // The amount typed and the button pressed at once, before avalon
        // has taken the change; then the sign-in the panel asks for.
        panel.eval(QStringLiteral("var f = document.getElementById('money'); f.value = '12.345';"
                                  "f.dispatchEvent(new Event('change')); document.getElementById('give').click()"));
        QCOMPARE(panel.vm("money").toString(), QStringLiteral("12.34"));
        QTRY_COMPARE(panel.text("moneyTip"), QStringLiteral("我们会用行动来回报~"));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog()) != nullptr);
        QLineEdit *name = dialog->findChild<QLineEdit *>();
        QVERIFY(name);
        name->setText(QStringLiteral("tester"));
        dialog->accept();
        QVERIFY(accounts->currentUser().logined());

        // The order: QR picture and number.
        QTRY_COMPARE(panel.vm("stateindex").toInt(), 2);
        // The new state's heading has the focus, drawn without a ring.
        QTRY_COMPARE(panel.eval(QStringLiteral("document.activeElement.textContent")).toString(),
                     QStringLiteral("扫码支付"));
        QCOMPARE(panel.eval(QStringLiteral("getComputedStyle(document.activeElement).outlineStyle")).toString(),
                 QStringLiteral("none"));
        const QString order = panel.vm("order_num").toString();
        QVERIFY(order.startsWith(QLatin1String("DS")));
        QCOMPARE(panel.text("orderNum"), order);
        QCOMPARE(panel.text("orderMoney"), QStringLiteral("12.34"));
        QTRY_COMPARE(panel.eval(QStringLiteral("document.getElementById('qrImage').naturalWidth")).toInt(), 184);
        QTRY_VERIFY(service.statisticsRecords().join(QLatin1Char('\n')).contains(QLatin1String("&p4=clickdonate&_t=")));
        const QString sid = accounts->currentUser().sessionId();
        QTRY_COMPARE(panel.vm("userName").toString(), QStringLiteral("用户") + sid.left(6));

        // Web payment opens the service's page with the session attached.
        panel.click("webPay");
        QTRY_COMPARE(panel.vm("stateindex").toInt(), 3);
        QTRY_COMPARE(openedUrls.size(), 1);
        const QUrl payment = openedUrls.first();
        QCOMPARE(payment.path(), QStringLiteral("/pay/alipay"));
        QCOMPARE(QUrlQuery(payment).queryItemValue(QStringLiteral("order_id")), order);
        QCOMPARE(QUrlQuery(payment).queryItemValue(QStringLiteral("sid")), sid);

        // Paying there ends the polling with the gift.
        QCOMPARE(HttpFetch::post(payment, QByteArray()).status, 200);
        QTRY_COMPARE(panel.vm("stateindex").toInt(), 5);
        QTRY_COMPARE(panel.eval(QStringLiteral("document.activeElement.textContent")).toString(),
                     QStringLiteral("您的认可是我们的动力!"));
        QVERIFY(panel.visible("giftUpgrade"));
        QVERIFY(!panel.visible("giftMedal"));
        QCOMPARE(panel.text("giftLevel"), QStringLiteral("白银会员"));
        QCOMPARE(panel.text("giftMonths"), QStringLiteral("3"));
        QCOMPARE(service.memberLevel(sid), 20);

        panel.click("giveButton");
        QTRY_COMPARE(panel.text("giveButton"), QStringLiteral("返回"));
        QSignalSpy reloaded(&panel.view, &QWebView::loadFinished);
        panel.click("giveButton");
        QVERIFY(reloaded.wait(eventWaitMs));
        QTRY_COMPARE(panel.vm("stateindex").toInt(), 1);
        // The profile now says what the payment gave.
        QTRY_COMPARE(panel.vm("defaultMemberid").toString(), QStringLiteral("20"));
        accounts->setCurrentUser(VZefroUserInfo());
    }

private:
    MemberDemoService service;
    QList<QUrl> openedUrls;
};

TELLBOX_TEST_MAIN(TestDonatePanel)
#include "tst_donatepanel.moc"
