// bridge_call_us: a trusted page calls external.getApplicationName() 10,000
// times, in 20 rounds of 500; the median of the rounds' mean µs per call.
// bridge_fuzz_calls_per_s: 100,000 random calls (fixed seed) to every
// entry of the bridge, per second.
// pane_first_show_ms: the first run of the feedback command until the page
// of the local demo feedback service is in front; median of 7 fresh panes.

#include "benchrunner.h"
#include "bridgefuzz.h"
#include "testenvironment.h"

#include "localservices.h"
#include "pageservices/vxfilechooser.h"
#include "platform/platformsettings.h"
#include "resources/bundledata.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QElapsedTimer>
#include <QResource>
#include <QTextStream>
#include <QWebFrame>
#include <QWebView>


namespace {

double bridgeCallMicroseconds()
{
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    view.setHtml(QStringLiteral("<p>bench</p>"), QUrl(VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/bench/page.html")));
    QWebFrame *frame = view.page()->mainFrame();
    if (frame->evaluateJavaScript(QStringLiteral("typeof external.getApplicationName")).toString()
        != QLatin1String("function"))
        return -1;
    // Timed from here: the page's clock is too coarse for 500 calls.
    const QString round = QStringLiteral("for(var i=0;i<500;++i)external.getApplicationName();");
    QVector<double> rounds;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        frame->evaluateJavaScript(round);
        rounds += timer.nsecsElapsed() / 1000.0 / 500;
    }
    return BenchRunner::median(rounds);
}

// Navigations are refused so that the page under test stays.
class StayingPage : public QWebPage
{
public:
    using QWebPage::QWebPage;

protected:
    bool acceptNavigationRequest(QWebFrame *, const QNetworkRequest &, NavigationType) override
    {
        return ++navigations == 1;
    }
    void javaScriptAlert(QWebFrame *, const QString &) override {}
    void javaScriptConsoleMessage(const QString &, int, const QString &) override {}

private:
    int navigations = 0;
};

double fuzzCallsPerSecond(const QString &origin)
{
    // No person to pick files: every pick is cancelled.
    VxFileChooser::setChooser([](QWidget *, const QString &, const QString &, const QString &) { return QStringList(); });
    QWebView view;
    view.setPage(new StayingPage(&view));
    new VxFeedbackJsApi(&view, &view, nullptr);
    view.setHtml(QStringLiteral("<p>bench</p>"), QUrl(origin + QStringLiteral("/client")));
    const int calls = 100000;
    QElapsedTimer timer;
    timer.start();
    view.page()->mainFrame()->evaluateJavaScript(
        bridgeFuzzScript(20261223, calls, {QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("file:///etc/passwd"), QString()}));
    return calls / (timer.nsecsElapsed() / 1e9);
}

double paneFirstShowMs(quint16 feedbackPort)
{
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"),
                               QStringLiteral("http://127.0.0.1:%1").arg(feedbackPort));
    QVector<double> runs;
    for (int i = 0; i < 7; ++i) {
        VxMainWindow window;
        window.resize(1200, 800);
        auto *command = new VxTpFeedbackCommand(&window, &window);
        window.commands()->addCommand(QStringLiteral("TpFeedback"), command);
        window.show();
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        command->trigger();
        auto *pane = qobject_cast<VxFeedback *>(command->feedbackWidget());
        if (!pane)
            return -1;
        while (pane->currentPage() != 1 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (pane->currentPage() != 1)
            return -1;
        runs += timer.nsecsElapsed() / 1e6;
    }
    return BenchRunner::median(runs);
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform warns about every window; the figures are what counts here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type >= QtCriticalMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    TestEnvironment environment;
    VxApplication app(argc, argv);
    QResource::registerResource(BundleData::tellbox());
    QResource::registerResource(BundleData::donateMoney());

    LocalServices services(0, 0);
    services.start();

    QTextStream out(stdout);
    out << "bridge_call_us: " << QString::number(bridgeCallMicroseconds(), 'f', 2) << " us\n";
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(services.port(LocalServices::Feedback));
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), origin);
    out << "bridge_fuzz_calls_per_s: " << QString::number(fuzzCallsPerSecond(origin), 'f', 0) << " calls/s\n";
    out.flush();
    const double show = paneFirstShowMs(services.port(LocalServices::Feedback));
    out << "pane_first_show_ms: " << QString::number(show, 'f', 1) << " ms\n";
    out.flush();
    return show < 0;
}
