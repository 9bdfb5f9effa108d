#ifndef TELLBOX_SERVICES_DEMOROUTES_H
#define TELLBOX_SERVICES_DEMOROUTES_H

#include "httprequest.h"
#include "httpresponse.h"

#include <QHash>
#include <QString>

class DemoHttpServer;

// What both demo services serve alike: the request echo, the demo article
// and the shared style sheet, plus the pages bundle they are built from.
class DemoRoutes
{
public:
    // "/echo" (GET, POST), "/article", "/demo.css" and "/demo-theme.js" (GET), and the
    // page kit under "/pagekit/".
    static void addTo(DemoHttpServer *server);
    // "/pagekit/tellbox.js", its types, "/pagekit/external-mock.js" and
    // "/pagekit/examples/example.html" with its script (GET).
    static void addPageKit(DemoHttpServer *server);

    // A JSON description of the request: method, path, target, query,
    // headers (names lower-cased), cookie and body.
    static HttpResponse echo(const HttpRequest &request);
    // A short article titled by the query item "title".
    static HttpResponse article(const HttpRequest &request);

    // A file of the services' page bundle, such as "client.html".
    static QByteArray page(const QString &name);
    static HttpResponse pageResponse(const QString &name, const QByteArray &contentType);
    // Replaces each {{name}} of text with values[name] in one pass, so that
    // an inserted value is never scanned again; unknown names stay.
    static QString fillTemplate(const QString &text, const QHash<QString, QString> &values);
};

#endif
