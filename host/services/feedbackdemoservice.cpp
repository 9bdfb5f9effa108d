#include "feedbackdemoservice.h"

#include "demoroutes.h"
#include "storagesigner.h"

FeedbackDemoService::FeedbackDemoService(QObject *parent)
    : DemoHttpServer(parent)
{
    DemoRoutes::addTo(this);
    StorageSigner::addTo(this);
    route(
        QStringLiteral("/client"),
        [](const HttpRequest &) {
            HttpResponse response = DemoRoutes::pageResponse(QStringLiteral("client.html"), "text/html; charset=utf-8");
            response.setHeader("Cache-Control", "no-store");
            return response;
        },
        {"GET"});
    route(
        QStringLiteral("/client.js"),
        [](const HttpRequest &) {
            return DemoRoutes::pageResponse(QStringLiteral("client.js"), "application/javascript; charset=utf-8");
        },
        {"GET"});
    // For the page's checks of what a hostile server can send: a text with
    // the two separators scripts read as line ends, and a body past the
    // cap of the bridge's page requests.
    route(
        QStringLiteral("/separators"),
        [](const HttpRequest &) {
            return HttpResponse::content(QStringLiteral("a\u2028b\u2029c").toUtf8(), "text/plain; charset=utf-8");
        },
        {"GET"});
    // UTF-8 text under whatever charset the query names: the bridge
    // decodes a body as UTF-8 all the same.
    route(
        QStringLiteral("/charset"),
        [](const HttpRequest &request) {
            const QByteArray charset = request.queryValue(QStringLiteral("name")).toLatin1();
            return HttpResponse::content(QStringLiteral("caf\u00e9 \u4e2d").toUtf8(),
                                         "text/plain; charset=" + (charset.isEmpty() ? QByteArray("utf-8") : charset));
        },
        {"GET"});
    route(
        QStringLiteral("/huge"),
        [](const HttpRequest &request) {
            const int mib = qBound(1, request.queryValue(QStringLiteral("mib")).toInt(), 64);
            return HttpResponse::content(QByteArray(mib * 1024 * 1024, 'h'), "text/plain");
        },
        {"GET"});
    // The page authors' reference and its types, for the page's link; as
    // text, so that a browser shows them rather than saves them.
    for (const QString &name : {QStringLiteral("bridge.md"), QStringLiteral("external.d.ts")}) {
        route(
            QStringLiteral("/docs/") + name,
            [name](const HttpRequest &) { return DemoRoutes::pageResponse(name, "text/plain; charset=utf-8"); },
            {"GET"});
    }
}
