// The loading and error pages of the bundle, in a real web view.

#include "testmain.h"

#include "resources/bundledata.h"

#include <QResource>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

namespace {

// Stands in for the script bridge: the error page only ever calls reload().
class ReloadRecorder : public QObject
{
    Q_OBJECT
public:
    int reloads = 0;

public Q_SLOTS:
    // Has to be a public slot, because that is what the web view offers to page scripts on an
    // added object. The page's call lands here and only raises the count.
    void reload() { ++reloads; }
};

} // namespace

class TestLocalPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QResource::registerResource(BundleData::tellbox())); }
    void cleanupTestCase() { QResource::unregisterResource(BundleData::tellbox()); }

    void pagesLoad_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("text");
        QTest::newRow("loading") << "qrc:/tellbox/Resources/loading.html" << QStringLiteral("载入中...");
        QTest::newRow("error") << "qrc:/tellbox/Resources/404.html" << QStringLiteral("无法连接到服务器，请检查网络。");
    }

    void pagesLoad()
    {
        QFETCH(QString, url);
        QFETCH(QString, text);
        QWebView view;
        view.resize(300, 400);
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(QUrl(url));
        // load() may emit loadFinished before it returns, and wait() sees only later signals. The
        // count covers that case; without it a fast local load would fail after the full timeout.
        QVERIFY(finished.wait(eventWaitMs) || finished.count() == 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY2(view.page()->mainFrame()->toPlainText().contains(text), qPrintable(view.page()->mainFrame()->toPlainText()));
        // Every picture of the page came from the bundle.
        const QWebElementCollection images = view.page()->mainFrame()->findAllElements(QStringLiteral("img"));
        // A picture that could not be loaded has a natural width of 0, so a wrong path in the page
        // fails here and the message names its src.
        for (QWebElement image : images)
            QVERIFY2(image.evaluateJavaScript(QStringLiteral("this.naturalWidth")).toInt() > 0,
                     qPrintable(image.attribute(QStringLiteral("src"))));
    }

    void errorPageLinkCallsReload()
    {
        QWebView view;
        ReloadRecorder bridge;
        QWebFrame *frame = view.page()->mainFrame();
        // The signal comes with each new document, whose window object starts out without earlier
        // additions. Connected before load(), it puts the bridge in place before the page's own
        // scripts can ask for it.
        connect(frame, &QWebFrame::javaScriptWindowObjectCleared, &bridge,
                [&] { frame->addToJavaScriptWindowObject(QStringLiteral("external"), &bridge); });
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(QUrl(QStringLiteral("qrc:/tellbox/Resources/404.html")));
        QVERIFY(finished.wait(eventWaitMs) || finished.count() == 1);

        QWebElement link = frame->findFirstElement(QStringLiteral("a"));
        QCOMPARE(link.toPlainText(), QStringLiteral("刷新试试"));
        // The script click runs its handler before this call returns, so the count can be read at
        // once without waiting.
        link.evaluateJavaScript(QStringLiteral("this.click()"));
        QCOMPARE(bridge.reloads, 1);
        // The click does not navigate away from the page.
        QCOMPARE(frame->url(), QUrl(QStringLiteral("qrc:/tellbox/Resources/404.html")));
    }
};

TELLBOX_TEST_MAIN(TestLocalPages)
#include "tst_localpages.moc"
