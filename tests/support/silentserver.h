#ifndef TESTS_SUPPORT_SILENTSERVER_H
#define TESTS_SUPPORT_SILENTSERVER_H

#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// Takes every connection on 127.0.0.1 and never says a word: a peer that
// only a time-out ends. Counts what it took and what is still open.
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                ++accepted;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    int open() const { return findChildren<QTcpSocket *>().size(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QString url() const { return base() + QStringLiteral("/slow"); }

    int accepted = 0;
};

#endif
