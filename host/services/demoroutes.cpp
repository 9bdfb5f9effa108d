/*
 * Registers the demo routes on a server and produces their answers. Fixed files are read from the
 * bundled resources on each request, the article page is a template filled with a title from the
 * query, and the echo route describes the request it received as JSON. All resource reads go
 * through page(), which makes sure the resources are registered first.
 */
#include "demoroutes.h"

#include "demohttpserver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Outside any namespace: the resource macro names a global function.
static void initServicePages()
{
    // The static initialiser runs once, on the first call. Qt asks for this explicit registration
    // when resources are linked in from a static library.
    static const bool done = [] {
        Q_INIT_RESOURCE(services);
        return true;
    }();
    Q_UNUSED(done);
}

void DemoRoutes::addTo(DemoHttpServer *server)
{
    server->route(QStringLiteral("/echo"), &DemoRoutes::echo, {"GET", "POST"});
    server->route(QStringLiteral("/article"), &DemoRoutes::article, {"GET"});
    server->route(
        QStringLiteral("/demo.css"),
        [](const HttpRequest &) { return pageResponse(QStringLiteral("demo.css"), "text/css; charset=utf-8"); },
        {"GET"});
    server->route(
        QStringLiteral("/demo-theme.js"),
        [](const HttpRequest &) {
            return pageResponse(QStringLiteral("demo-theme.js"), "application/javascript; charset=utf-8");
        },
        {"GET"});
    addPageKit(server);
}

// The page authors' promise layer, its types, the bridge stand-in for a
// plain browser and the example page, as the pages include them.
void DemoRoutes::addPageKit(DemoHttpServer *server)
{
    // One name serves as both address and resource path: "pagekit/tellbox.js" is reached at
    // "/pagekit/tellbox.js" and read from ":/services/pagekit/tellbox.js".
    const struct
    {
        const char *name;
        const char *contentType;
    } files[] = {
        {"pagekit/tellbox.js", "application/javascript; charset=utf-8"},
        {"pagekit/tellbox.d.ts", "text/plain; charset=utf-8"},
        {"pagekit/external-mock.js", "application/javascript; charset=utf-8"},
        {"pagekit/examples/example.html", "text/html; charset=utf-8"},
        {"pagekit/examples/example.js", "application/javascript; charset=utf-8"},
    };
    for (const auto &file : files) {
        const QString name = QString::fromLatin1(file.name);
        const QByteArray contentType(file.contentType);
        // The handler captures copies, because it is called long after this loop has ended.
        server->route(
            QLatin1Char('/') + name, [name, contentType](const HttpRequest &) { return pageResponse(name, contentType); },
            {"GET"});
    }
}

HttpResponse DemoRoutes::echo(const HttpRequest &request)
{
    QJsonObject query;
    const auto items = request.query.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        // A repeated name keeps all its values, in order.
        const QJsonValue earlier = query.value(item.first);
        if (earlier.isUndefined()) {
            query.insert(item.first, item.second);
        } else {
            // The second value turns the single string into an array and later ones extend it:
            // "a=1&a=2&b=3" gives a as ["1","2"] and b as "3".
            QJsonArray values = earlier.isArray() ? earlier.toArray() : QJsonArray{earlier};
            values.append(item.second);
            query.insert(item.first, values);
        }
    }

    QJsonObject headers;
    for (const HttpRequest::Header &header : request.headers) {
        const QString name = QString::fromLatin1(header.first);
        // A header sent several times gets one entry, with the value that request.header() returns
        // for its name.
        if (!headers.contains(name))
            headers.insert(name, QString::fromUtf8(request.header(header.first)));
    }

    const QJsonObject description{
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("target"), QString::fromUtf8(request.target)},
        {QStringLiteral("query"), query},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("cookie"), QString::fromUtf8(request.header("cookie"))},
        {QStringLiteral("body"), QString::fromUtf8(request.body)},
    };
    HttpResponse response = HttpResponse::json(QJsonDocument(description));
    // Keeps caches from answering a later request with the description of an earlier one.
    response.setHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse DemoRoutes::article(const HttpRequest &request)
{
    QString title = request.queryValue(QStringLiteral("title")).trimmed();
    // A title that is absent or made of blanks falls back to the default.
    if (title.isEmpty())
        title = QStringLiteral("Demo article");
    const QString text = fillTemplate(QString::fromUtf8(page(QStringLiteral("article.html"))),
                                      {{QStringLiteral("title"), title.toHtmlEscaped()}});
    return HttpResponse::html(text);
}

QByteArray DemoRoutes::page(const QString &name)
{
    initServicePages();
    QFile file(QStringLiteral(":/services/") + name);
    // A file that cannot be opened looks the same to callers as an empty one; pageResponse() turns
    // both into a 500 answer.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

HttpResponse DemoRoutes::pageResponse(const QString &name, const QByteArray &contentType)
{
    const QByteArray body = page(name);
    if (body.isEmpty())
        return HttpResponse::error(500, QStringLiteral("%1 is missing from the bundle").arg(name));
    return HttpResponse::content(body, contentType);
}

// Replaces {{name}} markers in one pass from left to right. Inserted values are not searched
// again, so a value that contains braces stays as it is. With title set to "Tea", "{{title}}
// {{x}}" becomes "Tea {{x}}".
QString DemoRoutes::fillTemplate(const QString &text, const QHash<QString, QString> &values)
{
    QString result;
    result.reserve(text.size());
    int from = 0;
    while (true) {
        const int open = text.indexOf(QLatin1String("{{"), from);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1String("}}"), open + 2);
        // No further complete marker: the rest is copied as it stands, including an opening pair
        // that is never closed.
        if (close < 0) {
            result += text.midRef(from);
            return result;
        }
        // The name is not trimmed, so "{{ title }}" does not match "title" and stays in the text.
        const QString name = text.mid(open + 2, close - open - 2);
        result += text.midRef(from, open - from);
        const auto found = values.constFind(name);
        if (found != values.constEnd())
            result += found.value();
        else
            result += text.midRef(open, close + 2 - open);
        // Continues behind the closing braces, so every round moves forward and the loop ends.
        from = close + 2;
    }
}
