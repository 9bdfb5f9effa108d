// The help Q&A pane command: which page it opens, and when it loads it.

#include "testmain.h"

#include "platform/platformsettings.h"
#include "qanda/vxtpqandacommand.h"
#include "qandademoservice.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vxmainwindow.h>

#include <QResource>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebView>
#include <QWebFrame>

#include <memory>

namespace {

// Built-in host for these tests: no service answers there, and nothing
// here depends on one that happens to run on this machine.
const char quietHost[] = "qanda.invalid";

// A null value deletes the key instead of storing something, so init() and the rows that pass
// QVariant() get a store without it. Other values are written under the services' key path.
void setSetting(const char *name, const QVariant &value)
{
    if (value.isNull())
        PlatformSettings::remove(VxServiceSettings::keyPath(), QLatin1String(name));
    else
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QLatin1String(name), value);
}

// Names come back in the order they stand in the address, repeats included, so comparing two lists
// checks order and number as well as presence. An address without a query gives an empty list.
QStringList queryNames(const QUrl &url)
{
    QStringList names;
    for (const auto &item : QUrlQuery(url).queryItems())
        names << item.first;
    return names;
}

} // namespace

// The page address is kept for the whole process once a run has taken it, so the tests depend on
// init() to forget it and clear the key. A test then writes the key before the trigger() that is
// to see it; written later, it has no effect on that test's address.
class TestVxTpQAndACommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zefro"));
        QVERIFY(QResource::registerResource(BundleData::tellbox()));
        // Stays in place for all tests, since init() clears only urlqanda. Wherever that key is
        // missing, the command should therefore open an address on qanda.invalid.
        setSetting("hostqanda", QLatin1String(quietHost));
    }

    void init()
    {
        VxServiceSettings::forgetQAndAPageUrl();
        setSetting("urlqanda", QVariant());
        window.reset(new VxMainWindow);
        command = new VxTpQAndACommand(window.get(), window.get());
    }

    void cleanup()
    {
        window.reset();
        VxServiceSettings::forgetQAndAPageUrl();
    }

    void paneType()
    {
        QCOMPARE(command->taskpaneType(), 24592);
        command->setVisible(false);
        command->trigger();
        QVERIFY(command->isVisible());
        QVERIFY(command->feedbackWidget());
    }

    void pageAddress_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("expected");

        const QString builtIn = QStringLiteral("http://%1:9702/search/task_pane").arg(QLatin1String(quietHost));
        QTest::newRow("setting missing") << QVariant() << QStringLiteral("table")
                                         << builtIn + QStringLiteral("?appname=zefro&keyword=table");
        QTest::newRow("setting empty") << QVariant(QString()) << QStringLiteral("table")
                                       << builtIn + QStringLiteral("?appname=zefro&keyword=table");
        QTest::newRow("setting blank") << QVariant(QStringLiteral("  ")) << QStringLiteral("table")
                                       << builtIn + QStringLiteral("?appname=zefro&keyword=table");
        QTest::newRow("setting replaces scheme, host, port and path")
            << QVariant(QStringLiteral("https://help.example.org:8443/qa/find")) << QStringLiteral("table")
            << QStringLiteral("https://help.example.org:8443/qa/find?appname=zefro&keyword=table");
        // The setting already has its question mark, so the two parameters must be joined with an
        // ampersand: lang=en stays first, and appname and keyword follow it.
        QTest::newRow("setting with a query of its own")
            << QVariant(QStringLiteral("http://help.example.org/find?lang=en")) << QStringLiteral("table")
            << QStringLiteral("http://help.example.org/find?lang=en&appname=zefro&keyword=table");
        // Left raw, some of these characters would change the query: an ampersand ends the value,
        // a hash starts the fragment and a plus may be read as a space. So C++ turns into C%2B%2B,
        // a space into %20, and the two Chinese characters into their six UTF-8 bytes.
        QTest::newRow("keyword that needs encoding")
            << QVariant() << QString::fromUtf8("C++ & a=b #1 50% 表格")
            << builtIn + QStringLiteral("?appname=zefro&keyword=C%2B%2B%20%26%20a%3Db%20%231%2050%25%20%E8%A1%A8%E6%A0%BC");
        QTest::newRow("no keyword") << QVariant() << QString() << builtIn + QStringLiteral("?appname=zefro&keyword=");
    }

    void pageAddress()
    {
        QFETCH(QVariant, setting);
        QFETCH(QString, keyword);
        QFETCH(QString, expected);

        setSetting("urlqanda", setting);
        // An empty keyword stands for a property that was never set.
        if (!keyword.isEmpty())
            command->setProperty("keyword", keyword);
        command->trigger();

        auto *pane = qobject_cast<VxFeedback *>(command->feedbackWidget());
        QVERIFY(pane);
        QCOMPARE(pane->currentUrl(), expected);
        const QUrl loaded = pane->mainWebView()->url();
        // For the setting with lang=en this gives lang, appname, keyword; for a missing setting
        // the URL is empty and only the last two remain. A second question mark or a lost
        // separator would merge names and fail the comparison.
        const QStringList names = queryNames(QUrl(setting.toString())) + QStringList{"appname", "keyword"};
        QCOMPARE(queryNames(loaded), names);
        // Whatever the encoding, the service reads the keyword back intact.
        QCOMPARE(QUrlQuery(loaded).queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
                 keyword);
        QCOMPARE(QUrlQuery(loaded).queryItemValue(QStringLiteral("appname"), QUrl::FullyDecoded),
                 QStringLiteral("zefro"));
    }

    // The first run fixes the address for the process. A second window and a changed keyword are
    // both tried after the key is edited, and both must still use the built-in host.
    void settingReadOnce()
    {
        command->setProperty("keyword", QStringLiteral("table"));
        command->trigger();
        const QString first = qobject_cast<VxFeedback *>(command->feedbackWidget())->currentUrl();
        QVERIFY(first.startsWith(QStringLiteral("http://qanda.invalid:9702/")));

        // Another main window in the same process, after the user edited the key.
        setSetting("urlqanda", QStringLiteral("http://help.example.org/find"));
        VxMainWindow other;
        auto *second = new VxTpQAndACommand(&other, &other);
        second->setProperty("keyword", QStringLiteral("table"));
        second->trigger();
        QCOMPARE(qobject_cast<VxFeedback *>(second->feedbackWidget())->currentUrl(), first);
        command->setProperty("keyword", QStringLiteral("chart"));
        command->trigger();
        QVERIFY(qobject_cast<VxFeedback *>(command->feedbackWidget())->currentUrl().startsWith(QStringLiteral("http://qanda.invalid:9702/")));
    }

    void noPaneContentReadsNothing()
    {
        // Outside any main window the host makes no pane content: the run
        // only shows the command, and the key is read on a later run.
        VxTpQAndACommand lonely(nullptr, nullptr);
        lonely.setVisible(false);
        lonely.trigger();
        QVERIFY(lonely.isVisible());
        QVERIFY(!lonely.feedbackWidget());
        // Written only after the lonely run: had that run already taken the address, the next one
        // would open qanda.invalid instead of this host.
        setSetting("urlqanda", QStringLiteral("http://help.example.org/find"));
        command->trigger();
        QVERIFY(qobject_cast<VxFeedback *>(command->feedbackWidget())->currentUrl().startsWith(QStringLiteral("http://help.example.org/find?")));
    }

    void trustChecksReadNothing()
    {
        // The feedback pane's pages are checked against every service,
        // the Q&A one included, long before any Q&A run; the run still
        // takes the key as it is then.
        QWebView feedbackPage;
        new VxFeedbackJsApi(&feedbackPage, &feedbackPage, nullptr);
        // The base URL makes the page count as one from port 9701 without anything being fetched,
        // so no feedback service has to run.
        feedbackPage.setHtml(QStringLiteral("<p>feedback</p>"), QUrl(QStringLiteral("http://127.0.0.1:9701/client")));
        QVERIFY(!VxPageTrust::isTrusted(QUrl(QStringLiteral("http://help.example.org/find"))));
        setSetting("urlqanda", QStringLiteral("http://help.example.org/find"));
        // The path differs from the one in the key, so the rule must go by where the page comes
        // from and not by the full address. The same host was refused before the key was written,
        // which shows that the earlier check did not fix the address.
        QVERIFY(VxPageTrust::isTrusted(QUrl(QStringLiteral("http://help.example.org/other"))));
        command->trigger();
        QVERIFY(qobject_cast<VxFeedback *>(command->feedbackWidget())->currentUrl().startsWith(QStringLiteral("http://help.example.org/find?")));
        // From then on the address is fixed, for the rule as for the pane.
        setSetting("urlqanda", QStringLiteral("http://later.example.org/find"));
        QVERIFY(VxPageTrust::isTrusted(QUrl(QStringLiteral("http://help.example.org/other"))));
        QVERIFY(!VxPageTrust::isTrusted(QUrl(QStringLiteral("http://later.example.org/find"))));
    }

    void sameUrlNotReloaded()
    {
        QAndADemoService service;
        // Port 0 lets the system pick a free one, so the setting is built from baseUrl() only
        // after listening has succeeded.
        QVERIFY(service.listen(0));
        setSetting("urlqanda", QString(service.baseUrl().toString() + QStringLiteral("/search/task_pane")));

        command->setProperty("keyword", QStringLiteral("table"));
        command->trigger();
        VTransparentWebView *view = qobject_cast<VxFeedback *>(command->feedbackWidget())->mainWebView();
        QTRY_VERIFY(view->page()->mainFrame()->toHtml().contains(QStringLiteral("table")));
        QVERIFY(view->page()->mainFrame()->toHtml().contains(QStringLiteral("zefro")));

        // The user follows a link inside the pane, then asks again.
        QSignalSpy navigated(view, &QWebView::loadFinished);
        // Moves the view off the address the command opened, so a needless reload would show up
        // both as a loadStarted signal and as a changed URL.
        view->load(QUrl(service.baseUrl().toString() + QStringLiteral("/article?title=Inside")));
        QVERIFY(navigated.wait(eventWaitMs));
        const QUrl inside = view->url();
        // Created after the article has finished loading, so the count covers only what the next
        // trigger() starts.
        QSignalSpy started(view, &QWebView::loadStarted);
        command->trigger();
        // Gives a load that was merely queued the chance to start before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(started.count(), 0);
        QCOMPARE(view->url(), inside);

        command->setProperty("keyword", QStringLiteral("chart"));
        command->trigger();
        QTRY_VERIFY(view->page()->mainFrame()->toHtml().contains(QStringLiteral("chart")));
        QCOMPARE(QUrlQuery(view->url()).queryItemValue(QStringLiteral("keyword")), QStringLiteral("chart"));
    }

private:
    std::unique_ptr<VxMainWindow> window;
    VxTpQAndACommand *command = nullptr;
};

TELLBOX_TEST_MAIN(TestVxTpQAndACommand)
#include "tst_vxtpqandacommand.moc"
