#ifndef TELLBOX_SERVICES_OBJECTSTORAGEDEMO_H
#define TELLBOX_SERVICES_OBJECTSTORAGEDEMO_H

#include <QObject>
#include <QString>

class QProcess;
class QTemporaryDir;

// The demo object storage: the npm package s3rver (installed by
// scripts/setup.sh into node_modules/) run by node as a child process on
// 127.0.0.1, with the bucket "zefro" in a data directory of its own.
class ObjectStorageDemo : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9703;
    enum State { Stopped, Starting, Running, PortTaken, Unavailable, Failed };
    Q_ENUM(State)

    // Port 0 picks a free one when started.
    explicit ObjectStorageDemo(quint16 port = defaultPort, QObject *parent = nullptr);
    ~ObjectStorageDemo() override;

    // The server's start script: $TELLBOX_S3RVER, else the copy in the
    // source tree's node_modules/. Empty when neither is there.
    static QString serverScript();
    // Whether node and the script are both there.
    static bool isAvailable();

    // Starts the child without waiting for it; false when it cannot run.
    bool start();
    // Waits until it accepts connections; true once it does.
    bool waitUntilReady(int timeoutMs = 15000);
    void stop();

    State state() const;
    quint16 port() const;
    // "http://127.0.0.1:PORT/zefro/": where the bucket's objects are.
    QString bucketUrl() const;
    QString dataDirectory() const;
    // One line on the state, for the host's start-up messages.
    QString describe() const;

Q_SIGNALS:
    void stateChanged();

private:
    bool answersAsStorage() const;
    void setState(State state);

    QProcess *m_process = nullptr;
    QTemporaryDir *m_data = nullptr;
    quint16 m_port;
    quint16 m_askedPort;
    State m_state = Stopped;
};

#endif
