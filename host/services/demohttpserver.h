#ifndef TELLBOX_SERVICES_DEMOHTTPSERVER_H
#define TELLBOX_SERVICES_DEMOHTTPSERVER_H

#include "httprequest.h"
#include "httpresponse.h"

#include <QAbstractSocket>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>

class QTcpServer;
class HttpConnection;

// A small HTTP/1.1 server on 127.0.0.1 for the sample host's demo services
// and for tests: one request per connection, answered by the handler of its
// exact path, then closed.
class DemoHttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    static constexpr qint64 defaultMaxBodySize = 16 * 1024 * 1024;
    static constexpr int maxHeaderSize = 64 * 1024;

    explicit DemoHttpServer(QObject *parent = nullptr);
    ~DemoHttpServer() override;

    // Requests for exactly this path (any query) go to handler. With
    // methods given, others are answered 405; GET allows HEAD too.
    void route(const QString &path, Handler handler, const QByteArrayList &methods = QByteArrayList());
    bool hasRoute(const QString &path) const;

    // Port 0 picks a free port. Listening again first closes.
    bool listen(quint16 port = 0);
    // Stops listening and drops the connections still open.
    void close();
    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:PORT", empty when not listening.
    QUrl baseUrl() const;
    QAbstractSocket::SocketError serverError() const;
    QString errorString() const;

    void setMaxBodySize(qint64 bytes);
    qint64 maxBodySize() const;

    // Answers a parsed request as the routes say; what connections call.
    HttpResponse respond(const HttpRequest &request) const;

private:
    struct Route
    {
        Handler handler;
        QByteArrayList methods;
    };

    void acceptConnections();

    QTcpServer *m_server;
    QHash<QString, Route> m_routes;
    QSet<HttpConnection *> m_connections;
    qint64 m_maxBodySize = defaultMaxBodySize;
};

#endif
