/*
 * Listens on a free local port, collects each request until head and body are complete, and then
 * answers it as the fault field says at that moment. A path listed in pages is served normally
 * before the fault is looked at. Tests set the public fields first, make the request, and read the
 * counters and lastRequest afterwards. The sockets are children of the server and delete
 * themselves on disconnect. The TLS variant replaces only makeSocket(), so the same faults run
 * over an encrypted connection, with a certificate that makeUntrustedCertificate() can supply.
 */
#ifndef TESTS_SUPPORT_PAGEFAULTSERVER_H
#define TESTS_SUPPORT_PAGEFAULTSERVER_H

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

// A local HTTP server that misbehaves on request, for the page requests'
// failing-network cases.

// What the server does once it has read a request.
enum class Fault {
    Echo,              // 200 with a JSON description of the request
    ResetBeforeHeaders,
    ResetMidBody,
    Stall,             // never answers
    ShortBody,         // Content-Length larger than the body, then a clean close
    ServerError,       // 500
    RedirectToFile,    // 302 to a file: URL
    Drip,              // the body one byte at a time
    Late,              // answers after 600 ms
    Body,              // 200 with the server's body (and contentEncoding, if set)
    Huge,              // 200 and hugeSize bytes, streamed as fast as they are taken
};

inline void resetConnection(QTcpSocket *socket)
{
    // Linger 0 turns the close into a TCP reset.
    struct linger option = {1, 0};
    // The option must be set while the descriptor is still open, so it comes before abort(), which
    // also drops whatever Qt has not yet written.
    setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &option, sizeof option);
    socket->abort();
}

class FaultServer : public QTcpServer
{
public:
    Fault fault = Fault::Echo;
    int requests = 0;
    QByteArray lastRequest;
    QByteArray body;
    qint64 hugeSize = 0;
    // Body: sent with this Content-Encoding when not empty.
    QByteArray contentEncoding;
    // Huge: announce the length up front, or just send until the end.
    bool hugeDeclared = true;
    // Huge: keep each body's last byte back until releaseHeld().
    bool hugeHoldLast = false;
    // Bytes handed to the socket, not bytes the client has read. Each new Huge answer sets it back
    // to 0, and bodies running at the same time add to the same total.
    qint64 hugeSent = 0;
    // Served as text/html at their paths, whatever the fault.
    QMap<QByteArray, QByteArray> pages;
    // Paths asked for, in order.
    QList<QByteArray> paths;

    void releaseHeld()
    {
        // Finds the sockets as children of the server, so makeSocket() has to give them this
        // parent. A body that is not yet queued up to its last byte is not marked held and is
        // passed over, so it needs a later call.
        for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
            if (socket->property("held").toBool() && socket->state() == QAbstractSocket::ConnectedState) {
                socket->write("h");
                socket->disconnectFromHost();
            }
        }
    }

    FaultServer() { listen(QHostAddress::LocalHost); }
    QString url(const QString &path = QStringLiteral("/r")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = makeSocket(descriptor);
        auto *buffer = new QByteArray;
        // The buffer belongs to the socket's lifetime. Deletion on disconnect is deferred by
        // deleteLater, so the readyRead handler can still use both after an answer has aborted the
        // connection.
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // A request may come in several pieces; until the blank line and then the whole body
            // are there, the handler returns and waits for more.
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            int length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            // With the blank line found at 40 and a body of 5, the request is complete at 49
            // bytes.
            if (buffer->size() < end + 4 + length)
                return;
            ++requests;
            // answer() takes the path from lastRequest, so this has to be set before the call.
            lastRequest = buffer->left(end + 4 + length);
            buffer->clear();
            answer(socket);
        });
    }

    virtual QTcpSocket *makeSocket(qintptr descriptor)
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        return socket;
    }

private:
    static QByteArray response(int status, const QByteArray &body, const QByteArray &extra = QByteArray())
    {
        // extra has to consist of whole header lines, each with its own line ending, because the
        // blank line follows directly. The length is that of the body as passed, so an already
        // compressed body is announced at its compressed size.
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    void answer(QTcpSocket *socket)
    {
        // The second word of the request line, including any query: "GET /r?a=1 HTTP/1.1" gives
        // "/r?a=1". A line without a second word gives an empty path.
        const QByteArray path = lastRequest.left(lastRequest.indexOf("\r\n")).split(' ').value(1);
        paths.append(path);
        if (pages.contains(path)) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                          + QByteArray::number(pages.value(path).size()) + "\r\nConnection: close\r\n\r\n"
                          + pages.value(path));
            socket->disconnectFromHost();
            return;
        }
        switch (fault) {
        case Fault::Echo:
            // The answer's body is the request exactly as received, head and body.
            socket->write(response(200, lastRequest));
            socket->disconnectFromHost();
            break;
        case Fault::ResetBeforeHeaders:
            resetConnection(socket);
            break;
        case Fault::ResetMidBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, 'x'));
            // Flushing and then waiting 100 ms gives the client time to read the headers and 100
            // of the 1000 bytes; a reset sent at once could discard them.
            socket->flush();
            QTimer::singleShot(100, socket, [socket] { resetConnection(socket); });
            break;
        case Fault::Stall:
            break;
        case Fault::ShortBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + QByteArray(50, 'y'));
            socket->disconnectFromHost();
            break;
        case Fault::ServerError:
            socket->write(response(500, "broken"));
            socket->disconnectFromHost();
            break;
        case Fault::RedirectToFile:
            socket->write(response(302, "moved", "Location: file:///etc/passwd\r\n"));
            socket->disconnectFromHost();
            break;
        case Fault::Drip: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n");
            // Being a child of the socket, the timer stops when the client leaves early, and the
            // counter is freed with the timer.
            auto *timer = new QTimer(socket);
            auto *sent = new int(0);
            connect(timer, &QObject::destroyed, [sent] { delete sent; });
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent] {
                // The text has 12 characters, matching the announced length. One byte every 40 ms
                // makes the body last about 480 ms.
                socket->write(QByteArray(1, "drip-drip-ok"[(*sent)++]));
                if (*sent == 12) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(40);
            break;
        }
        case Fault::Body:
            socket->write(response(200, body,
                                   contentEncoding.isEmpty() ? QByteArray()
                                                             : "Content-Encoding: " + contentEncoding + "\r\n"));
            socket->disconnectFromHost();
            break;
        case Fault::Huge: {
            hugeSent = 0;
            // With the last byte held back, the body stops one short of hugeSize, and
            // releaseHeld() sends the missing one. This needs a hugeSize of at least 1.
            const qint64 sendNow = hugeHoldLast ? hugeSize - 1 : hugeSize;
            // Without a declared length, the close of the connection is what marks the end of the
            // body.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                          + (hugeDeclared ? "Content-Length: " + QByteArray::number(hugeSize) + "\r\n" : QByteArray())
                          + "\r\n");
            // Counted per connection, so that several bodies can go at once.
            auto *sent = new qint64(0);
            connect(socket, &QObject::destroyed, [sent] { delete sent; });
            const auto more = [this, socket, sent, sendNow] {
                // A few chunks ahead of the reader, never the whole body.
                static const QByteArray chunk(1 << 20, 'h');
                // Refilling stops once 4 MiB are waiting, so less than 5 MiB is ever queued here.
                // Each bytesWritten runs this again, which ties the pace to the reader: a client
                // that stops reading stops the stream.
                while (*sent < sendNow && socket->bytesToWrite() < 4 * chunk.size()
                       && socket->state() == QAbstractSocket::ConnectedState) {
                    const qint64 n = qMin<qint64>(chunk.size(), sendNow - *sent);
                    socket->write(chunk.left(int(n)));
                    *sent += n;
                    hugeSent += n;
                }
                // Once set, held stays set, so the bytesWritten that follows the released byte
                // does not come through here again.
                if (*sent >= sendNow && !socket->property("held").toBool()) {
                    if (hugeHoldLast)
                        socket->setProperty("held", true);
                    else
                        socket->disconnectFromHost();
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            break;
        }
        case Fault::Late:
            // With the socket as context, the answer is dropped if the client has gone before the
            // 600 ms are over.
            QTimer::singleShot(600, socket, [socket] {
                socket->write(response(200, "late"));
                socket->disconnectFromHost();
            });
            break;
        }
    }
};

// The same behaviour behind TLS with a certificate nobody trusts.
class UntrustedTlsServer : public FaultServer
{
public:
    // Set this and key before a client connects, since makeSocket() copies them into each new
    // socket.
    QSslCertificate certificate;
    QSslKey key;

protected:
    QTcpSocket *makeSocket(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // Has to come after the descriptor, certificate and key are in place, because the
        // handshake uses them. It finishes in the event loop, and readyRead then delivers
        // decrypted bytes, so the request parsing in the base class works unchanged.
        socket->startServerEncryption();
        return socket;
    }
};

// A certificate for 127.0.0.1 that nobody trusts, made with openssl in dir.
inline bool makeUntrustedCertificate(const QString &dir, QSslCertificate *certificate, QSslKey *key)
{
    const QString keyFile = dir + QStringLiteral("/key.pem");
    const QString certFile = dir + QStringLiteral("/cert.pem");
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so QSslKey can read it below, and -subj keeps
    // openssl from asking for a name. Both files are written into dir, which must exist.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile});
    // Also false when openssl cannot be started. certificate and key are left untouched on this
    // path.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return false;
    QFile cert(certFile), keyData(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !keyData.open(QIODevice::ReadOnly))
        return false;
    *certificate = QSslCertificate(&cert, QSsl::Pem);
    *key = QSslKey(&keyData, QSsl::Rsa, QSsl::Pem);
    // A file that opened but did not parse gives a null object, so both are checked after they
    // have been assigned.
    return !certificate->isNull() && !key->isNull();
}

#endif
