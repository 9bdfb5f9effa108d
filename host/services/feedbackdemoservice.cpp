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
}
