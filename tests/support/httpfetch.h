/*
 * Turns asynchronous Qt networking into calls that return a finished answer, by spinning a local
 * event loop until the reply ends or a timer fires. Because that loop also serves other objects of
 * the thread, the server under test may live in the same thread as the caller. get() and post() go
 * through send(), which parses the answer into a Result; raw() bypasses the HTTP client for
 * requests it would not produce, and rawStatus() and rawBody() take such an answer apart.
 */
#ifndef TESTS_SUPPORT_HTTPFETCH_H
#define TESTS_SUPPORT_HTTPFETCH_H

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// Blocking HTTP for tests against servers on 127.0.0.1, run in the test's
// own event loop.
class HttpFetch
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Result
    {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        // Check this before error: a reply that is merely unfinished can still report NoError, and
        // body then holds just what had arrived.
        bool timedOut = false;
        QByteArray body;
        Headers headers;

        QByteArray header(const QByteArray &name) const
        {
            for (const auto &header : headers) {
                if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                    return header.second;
            }
            return QByteArray();
        }
    };

    static Result get(const QUrl &url, const Headers &headers = Headers())
    {
        return send("GET", url, QByteArray(), headers);
    }

    static Result post(const QUrl &url, const QByteArray &body, const Headers &headers = Headers())
    {
        return send("POST", url, body, headers);
    }

    static Result send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                       const Headers &headers = Headers(), int timeoutMs = 10000)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(url);
        for (const auto &header : headers)
            request.setRawHeader(header.first, header.second);
        // A caller's own Content-Type is kept; the default applies only when the headers brought
        // none.
        if (method == "POST" && request.header(QNetworkRequest::ContentTypeHeader).isNull())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        // network.get() takes no body, so a GET with one goes out as a custom request.
        QNetworkReply *reply = method == "GET" && body.isEmpty() ? network.get(request)
                                                                : network.sendCustomRequest(request, method, body);
        Result result;
        result.timedOut = !waitFor(reply, &QNetworkReply::finished, timeoutMs);
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.error = reply->error();
        result.body = reply->readAll();
        for (const auto &pair : reply->rawHeaderPairs())
            result.headers.append(pair);
        delete reply;
        return result;
    }

    // Writes the bytes as they are and reads until the server closes.
    static QByteArray raw(quint16 port, const QByteArray &bytes, int timeoutMs = 10000)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // This blocks without running the event loop. A server in the same thread can still be
        // reached, since the system completes the connection for a listening socket; the server
        // accepts it later, inside readUntilClosed().
        if (!socket.waitForConnected(timeoutMs))
            return QByteArray();
        socket.write(bytes);
        return readUntilClosed(&socket, timeoutMs);
    }

    static QByteArray readUntilClosed(QTcpSocket *socket, int timeoutMs = 10000)
    {
        // Picks up bytes whose readyRead was emitted before the loop below connects to it.
        QByteArray answer = socket->readAll();
        // On a socket that is already closed, disconnected would not come again and the loop would
        // run for the full timeout. That timeout covers the whole read and ends it quietly with
        // whatever came.
        if (socket->state() != QAbstractSocket::UnconnectedState) {
            QEventLoop loop;
            QObject::connect(socket, &QTcpSocket::readyRead, &loop, [&] { answer += socket->readAll(); });
            QObject::connect(socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        answer += socket->readAll();
        return answer;
    }

    // The status code of a raw answer, 0 when it has no status line.
    static int rawStatus(const QByteArray &answer)
    {
        if (!answer.startsWith("HTTP/1.1 "))
            return 0;
        // The prefix is 9 characters long, so the code is at 9 to 11: "HTTP/1.1 404 Not Found"
        // gives 404.
        return answer.mid(9, 3).toInt();
    }

    static QByteArray rawBody(const QByteArray &answer)
    {
        const int end = answer.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : answer.mid(end + 4);
    }

private:
    template<typename Signal>
    static bool waitFor(QNetworkReply *reply, Signal signal, int timeoutMs)
    {
        // A reply that has already finished will not emit the signal again. Otherwise done tells
        // the two ways out of the loop apart, since the timer quits it without setting the flag.
        if (reply->isFinished())
            return true;
        QEventLoop loop;
        bool done = false;
        QObject::connect(reply, signal, &loop, [&] {
            done = true;
            loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return done;
    }
};

#endif
