/*
 * Sits between a client and a server on the local host and passes bytes both ways, parsing only
 * what the client sends. Client data collects in a per-connection buffer, which process() cuts
 * into heads and bodies; each head is recorded, shown to the observer and then matched against the
 * rules, and the outcome holds until that request's body has gone by. Answers from the server are
 * copied back unread. All of it runs on socket signals, so the thread that owns the proxy must run
 * an event loop.
 */
#ifndef TESTS_SUPPORT_FAULTPROXY_H
#define TESTS_SUPPORT_FAULTPROXY_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

// An HTTP forwarder on 127.0.0.1 in front of a local server, for tests
// that need failures on the way: it keeps every request head it sees, and
// can refuse (503, connection closed) or damage (one body byte changed)
// the next requests whose head a predicate picks. Requests are read one
// after another on each connection, so keep-alive connections are
// judged request by request.
class FaultProxy
{
public:
    using Match = std::function<bool(const QByteArray &head)>;
    enum Fault { Refuse, DamageBody };

    explicit FaultProxy(quint16 targetPort)
        : m_targetPort(targetPort)
    {
        // Port 0 lets the system choose a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
    }

    quint16 port() const { return m_server.serverPort(); }

    // The next count requests that match get the fault.
    void inject(const Match &match, int count, Fault fault = Refuse) { m_rules.append({match, count, fault}); }
    void clearFaults() { m_rules.clear(); }
    // Called with each request head as it arrives, before it is passed on.
    void setObserver(const std::function<void(const QByteArray &)> &observer) { m_observer = observer; }

    QList<QByteArray> heads() const { return m_heads; }
    void clearHeads() { m_heads.clear(); }
    int faultsLeft() const
    {
        // Spent rules stay in the list with a count of 0, so a sum of 0 means that every injected
        // fault has been assigned to a request.
        int left = 0;
        for (const Rule &rule : m_rules)
            left += rule.count;
        return left;
    }

    static QByteArray requestLine(const QByteArray &head) { return head.left(head.indexOf("\r\n")); }
    static QByteArray headerValue(const QByteArray &head, const QByteArray &name)
    {
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes. The first header of that name wins, and a missing one gives an empty array.
        for (const QByteArray &line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

private:
    struct Rule
    {
        Match match;
        int count;
        Fault fault;
    };

    struct Connection
    {
        QTcpSocket *client = nullptr;
        QTcpSocket *upstream = nullptr;
        QByteArray pending;
        // Bytes of the current request's body still to come; 0 means that the next bytes in
        // pending start a new head.
        qint64 bodyLeft = 0;
        bool refusing = false;
        bool damaging = false;
    };

    void accept(QTcpSocket *client)
    {
        // The lambdas on the client share ownership of this state, so it lives until the client
        // socket is destroyed. It holds the sockets as plain pointers and therefore keeps neither
        // alive.
        auto connection = std::make_shared<Connection>();
        connection->client = client;
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, connection] {
            connection->pending += connection->client->readAll();
            process(*connection);
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, [connection] {
            if (connection->upstream)
                connection->upstream->abort();
            connection->client->deleteLater();
        });
    }

    QTcpSocket *upstreamOf(Connection &connection)
    {
        if (!connection.upstream) {
            // Opened on the first forwarded bytes, so a connection whose first request is refused
            // never reaches the server. As a child of the client socket it is deleted together
            // with it.
            connection.upstream = new QTcpSocket(connection.client);
            QTcpSocket *client = connection.client;
            QTcpSocket *upstream = connection.upstream;
            QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
                client->write(upstream->readAll());
            });
            QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
            upstream->connectToHost(QHostAddress::LocalHost, m_targetPort);
        }
        return connection.upstream;
    }

    void refuse(Connection &connection)
    {
        connection.client->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        connection.client->disconnectFromHost();
        connection.pending.clear();
    }

    void process(Connection &connection)
    {
        while (!connection.pending.isEmpty()) {
            if (connection.bodyLeft > 0) {
                // The body may arrive in pieces: with 10 bytes due and 4 in the buffer, 4 are
                // taken and 6 remain for the next readyRead.
                const int take = int(qMin<qint64>(connection.bodyLeft, connection.pending.size()));
                QByteArray chunk = connection.pending.left(take);
                connection.pending.remove(0, take);
                connection.bodyLeft -= take;
                if (!connection.refusing) {
                    if (connection.damaging) {
                        // XOR with a nonzero value is sure to change the byte and keeps the
                        // length, so Content-Length still holds: 0x41 becomes 0x1b.
                        chunk[0] = char(chunk[0] ^ 0x5a);
                        connection.damaging = false;
                    }
                    upstreamOf(connection)->write(chunk);
                }
                // The 503 waits until the refused body has been read and dropped, so the client
                // can finish sending before the connection closes.
                if (connection.bodyLeft == 0 && connection.refusing)
                    return refuse(connection);
                continue;
            }
            const int end = connection.pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = connection.pending.left(end + 4);
            connection.pending.remove(0, end + 4);
            m_heads.append(head);
            // Runs before the rules are searched, so a fault injected by the observer can already
            // hit this request.
            if (m_observer)
                m_observer(head);
            connection.bodyLeft = headerValue(head, "Content-Length").toLongLong();
            connection.refusing = connection.damaging = false;
            // The first matching rule with a count left is charged, and later rules are not tried.
            // The loop holds references into m_rules, so a predicate must not call inject() or
            // clearFaults().
            for (Rule &rule : m_rules) {
                if (rule.count > 0 && rule.match(head)) {
                    --rule.count;
                    (rule.fault == Refuse ? connection.refusing : connection.damaging) = true;
                    break;
                }
            }
            if (!connection.refusing)
                upstreamOf(connection)->write(head);
            else if (connection.bodyLeft == 0)
                return refuse(connection);
        }
    }

    QTcpServer m_server;
    quint16 m_targetPort;
    QList<Rule> m_rules;
    QList<QByteArray> m_heads;
    std::function<void(const QByteArray &)> m_observer;
};

#endif
