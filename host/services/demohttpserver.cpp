/*
 * Serves HTTP on the loopback address, with one HttpConnection for each accepted socket. A
 * connection collects input until the head is complete, parses it, waits for the announced body
 * and hands the request to DemoHttpServer::respond(), which looks up the route and calls its
 * handler. The answer is written with the server's own framing and the socket is closed. A request
 * that is refused while input is still expected keeps its socket open for a short while, reading
 * and dropping that input. The server keeps a set of its live connections so that close() can
 * delete them.
 */
#include "demohttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// How long a refused request may keep sending before the connection is
// dropped: closing a socket with unread input resets it, and the client
// would lose the answer.
constexpr int lingerMs = 2000;

// The characters allowed in method and header names. Space, colon and control characters are not
// among them, which parseHead() relies on to reject malformed lines.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != 0 && QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Stricter than toLongLong(), which would also take a sign or surrounding blanks, as in "+5".
bool isDigits(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Index just past the blank line that ends the header section, or -1.
// Bare line feeds end lines too.
int headerEnd(const QByteArray &buffer)
{
    // The earlier of the two endings wins. In "A: b\r\n\r\n" the second pattern is found at 5, so
    // the result is 8, the full length.
    const int lf = buffer.indexOf("\n\n");
    const int crlf = buffer.indexOf("\n\r\n");
    if (lf < 0 && crlf < 0)
        return -1;
    if (crlf < 0 || (lf >= 0 && lf < crlf))
        return lf + 2;
    return crlf + 3;
}

QByteArray serialise(const HttpResponse &response, bool withBody)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                     + HttpResponse::reasonPhrase(response.status) + "\r\n";
    for (const HttpResponse::Header &header : response.headers) {
        const QByteArray name = header.first.toLower();
        // The framing is the server's alone.
        if (name == "content-length" || name == "connection" || name == "transfer-encoding")
            continue;
        QByteArray value = header.second;
        // A line break inside a value would otherwise end the header and start another one.
        value.replace('\r', ' ').replace('\n', ' ');
        out += header.first + ": " + value + "\r\n";
    }
    // Gives the size of the full body even when the body is left out, as an answer to HEAD should.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += response.body;
    return out;
}

} // namespace

// One accepted socket: reads a single request, answers it and closes.
class HttpConnection : public QObject
{
public:
    HttpConnection(QTcpSocket *socket, DemoHttpServer *server)
        : QObject(server)
        , m_socket(socket)
        , m_server(server)
    {
        // The socket arrives as a child of the QTcpServer; from here on it is deleted together
        // with this connection.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { readMore(); });
        // Deferred, so the connection is not destroyed while one of its own methods is still
        // running.
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        m_lingerTimer.setSingleShot(true);
        connect(&m_lingerTimer, &QTimer::timeout, this, [this] { m_socket->disconnectFromHost(); });
        // Input may have arrived before readyRead was connected, and no signal would come again
        // for it.
        readMore();
    }

private:
    // The stage only moves forward. Once Answered, whatever still arrives is dropped.
    enum Stage { ReadingHeaders, ReadingBody, Answered };

    void readMore()
    {
        if (m_stage == Answered) {
            discardInput();
            return;
        }
        m_buffer += m_socket->readAll();
        if (m_stage == ReadingHeaders)
            readHeaders();
        // Not an else branch: a request that came in one piece is answered in the same call, and
        // one without a body has a length of 0 and passes at once.
        if (m_stage == ReadingBody && m_buffer.size() >= m_contentLength) {
            // The length is no greater than the buffer's size here, so the cast loses nothing.
            // Bytes beyond it are dropped, as a connection serves one request.
            m_request.body = m_buffer.left(int(m_contentLength));
            m_buffer.clear();
            answer(m_server->respond(m_request));
        }
    }

    void readHeaders()
    {
        // A client may send blank lines ahead of a request.
        int start = 0;
        while (start < m_buffer.size() && (m_buffer.at(start) == '\r' || m_buffer.at(start) == '\n'))
            ++start;
        const int end = headerEnd(m_buffer.mid(start));
        if (end < 0) {
            // Without this check, a head that never ends would be collected without limit.
            if (m_buffer.size() - start > DemoHttpServer::maxHeaderSize)
                refuse(431, QStringLiteral("the request head is too large"), -1);
            return;
        }
        if (end > DemoHttpServer::maxHeaderSize) {
            refuse(431, QStringLiteral("the request head is too large"), -1);
            return;
        }
        const QByteArray head = m_buffer.mid(start, end);
        // The end is counted from start, so both are removed. For "\r\nGET / HTTP/1.1\r\n\r\nabc",
        // start is 2 and end is 18; "abc" stays as the beginning of the body.
        m_buffer.remove(0, start + end);

        QString problem;
        const int status = parseHead(head, &problem);
        if (status != 0) {
            refuse(status, problem, 0);
            return;
        }
        // Checked on the announced length, before waiting for the body. If 100 bytes are announced
        // against a limit of 10 and 30 have arrived, 70 are still to be dropped.
        if (m_contentLength > m_server->maxBodySize()) {
            refuse(413, QStringLiteral("the body may hold at most %1 bytes").arg(m_server->maxBodySize()),
                   qMax<qint64>(0, m_contentLength - m_buffer.size()));
            return;
        }
        m_stage = ReadingBody;
    }

    // 0 when the head is sound, else the status to refuse it with.
    int parseHead(const QByteArray &head, QString *problem)
    {
        QList<QByteArray> lines = head.split('\n');
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        // The head includes its closing blank line, which the split turns into empty entries.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (lines.isEmpty()) {
            *problem = QStringLiteral("no request line");
            return 400;
        }

        // Splitting at single spaces means that a doubled space yields a fourth, empty part and is
        // refused.
        const QList<QByteArray> parts = lines.first().split(' ');
        if (parts.size() != 3 || !isToken(parts.at(0)) || parts.at(1).isEmpty()) {
            *problem = QStringLiteral("malformed request line");
            return 400;
        }
        // Stored before the remaining checks, so that a HEAD request refused by one of them is
        // still answered without a body.
        m_request.method = parts.at(0);
        m_request.target = parts.at(1);
        m_request.version = parts.at(2);
        // Only the shape is checked here: "HTTP/2.0" passes and gets 505 below, while "HTTP/2"
        // gets 400.
        if (!m_request.version.startsWith("HTTP/") || m_request.version.size() != 8
            || m_request.version.at(6) != '.') {
            *problem = QStringLiteral("malformed protocol version");
            return 400;
        }
        if (m_request.version != "HTTP/1.1" && m_request.version != "HTTP/1.0")
            return 505;
        if (!m_request.target.startsWith('/')) {
            *problem = QStringLiteral("the target must be a path");
            return 400;
        }
        const QUrl url = QUrl::fromEncoded(m_request.target, QUrl::StrictMode);
        if (!url.isValid()) {
            *problem = QStringLiteral("malformed target");
            return 400;
        }
        // Routes are matched against the decoded path without the query: "/a%20b?x=1" looks up "/a
        // b".
        m_request.path = url.path(QUrl::FullyDecoded);
        m_request.query = QUrlQuery(url);

        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines.at(i);
            const int colon = line.indexOf(':');
            // Folded continuation lines are obsolete and refused.
            if (colon <= 0 || !isToken(line.left(colon))) {
                *problem = QStringLiteral("malformed header line %1").arg(i);
                return 400;
            }
            // Names are stored in lower case, which the comparison with "content-length" below
            // depends on.
            m_request.headers.append(HttpRequest::Header(line.left(colon).toLower(), line.mid(colon + 1).trimmed()));
        }

        // The end of a body is found by Content-Length alone, so other transfer codings cannot be
        // read.
        if (m_request.hasHeader("transfer-encoding"))
            return 501;
        m_contentLength = 0;
        bool seen = false;
        for (const HttpRequest::Header &header : qAsConst(m_request.headers)) {
            if (header.first != "content-length")
                continue;
            bool ok = isDigits(header.second);
            const qint64 length = ok ? header.second.toLongLong(&ok) : -1;
            // Repeated lengths must agree: 5 and 5 pass, 5 and 6 are refused. A number too large
            // for 64 bits clears ok and is refused as well.
            if (!ok || (seen && length != m_contentLength)) {
                *problem = QStringLiteral("bad Content-Length");
                return 400;
            }
            m_contentLength = length;
            seen = true;
        }
        return 0;
    }

    // stillComing: the bytes the client announced and has not sent yet,
    // -1 when unknown.
    void refuse(int status, const QString &problem, qint64 stillComing)
    {
        // Set before answer(), which decides by it whether to close at once or to linger.
        m_discardLeft = stillComing;
        answer(HttpResponse::error(status, problem));
    }

    void answer(const HttpResponse &response)
    {
        m_stage = Answered;
        m_buffer.clear();
        m_socket->write(serialise(response, m_request.method != "HEAD"));
        if (m_discardLeft != 0) {
            m_lingerTimer.start(lingerMs);
            discardInput();
        } else {
            // disconnectFromHost() first sends what has been written, so the answer is not cut
            // short.
            m_socket->disconnectFromHost();
        }
    }

    void discardInput()
    {
        const qint64 read = m_socket->readAll().size();
        // With 70 bytes left, a read of 50 leaves 20 and the next 20 close the socket. An unknown
        // amount stays at -1, and then the timer or the client ends the connection.
        if (m_discardLeft > 0) {
            m_discardLeft = qMax<qint64>(0, m_discardLeft - read);
            if (m_discardLeft == 0)
                m_socket->disconnectFromHost();
        }
    }

    QTcpSocket *m_socket;
    DemoHttpServer *m_server;
    QTimer m_lingerTimer;
    QByteArray m_buffer;
    HttpRequest m_request;
    Stage m_stage = ReadingHeaders;
    qint64 m_contentLength = 0;
    // Input still to be read and dropped after a refusal; -1 when unknown.
    qint64 m_discardLeft = 0;
};

DemoHttpServer::DemoHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &DemoHttpServer::acceptConnections);
}

DemoHttpServer::~DemoHttpServer()
{
    close();
}

void DemoHttpServer::route(const QString &path, Handler handler, const QByteArrayList &methods)
{
    // Registering a path again replaces its earlier handler and methods.
    m_routes.insert(path, Route{std::move(handler), methods});
}

bool DemoHttpServer::hasRoute(const QString &path) const
{
    return m_routes.contains(path);
}

bool DemoHttpServer::listen(quint16 port)
{
    close();
    return m_server->listen(QHostAddress::LocalHost, port);
}

void DemoHttpServer::close()
{
    m_server->close();
    // Each deleted connection removes itself from m_connections through its destroyed signal.
    // Deleting from a copy keeps that from changing the set while it is being walked.
    const QSet<HttpConnection *> open = m_connections;
    m_connections.clear();
    qDeleteAll(open);
}

bool DemoHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 DemoHttpServer::port() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

QUrl DemoHttpServer::baseUrl() const
{
    if (!isListening())
        return QUrl();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QAbstractSocket::SocketError DemoHttpServer::serverError() const
{
    return m_server->serverError();
}

QString DemoHttpServer::errorString() const
{
    return m_server->errorString();
}

void DemoHttpServer::setMaxBodySize(qint64 bytes)
{
    // A negative limit becomes 0, which lets through only requests without a body.
    m_maxBodySize = qMax<qint64>(0, bytes);
}

qint64 DemoHttpServer::maxBodySize() const
{
    return m_maxBodySize;
}

HttpResponse DemoHttpServer::respond(const HttpRequest &request) const
{
    const auto found = m_routes.constFind(request.path);
    if (found == m_routes.constEnd())
        return HttpResponse::error(404, request.path);
    const Route &route = found.value();
    if (!route.methods.isEmpty()) {
        // Works on a copy, so the route keeps its own list. For GET and POST, the Allow header
        // reads "GET, POST, HEAD". The handler sees HEAD as the method; its body is dropped when
        // the answer is written.
        QByteArrayList allowed = route.methods;
        if (allowed.contains("GET") && !allowed.contains("HEAD"))
            allowed.append("HEAD");
        if (!allowed.contains(request.method)) {
            HttpResponse refused = HttpResponse::error(405, QString::fromLatin1(request.method));
            refused.setHeader("Allow", allowed.join(", "));
            return refused;
        }
    }
    return route.handler(request);
}

void DemoHttpServer::acceptConnections()
{
    // One newConnection signal may stand for several waiting sockets.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto *connection = new HttpConnection(socket, this);
        m_connections.insert(connection);
        // By the time destroyed is emitted, the derived part is gone; the pointer serves only as a
        // key.
        connect(connection, &QObject::destroyed, this, [this, connection] { m_connections.remove(connection); });
    }
}
