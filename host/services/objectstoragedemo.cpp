/*
 * Runs the demo storage server as a child process and tracks it in m_state. start() checks the
 * script and the port, makes a fresh data directory, launches node and leaves the state at
 * Starting; waitUntilReady() then polls the port and moves it to Running. The child's finished
 * signal and stop() each clear m_process, and a null m_process is what lets start() launch again.
 * The waits block the calling thread and need no event loop.
 */
#include "objectstoragedemo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace {

const char bucket[] = "zefro";

// The server goes when its host goes, even when the host dies.
class ChildProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    // Runs in the child between fork and exec; the setting survives the exec, so node inherits it.
    // Linux ties the signal to the thread that forked, so start() belongs on a thread that lives
    // as long as the server should.
    void setupChildProcess() override
    {
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    }
};

quint16 freePort()
{
    QTcpServer probe;
    // Listening on port 0 lets the system choose. The probe closes on return, so the number is
    // only likely to be free afterwards; waitUntilReady() handles losing it.
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool portIsFree(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

} // namespace

ObjectStorageDemo::ObjectStorageDemo(quint16 port, QObject *parent)
    : QObject(parent)
    , m_port(port)
    , m_askedPort(port)
{
}

ObjectStorageDemo::~ObjectStorageDemo()
{
    stop();
}

QString ObjectStorageDemo::serverScript()
{
    // A configured path that does not exist gives an empty result; it does not fall back to the
    // bundled copy.
    const QString configured = qEnvironmentVariable("TELLBOX_S3RVER");
    if (!configured.isEmpty())
        return QFileInfo::exists(configured) ? configured : QString();
    const QString bundled = QStringLiteral(TELLBOX_SOURCE_DIR "/node_modules/s3rver/bin/s3rver.js");
    return QFileInfo::exists(bundled) ? bundled : QString();
}

bool ObjectStorageDemo::isAvailable()
{
    return !serverScript().isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty();
}

bool ObjectStorageDemo::start()
{
    if (m_process)
        return true;
    if (!isAvailable()) {
        setState(Unavailable);
        return false;
    }
    // m_askedPort keeps the original request, so with 0 every new start picks another port while
    // m_port holds the current one.
    m_port = m_askedPort ? m_askedPort : freePort();
    if (!m_port || !portIsFree(m_port)) {
        // Something else serves there, perhaps an earlier run: left to it.
        setState(PortTaken);
        return false;
    }

    // A child that ended by itself leaves its directory behind, since the finished handler does
    // not touch m_data.
    delete m_data;
    m_data = new QTemporaryDir;
    // s3rver keeps each bucket as a directory of its data directory.
    if (!m_data->isValid() || !QDir(m_data->path()).mkpath(QLatin1String(bucket))) {
        setState(Failed);
        return false;
    }

    m_process = new ChildProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output nobody reads is dropped here, while errors show up on the host's own error stream.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, [this] {
        // This can run inside waitForFinished() on the same object, so deletion has to wait until
        // that call has returned.
        m_process->deleteLater();
        m_process = nullptr;
        if (m_state != Stopped)
            setState(Failed);
    });
    m_process->start(QStringLiteral("node"), {serverScript(), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-d"),
                                              m_data->path(), QStringLiteral("-s")});
    // A process that never started emits no finished signal, so it is cleaned up here.
    if (!m_process->waitForStarted(5000)) {
        delete m_process;
        m_process = nullptr;
        setState(Failed);
        return false;
    }
    setState(Starting);
    return true;
}

bool ObjectStorageDemo::waitUntilReady(int timeoutMs)
{
    // The deadline is tested between passes, so a slow probe can overrun it. On a timeout the
    // child keeps running and the state stays Starting.
    QDeadlineTimer deadline(timeoutMs);
    int restarts = 0;
    while (m_process && m_state == Starting && !deadline.hasExpired()) {
        if (answersAsStorage()) {
            setState(Running);
            break;
        }
        // Gone already: a port picked here may have been taken in between
        // by another program; another one is picked.
        if (m_process->waitForFinished(50)) {
            // The finished handler has already cleared m_process, so start() really launches
            // again. With port 0 asked for, restarts goes 0, 1, 2, which allows three more tries;
            // a fixed port gets none.
            if (!m_askedPort && restarts++ < 3 && start())
                continue;
            break;
        }
    }
    return m_state == Running;
}

bool ObjectStorageDemo::answersAsStorage() const
{
    // Something else may listen on the port: only the storage's own answer
    // counts.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(200))
        return false;
    socket.write("GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // Ends when the server closes the connection, after 500 ms of silence, or once 64 KiB have
    // arrived.
    while (socket.waitForReadyRead(500) && answer.size() < 65536)
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.startsWith("HTTP/1.") && answer.contains("ListAllMyBucketsResult");
}

void ObjectStorageDemo::stop()
{
    if (m_process) {
        QProcess *process = m_process;
        m_process = nullptr;
        // m_process is already null, so the finished handler would call through a null pointer if
        // it ran during the waits below.
        process->disconnect(this);
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
        delete process;
    }
    // Removes the directory from disk too, hence after the child's end.
    delete m_data;
    m_data = nullptr;
    setState(Stopped);
}

ObjectStorageDemo::State ObjectStorageDemo::state() const
{
    return m_state;
}

quint16 ObjectStorageDemo::port() const
{
    return m_port;
}

QString ObjectStorageDemo::bucketUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_port).arg(QLatin1String(bucket));
}

QString ObjectStorageDemo::dataDirectory() const
{
    return m_data ? m_data->path() : QString();
}

void ObjectStorageDemo::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

QString ObjectStorageDemo::describe() const
{
    switch (m_state) {
    case Starting:
    case Running:
        return QStringLiteral("demo object storage on %1").arg(bucketUrl());
    case PortTaken:
        return QStringLiteral("demo object storage not started: port %1 is in use").arg(m_port);
    case Unavailable:
        return QStringLiteral("demo object storage not started: node or s3rver missing (run scripts/setup.sh)");
    case Failed:
        return QStringLiteral("demo object storage failed on port %1").arg(m_port);
    case Stopped:
        break;
    }
    return QStringLiteral("demo object storage stopped");
}
