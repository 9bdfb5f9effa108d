// Page GET requests through the bridge against plain QNetworkAccessManager
// GETs to the same local server.
//
// http_bridge_vs_qnam: 1,000 GETs made one after another by a page through
//   external.httpGet, each started from the last one's callback, over
//   1,000 GETs made one after another with a QNetworkAccessManager
//   (median of runs of each, alternating).
// http_bridge_ms, http_qnam_ms: the two medians for 1,000 requests.

#include "benchpage.h"
#include "benchrunner.h"

#include "demohttpserver.h"

#include <vcore/vxapplication.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

namespace {

const int requests = 1000;
const int runs = 5;

double bridgeRun(BenchPage &page, const QString &url)
{
    page.eval(QStringLiteral("var left = %1, url = '%2';"
                             "function got(r) { if (--left > 0) next(); else done(r.error_code); }"
                             "function next() { external.httpGet({url: url, callback: 'got', timeout: 10000}); }")
                  .arg(requests)
                  .arg(url));
    const int before = page.eval(QStringLiteral("answers.length")).toInt();
    QElapsedTimer timer;
    timer.start();
    page.eval(QStringLiteral("next()"));
    if (!page.waitForAnswers(before)
        || page.eval(QStringLiteral("answers[answers.length - 1]")).toString() != QLatin1String("SUCCESS"))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double qnamRun(QNetworkAccessManager &network, const QUrl &url)
{
    int left = requests;
    bool failed = false;
    QEventLoop loop;
    std::function<void()> next = [&] {
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            reply->readAll();
            failed = failed || reply->error() != QNetworkReply::NoError;
            reply->deleteLater();
            if (--left > 0)
                next();
            else
                loop.quit();
        });
    };
    QElapsedTimer timer;
    timer.start();
    next();
    loop.exec();
    return failed ? -1 : timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    VxApplication app(argc, argv);
    DemoHttpServer server;
    server.route(QStringLiteral("/ping"), [](const HttpRequest &) {
        return HttpResponse::content("{\"ok\":true}", "application/json");
    });
    if (!server.listen(0)) {
        QTextStream(stderr) << "bench_httpbridge: no server\n";
        return 1;
    }
    const QUrl url(server.baseUrl().toString() + QLatin1String("/ping"));
    BenchPage page;
    QNetworkAccessManager network;
    // Warm both paths up once.
    if (bridgeRun(page, url.toString()) < 0 || qnamRun(network, url) < 0) {
        QTextStream(stderr) << "bench_httpbridge: requests failed\n";
        return 1;
    }
    QVector<double> bridge, plain;
    for (int i = 0; i < runs; ++i) {
        bridge << bridgeRun(page, url.toString());
        plain << qnamRun(network, url);
    }
    const double bridgeMs = BenchRunner::median(bridge);
    const double plainMs = BenchRunner::median(plain);
    QTextStream out(stdout);
    out << "http_bridge_ms: " << bridgeMs << " ms\n";
    out << "http_qnam_ms: " << plainMs << " ms\n";
    out << "http_bridge_vs_qnam: " << bridgeMs / plainMs << " x\n";
    return 0;
}
