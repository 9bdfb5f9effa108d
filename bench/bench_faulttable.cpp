// fault_table_answers_ok: a page's GET through the bridge against every
// failing-network case (refused, resets, stall, short body, 5xx, redirect to
// file:, slow drip, untrusted TLS), each run 3 times; the share of runs that
// answered the page exactly once.

#include "pagefaultserver.h"
#include "testenvironment.h"

#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vxapplication.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebFrame>
#include <QWebView>

namespace {

// Loads a fresh page, has it send one GET for url through the bridge and returns how often its
// callback ran: 0 for no answer, 1 for the wanted result, 2 or more for repeats. The url goes into
// a single-quoted script string, so it must hold no single quote.
int answersOf(const QString &origin, const QString &url)
{
    QWebView view;
    new VxFeedbackJsApi(&view, &view, nullptr);
    view.setHtml(QStringLiteral("<script>var answers = 0; function cb() { ++answers; }</script>"),
                 QUrl(origin + QStringLiteral("/client")));
    QWebFrame *frame = view.page()->mainFrame();
    frame->evaluateJavaScript(QStringLiteral("external.httpGet({url: '%1', callback: 'cb', timeout: 1000})").arg(url));
    QElapsedTimer timer;
    timer.start();
    // Until the first answer (at the latest the time-out), then room for a
    // second one that must not come.
    qint64 answeredAt = -1;
    // With a first answer at 400 ms the loop runs to about 700 ms; with none it gives up at 1600
    // ms and the count stays 0.
    while (timer.elapsed() < 1600 && (answeredAt < 0 || timer.elapsed() < answeredAt + 300)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Taken once only, so a second answer is counted but does not lengthen the wait.
        if (answeredAt < 0 && frame->evaluateJavaScript(QStringLiteral("answers")).toInt() > 0)
            answeredAt = timer.elapsed();
    }
    return frame->evaluateJavaScript(QStringLiteral("answers")).toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    VxApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    FaultServer server;
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    // The same origin that answersOf() gives its pages as base URL, stored before the first page
    // exists.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlfeedback"), origin);

    QTemporaryDir dir;
    UntrustedTlsServer tls;
    const bool haveTls = makeUntrustedCertificate(dir.path(), &tls.certificate, &tls.key);

    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The port is read while the probe still listens; once closed, nothing accepts there and a
    // connection is refused.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/r").arg(probe.serverPort());
    probe.close();

    // The fault applies only to requests that reach the shared server; the refused and TLS cases
    // go to other ports, so their Echo is a filler.
    struct Case
    {
        Fault fault;
        QString url;
    };
    QVector<Case> cases = {{Fault::Echo, refused},
                           {Fault::ResetBeforeHeaders, server.url()},
                           {Fault::ResetMidBody, server.url()},
                           {Fault::Stall, server.url()},
                           {Fault::ShortBody, server.url()},
                           {Fault::ServerError, server.url()},
                           {Fault::RedirectToFile, server.url()},
                           {Fault::Drip, server.url()}};
    if (haveTls)
        cases.append({Fault::Echo, QStringLiteral("https://127.0.0.1:%1/r").arg(tls.serverPort())});

    const int rounds = 3;
    int once = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Case &c : cases) {
            server.fault = c.fault;
            // Adds 1 for exactly one answer; silence and repeats both add 0.
            once += answersOf(origin, c.url) == 1;
        }
    }
    QTextStream out(stdout);
    // Eight cases make 24 runs, nine with TLS 27; 26 good runs of 27 print 0.963.
    out << "fault_table_answers_ok: " << QString::number(double(once) / (rounds * cases.size()), 'f', 3) << " of "
        << rounds * cases.size() << " runs" << (haveTls ? "" : " (no TLS case: openssl missing)") << "\n";
    // The exit code is 0 whatever the share, so a caller has to read the printed line.
    return 0;
}
