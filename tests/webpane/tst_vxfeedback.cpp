// The web pane as its pages and its commands drive it: the loading, error
// and shown states, reloads from either page, link previews, and the choice
// between the feedback site and the donate panel.

#include "testmain.h"

#include "demohttpserver.h"
#include "httpresponse.h"
#include "platform/platformsettings.h"
#include "qanda/vtpqandapreviewwidget.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpdonatemoneycommand.h"
#include "webpane/vxtpfeedbackcommand.h"
#include "viewsites.h"

#include <vcore/vcommands.h>
#include <vcore/vpluginexcontrol.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QResource>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebElement>
#include <QWebFrame>

#include <memory>

namespace {

// A pane's state is read by comparing these addresses as whole strings with what its views report.
// initTestCase registers the resource bundles before a test builds a pane.
const char loadingPage[] = "qrc:/tellbox/Resources/loading.html";
const char errorPage[] = "qrc:/tellbox/Resources/404.html";
const char donatePage[] = "qrc:/donatemoney/give_pannel/index.html";
// Pages that load at once, from this machine: pages may only send their
// views to web addresses.
DemoHttpServer *goodPages = nullptr;
// Usable only once initTestCase has set goodPages; the pointer is null until then. The port is the
// one the server got on this run, so the address is built on each call.
QString goodPage()
{
    return goodPages->baseUrl().toString() + QStringLiteral("/main");
}
QString otherGoodPage()
{
    return goodPages->baseUrl().toString() + QStringLiteral("/other");
}

// Accepts connections and never answers: a load that only a time-out ends.
class StallServer : public QTcpServer
{
public:
    // No port is given, so the system picks a free one. Taking each pending socket and keeping it
    // as a child of the server holds the connection open without a reply, lets a test count
    // arrivals with findChildren, and ends the connections with the server.
    StallServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained until it gives null.
            while (QTcpSocket *socket = nextPendingConnection())
                socket->setParent(this);
        });
    }
    QString url() const { return showableSite(QStringLiteral("http://127.0.0.1:%1/slow").arg(serverPort())); }
};

// A port nobody listens on: the load fails at once.
QString refusedUrl()
{
    // Listening for a moment makes the system hand out a free port. The number has to be read
    // before close(), since a server that is not listening reports port 0. Another call may give
    // another port, so a test that compares the address later keeps the string.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return showableSite(QStringLiteral("http://127.0.0.1:%1/client").arg(port));
}

// The loading page and the error page both live in the auxiliary view, on page 0 of the pane, so
// currentPage() cannot tell them apart and this address has to.
QString auxUrl(VxFeedback &pane)
{
    return pane.auxWebView()->url().toString();
}

// The spy hears only what finishes after this call, so call it straight after starting the load,
// before events are processed. It returns false both when no load finishes in time and when one
// finishes with the other result, so expecting false still demands a load that really ended.
bool waitForMainLoad(VxFeedback &pane, bool expected)
{
    QSignalSpy spy(pane.mainWebView(), &QWebView::loadFinished);
    if (!spy.wait(eventWaitMs))
        return false;
    return spy.last().at(0).toBool() == expected;
}

// What the feedback command expects of the host's screen-grab command.
class GrabCommand : public VCommand
{
    Q_OBJECT
public:
    using VCommand::VCommand;
Q_SIGNALS:
    void accept(bool ok);
};

// Counts the presses that get as far as this widget. Qt passes a mouse press on to the parent when
// the child under the pointer leaves it unaccepted.
class PressRecorder : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestVxFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadingThenErrorWithoutUrl();
    void failedLoadShowsErrorAfterDelay();
    void reloadWithinDelayKeepsErrorAway();
    void lateSuccessShowsPage();
    void errorPageLinkReloadsRememberedUrl();
    void reloadUrlIsRemembered();
    void setUrlWhileShownStaysInPlace();
    void auxiliaryResultsIgnored();
    void destroyedWhileLoading();
    void previewsShareOneWindow();
    void previewWithoutMainWindowDropped();
    void pagesSendViewsToWebAddressesOnly_data();
    void pagesSendViewsToWebAddressesOnly();
    void mousePressReachesParent();

    void pageChoice_data();
    void pageChoice();
    void donateWithoutFeedbackCommand();
    void disabledByPluginControl();
    void screenGrabCommandReadAtCreation();

private:
    // With false, no feedback command is made and m_feedback stays null, so such a test must not
    // touch it.
    void makeWindow(bool withFeedback = true);

    std::unique_ptr<VxMainWindow> m_window;
    // Plain pointers to the commands of the current window, set by makeWindow and cleared by
    // cleanup once that window is gone.
    VxTpFeedbackCommand *m_feedback = nullptr;
    VxTpDonateMoneyCommand *m_donate = nullptr;
    // The service address without "/client"; pageChoice adds that part again to get the page it
    // expects.
    QString m_feedbackBase;
};

void TestVxFeedback::initTestCase()
{
    goodPages = new DemoHttpServer(this);
    QVERIFY(goodPages->listen());
    // The pages the tests' panes show are trusted ones, bridge and all.
    trustedSite(goodPages->baseUrl().toString());
    for (const char *path : {"/main", "/other"})
        goodPages->route(QLatin1String(path), [](const HttpRequest &) { return HttpResponse::html(QStringLiteral("<p>good</p>")); });
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    QVERIFY(QResource::registerResource(BundleData::donateMoney()));
    // The feedback service is down for these tests: its page fails at once.
    m_feedbackBase = refusedUrl().chopped(int(qstrlen("/client")));
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), m_feedbackBase);
    QCOMPARE(VxServiceSettings::feedbackPageUrl(), m_feedbackBase + QStringLiteral("/client"));
}

void TestVxFeedback::init()
{
    // The first value is the long time-out for a load that does not end, the second the delay
    // between a failed load and the error page. They are static, shared by all panes, so they are
    // set before each test; some tests then set their own.
    VxFeedback::setLoadTimeouts(400, 150);
}

void TestVxFeedback::cleanup()
{
    // The window goes first, while the command pointers still stand, and they are cleared at once
    // after it. The time-outs and the plugin switch outlive the window, so they are put back here,
    // which also covers a test that failed halfway.
    m_window.reset();
    m_feedback = nullptr;
    m_donate = nullptr;
    VxFeedback::setLoadTimeouts(0, 0);
    if (VPluginExControl *control = VxApplication::instance()->getPluginExControl())
        control->setPluginDisabled(false);
}

// The donate command is given the window alone, not m_feedback, so the window's command list is
// the link between the two. Leaving out the registration gives the case
// donateWithoutFeedbackCommand tests.
void TestVxFeedback::makeWindow(bool withFeedback)
{
    m_window = std::make_unique<VxMainWindow>();
    m_window->resize(1000, 700);
    if (withFeedback) {
        m_feedback = new VxTpFeedbackCommand(m_window.get(), m_window.get());
        m_window->commands()->addCommand(QStringLiteral("TpFeedback"), m_feedback);
    }
    m_donate = new VxTpDonateMoneyCommand(m_window.get(), m_window.get());
    m_window->show();
}

void TestVxFeedback::loadingThenErrorWithoutUrl()
{
    // No address is set, so there is no main load whose result could bring the error page: the
    // change has to come from the pane's own timing. The page number stays 0 because one view
    // shows both pages.
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    // QMargins takes left, top, right, bottom: one pixel at the top and one at the right.
    QCOMPARE(pane.contentsMargins(), QMargins(0, 1, 1, 0));
    QCOMPARE(pane.currentPage(), 0);
    QCOMPARE(auxUrl(pane), QLatin1String(loadingPage));
    QVERIFY(pane.currentUrl().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    QCOMPARE(pane.currentPage(), 0);
}

void TestVxFeedback::failedLoadShowsErrorAfterDelay()
{
    // With the long time-out at 10000, an error page seen within the 3000 allowed below can only
    // come from the 300 delay.
    VxFeedback::setLoadTimeouts(10000, 300);
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(refusedUrl());
    QVERIFY(waitForMainLoad(pane, false));
    // The error page waits for the delay, not for the long time-out.
    QCOMPARE(auxUrl(pane), QLatin1String(loadingPage));
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    QCOMPARE(pane.currentPage(), 0);
}

void TestVxFeedback::reloadWithinDelayKeepsErrorAway()
{
    VxFeedback::setLoadTimeouts(10000, 300);
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(refusedUrl());
    QVERIFY(waitForMainLoad(pane, false));
    // The page asks for a working address before the error page is due.
    pane.mainJsApi()->reload(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
    // Twice the 300 delay: if the first failure's delay were still running after the reload, it
    // would have put up the error page by now.
    QTest::qWait(600);
    QCOMPARE(pane.currentPage(), 1);
    QCOMPARE(auxUrl(pane), QLatin1String(loadingPage));
}

void TestVxFeedback::lateSuccessShowsPage()
{
    // This server accepts and stays silent, so the load neither succeeds nor fails by itself and
    // the 400 time-out from init brings the error page. The good address set afterwards must still
    // bring page 1 to the front.
    StallServer server;
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(server.url());
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    QCOMPARE(pane.currentPage(), 0);
    pane.setUrl(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
}

void TestVxFeedback::errorPageLinkReloadsRememberedUrl()
{
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(refusedUrl());
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    // The view can report the address before the document's elements exist, so the link's text is
    // polled for too.
    QTRY_VERIFY(pane.auxWebView()->page()->mainFrame()->findFirstElement(QStringLiteral("a")).toPlainText()
                == QStringLiteral("刷新试试"));

    // The remembered address now works; the link on the error page reloads it.
    VxFeedback::setLoadTimeouts(10000, 300);
    // A real failure would leave a remembered address that fails again. Loading a good page first
    // and then calling the two slots by hand gives the error page together with an address that
    // works.
    pane.setUrl(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
    pane.onLoadStart(); // back to page 0 with the error page, as after a failure
    pane.onLoadTimeout();
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    // Made after the good page has loaded, so it counts only what the link starts.
    QSignalSpy loads(pane.mainWebView(), &QWebView::loadStarted);
    // The handler is called from script, so the view needs no shown window or link position for a
    // mouse click.
    pane.auxWebView()->page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("document.querySelector('a').onclick()"));
    // Checked without waiting: the reload keeps page 0 in front, first with the loading page, and
    // page 1 comes only when the load succeeds.
    QCOMPARE(pane.currentPage(), 0);
    QTRY_COMPARE(auxUrl(pane), QLatin1String(loadingPage));
    QTRY_COMPARE(pane.currentPage(), 1);
    QVERIFY(loads.count() >= 1);
    QCOMPARE(pane.mainWebView()->url().toString(), goodPage());
}

void TestVxFeedback::reloadUrlIsRemembered()
{
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
    // An address given to reload() replaces the remembered one before the call returns, hence the
    // plain comparison. The auxiliary page's reload() below gives no address and so must load this
    // one, not the one from setUrl.
    pane.mainJsApi()->reload(otherGoodPage());
    QCOMPARE(pane.currentUrl(), otherGoodPage());
    QTRY_COMPARE(pane.currentPage(), 1);

    pane.auxJsApi()->reload();
    QTRY_COMPARE(pane.currentPage(), 1);
    QCOMPARE(pane.mainWebView()->url().toString(), otherGoodPage());
}

void TestVxFeedback::setUrlWhileShownStaysInPlace()
{
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
    // Kept in a variable because the address is compared again at the end, and a second
    // refusedUrl() could name another port.
    const QString failing = refusedUrl();
    pane.setUrl(failing);
    // Once a page is in front, a new address does not bring the loading page forward. currentUrl()
    // is the failing address all the same, so it tells what was asked for, not what is on view.
    QCOMPARE(pane.currentPage(), 1);
    QVERIFY(waitForMainLoad(pane, false));
    // The error page goes into the hidden view; the page stays in front.
    QTRY_COMPARE_WITH_TIMEOUT(auxUrl(pane), QLatin1String(errorPage), 3000);
    QCOMPARE(pane.currentPage(), 1);
    QCOMPARE(pane.currentUrl(), failing);
}

void TestVxFeedback::auxiliaryResultsIgnored()
{
    VxFeedback::setLoadTimeouts(10000, 150);
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.setUrl(goodPage());
    QTRY_COMPARE(pane.currentPage(), 1);
    QSignalSpy auxLoads(pane.auxWebView(), &QWebView::loadFinished);
    pane.auxWebView()->load(QUrl(refusedUrl()));
    QVERIFY(auxLoads.wait(eventWaitMs));
    QCOMPARE(auxLoads.last().at(0).toBool(), false);
    // Well past the 150 delay: had the auxiliary view's failure been taken for the main view's,
    // the error page would be there by now.
    QTest::qWait(400);
    QCOMPARE(pane.currentPage(), 1);
    QVERIFY(auxUrl(pane) != QLatin1String(errorPage));
}

void TestVxFeedback::destroyedWhileLoading()
{
    StallServer server;
    QPointer<QWidget> parent = new QWidget;
    // On the heap because its parent deletes it.
    auto *pane = new VxFeedback(nullptr, parent);
    pane->setUrl(server.url());
    // Waits until the connection has arrived, so that the delete below really meets a load in
    // flight.
    QTRY_VERIFY(server.findChildren<QTcpSocket *>().size() >= 1);
    // The spy belongs to the test, not to the view, so what it recorded can be read after the view
    // is destroyed.
    QSignalSpy finished(pane->mainWebView(), &QWebView::loadFinished);
    delete parent;
    // The view gave up its load as it went, and nobody was left to hear it.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
}

void TestVxFeedback::previewsShareOneWindow()
{
    makeWindow();
    auto *pane = new VxFeedback(nullptr, m_window.get());
    // The first preview calls the pane directly and the second goes through the bridge; both must
    // end in the same window, whose title, address and mode the later call replaces.
    pane->onPreviewLink(QStringLiteral("First"), goodPage(), QString());
    auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(pane->previewWidget());
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), m_window.get());
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->getTitle(), QStringLiteral("First"));

    pane->mainJsApi()->previewLink(QStringLiteral("Second"), otherGoodPage(), QStringLiteral("max"));
    QCOMPARE(pane->previewWidget(), preview);
    QCOMPARE(preview->getTitle(), QStringLiteral("Second"));
    QCOMPARE(preview->getUrl(), otherGoodPage());
    QCOMPARE(preview->getMode(), QStringLiteral("max"));
    // The window belongs to the main window, not to the pane.
    delete pane;
    // Only the pointer is compared with the window's children, so the check would hold even if the
    // preview had gone with the pane.
    QVERIFY(m_window->findChildren<VTpQAndAPreviewWidget *>().contains(preview));
}

void TestVxFeedback::pagesSendViewsToWebAddressesOnly_data()
{
    // Each row is an address with a scheme other than http or https. The test sends it by
    // reload(), by previewLink() and by the two signals behind them.
    QTest::addColumn<QString>("url");
    // Our own donate page, told by its query where to send the session.
    QTest::newRow("embedded page with a query")
        << QStringLiteral("qrc:/donatemoney/give_pannel/index.html?hostmember=127.0.0.1:1&memberscheme=http");
    QTest::newRow("embedded page") << QString::fromLatin1(donatePage);
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("data") << QStringLiteral("data:text/html,<p>x</p>");
}

void TestVxFeedback::pagesSendViewsToWebAddressesOnly()
{
    QFETCH(QString, url);
    makeWindow();
    auto *pane = new VxFeedback(nullptr, m_window.get());
    pane->setUrl(goodPage());
    QTRY_COMPARE(pane->currentPage(), 1);
    QSignalSpy loads(pane->mainWebView(), &QWebView::loadStarted);
    // The page is a trusted one: the calls below reach the bridge.
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    // Both names must be functions in the page, or the refusals below would prove nothing: a page
    // without the bridge could send no address anywhere.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof external.reloadUrl + typeof external.previewUrl"))
                 .toString(),
             QStringLiteral("functionfunction"));

    pane->mainJsApi()->reload(url);
    pane->mainJsApi()->previewLink(QStringLiteral("t"), url, QString());
    // The signals behind them are the page's to emit as well.
    const QVariant emitted = frame->evaluateJavaScript(
        QStringLiteral("external.reloadUrl(%1); external.previewUrl('t', %1, ''); 'emitted'")
            .arg(QString::fromLatin1(QJsonDocument(QJsonArray{url}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    QCOMPARE(emitted.toString(), QStringLiteral("emitted"));
    QCOMPARE(pane->currentUrl(), goodPage());
    QCOMPARE(loads.count(), 0);
    QVERIFY(!pane->previewWidget());

    // A web address still goes through both.
    pane->mainJsApi()->previewLink(QStringLiteral("t"), otherGoodPage(), QString());
    // Shows that the missing preview above was due to the address, since the same pane and window
    // do open one here.
    QVERIFY(pane->previewWidget());
    pane->mainJsApi()->reload(otherGoodPage());
    QCOMPARE(pane->currentUrl(), otherGoodPage());
    delete pane;
}

void TestVxFeedback::previewWithoutMainWindowDropped()
{
    // The parent is a plain widget, with no main window above it to own a preview, so the request
    // is dropped and previewWidget() stays null.
    QWidget parent;
    VxFeedback pane(nullptr, &parent);
    pane.onPreviewLink(QStringLiteral("t"), goodPage(), QString());
    QVERIFY(!pane.previewWidget());
}

void TestVxFeedback::mousePressReachesParent()
{
    PressRecorder parent;
    parent.resize(300, 200);
    auto *view = new VTransparentWebView(&parent);
    view->setGeometry(0, 0, 300, 200);
    QSignalSpy loaded(view, &QWebView::loadFinished);
    view->setHtml(QStringLiteral("<body onmousedown='window.pressed=1' style='height:100%'></body>"));
    // setHtml may finish loading before it returns. Waiting alone would then time out, so the
    // count is looked at first.
    QVERIFY(loaded.count() == 1 || loaded.wait(eventWaitMs));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // One press must do both: reach the parent exactly once and still run the page's own handler.
    QCOMPARE(parent.presses, 1);
    QCOMPARE(view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.pressed")).toInt(), 1);
}

void TestVxFeedback::pageChoice_data()
{
    // Runs of the commands, in order: "f" the feedback command, "d" the
    // donate command, "e" the feedback command with an empty request. After
    // each run: the page shown, and whether the run loaded it anew.
    QTest::addColumn<QString>("runs");
    // This list and the next hold one entry for each letter of runs. For "dff" the pages are
    // donate, feedback, feedback and the loads true, true, false: the last run finds its page
    // already there.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QList<bool>>("loads");

    const QString feedback = QStringLiteral("feedback");
    const QString donate = QStringLiteral("donate");
    QTest::newRow("first run") << "f" << QStringList{feedback} << QList<bool>{true};
    QTest::newRow("second run loads nothing") << "ff" << QStringList{feedback, feedback} << QList<bool>{true, false};
    QTest::newRow("donate then feedback") << "dff" << QStringList{donate, feedback, feedback}
                                          << QList<bool>{true, true, false};
    QTest::newRow("donate twice") << "dd" << QStringList{donate, donate} << QList<bool>{true, false};
    QTest::newRow("empty request means donate") << "fe" << QStringList{feedback, donate} << QList<bool>{true, true};
}

void TestVxFeedback::pageChoice()
{
    QFETCH(QString, runs);
    QFETCH(QStringList, pages);
    QFETCH(QList<bool>, loads);

    makeWindow();
    VxTaskPaneContainer *container = m_window->taskpaneContainer();
    QVERIFY(!container->isVisible());
    const QString feedbackUrl = m_feedbackBase + QStringLiteral("/client");
    // Empty at first, so the first run counts as a load whichever page it opens.
    QString previous;
    for (int i = 0; i < runs.size(); ++i) {
        const QChar run = runs.at(i);
        if (run == QLatin1Char('d')) {
            m_donate->trigger();
        } else {
            if (run == QLatin1Char('e'))
                m_feedback->setProperty("mainpagetype", QString());
            m_feedback->trigger();
        }
        // An empty request lasts for one run: after it the property reads "feedback" again, so the
        // next plain run would not open the donate page.
        QCOMPARE(m_feedback->property("mainpagetype").toString(), QStringLiteral("feedback"));
        QVERIFY(container->isVisible());
        QVERIFY(m_feedback->isVisible());
        auto *pane = qobject_cast<VxFeedback *>(m_feedback->feedbackWidget());
        QVERIFY(pane);
        // No events have been processed since the trigger, so a new pane must still be on the
        // loading page.
        if (i == 0) {
            QCOMPARE(pane->currentPage(), 0);
            QCOMPARE(auxUrl(*pane), QLatin1String(loadingPage));
        }
        const QString expected = pages.at(i) == QLatin1String("feedback") ? feedbackUrl : QLatin1String(donatePage);
        QCOMPARE(pane->currentUrl(), expected);
        QCOMPARE(pane->mainWebView()->url().toString(), expected);
        // A load is judged by the change of address, not by counting signals. For "fe" the address
        // goes from empty to feedback to donate, giving true, true; for "ff" the second run leaves
        // it as it was, giving false.
        QCOMPARE(previous != pane->currentUrl(), loads.at(i));
        previous = pane->currentUrl();
    }
    // Both commands must have used the same pane through all the runs.
    QCOMPARE(m_window->findChildren<VxFeedback *>().size(), 1);
}

void TestVxFeedback::donateWithoutFeedbackCommand()
{
    makeWindow(false);
    QVERIFY(!m_window->taskpaneContainer()->isVisible());
    m_donate->trigger();
    QVERIFY(m_window->taskpaneContainer()->isVisible());
    // The donate panel has opened in the task pane, but without a feedback command no VxFeedback
    // is made for it.
    QVERIFY(m_window->findChildren<VxFeedback *>().isEmpty());
}

void TestVxFeedback::disabledByPluginControl()
{
    makeWindow();
    VPluginExControl *control = VxApplication::instance()->getPluginExControl();
    QVERIFY(control);
    control->setPluginDisabled(true);
    // The command is told to read the switch again, here and after the switch goes back. Disabling
    // both hides and disables it; enabling restores only isEnabled().
    m_feedback->update();
    QVERIFY(!m_feedback->isVisible());
    QVERIFY(!m_feedback->isEnabled());
    control->setPluginDisabled(false);
    m_feedback->update();
    QVERIFY(m_feedback->isEnabled());
    QVERIFY(!m_feedback->isVisible()); // only a run shows it
    m_feedback->trigger();
    QVERIFY(m_feedback->isVisible());
}

void TestVxFeedback::screenGrabCommandReadAtCreation()
{
    makeWindow();
    auto *first = new GrabCommand(m_window.get(), m_window.get());
    // Set by property name here and by the setter further down; the check that follows shows that
    // the named property takes a pointer to the derived class.
    m_feedback->setProperty("screenGrabCmd", QVariant::fromValue(first));
    QCOMPARE(m_feedback->screenGrabCmd(), first);
    // The first run creates the pane, and this is when its bridges take the command.
    m_feedback->trigger();
    auto *pane = qobject_cast<VxFeedback *>(m_feedback->feedbackWidget());
    QVERIFY(pane);
    QCOMPARE(pane->mainJsApi()->screenGrabCmd(), first);

    auto *second = new GrabCommand(m_window.get(), m_window.get());
    m_feedback->setScreenGrabCmd(second);
    // The pane made earlier keeps the command it was created with, on both bridges, so a new one
    // has to be set before the first run to have effect there.
    QCOMPARE(pane->mainJsApi()->screenGrabCmd(), first);
    QCOMPARE(pane->auxJsApi()->screenGrabCmd(), first);
}

// The classes marked Q_OBJECT are declared in this source file and not in a header, so moc's
// output for them has to be included at the end.
TELLBOX_TEST_MAIN(TestVxFeedback)

#include "tst_vxfeedback.moc"
