/*
 * Owns the demo servers as child objects and starts and stops them together. A state is kept only
 * for the feedback and Q&A services; the result of start(), isRunning() and stateChanged() follow
 * those two alone. The member service and the storage are started alongside them, and whether they
 * came up is not reported.
 */
#include "localservices.h"

#include "feedbackdemoservice.h"
#include "memberdemoservice.h"
#include "objectstoragedemo.h"
#include "qandademoservice.h"

LocalServices::LocalServices(QObject *parent)
    : LocalServices(FeedbackDemoService::defaultPort, QAndADemoService::defaultPort, parent,
                    MemberDemoService::defaultPort)
{
    // Created only here, after the delegated constructor has run, so with the other constructor
    // m_storage stays null and each use has to check it.
    m_storage = new ObjectStorageDemo(ObjectStorageDemo::defaultPort, this);
}

LocalServices::LocalServices(quint16 feedbackPort, quint16 qandaPort, QObject *parent, quint16 memberPort)
    : QObject(parent)
    , m_feedback(new FeedbackDemoService(this))
    , m_qanda(new QAndADemoService(this))
    , m_member(new MemberDemoService(this))
    , m_memberPort(memberPort)
    , m_ports{feedbackPort, qandaPort}
{
}

LocalServices::~LocalServices() = default;

bool LocalServices::start()
{
    // Compared after both attempts, so one call emits at most one signal. A move from Stopped to
    // PortTaken counts as a change too.
    const State before[2] = {m_states[Feedback], m_states[QAndA]};
    startOne(Feedback);
    startOne(QAndA);
    if (!m_member->isListening())
        m_member->listen(m_memberPort);
    // Optional: uploads fail without it, everything else works.
    if (m_storage)
        m_storage->start();
    if (before[Feedback] != m_states[Feedback] || before[QAndA] != m_states[QAndA])
        emit stateChanged();
    return m_states[Feedback] == Running && m_states[QAndA] == Running;
}

void LocalServices::startOne(Service service)
{
    DemoHttpServer *target = server(service);
    // A listening server is left alone, while one in PortTaken or Failed is tried again on the
    // next start().
    if (target->isListening())
        return;
    if (target->listen(m_ports[service]))
        m_states[service] = Running;
    else
        m_states[service] = target->serverError() == QAbstractSocket::AddressInUseError ? PortTaken : Failed;
}

void LocalServices::stop()
{
    m_member->close();
    if (m_storage)
        m_storage->stop();
    bool changed = false;
    for (Service service : {Feedback, QAndA}) {
        server(service)->close();
        // PortTaken and Failed also go back to Stopped and count as a change, although nothing was
        // listening.
        changed = changed || m_states[service] != Stopped;
        m_states[service] = Stopped;
    }
    if (changed)
        emit stateChanged();
}

void LocalServices::setRunning(bool running)
{
    if (running)
        start();
    else
        stop();
}

bool LocalServices::isRunning() const
{
    // One running service is enough here, whereas start() returns true only when both run.
    return m_states[Feedback] == Running || m_states[QAndA] == Running;
}

LocalServices::State LocalServices::state(Service service) const
{
    return m_states[service];
}

quint16 LocalServices::port(Service service) const
{
    const DemoHttpServer *target = server(service);
    // When port 0 was asked for, the real number is known only while listening; otherwise this
    // returns 0.
    return target->isListening() ? target->port() : m_ports[service];
}

QString LocalServices::errorString(Service service) const
{
    // Only PortTaken and Failed pass on the server's message.
    return m_states[service] == Running || m_states[service] == Stopped ? QString() : server(service)->errorString();
}

QString LocalServices::name(Service service)
{
    return service == Feedback ? QStringLiteral("feedback") : QStringLiteral("help Q&A");
}

QString LocalServices::describe(Service service) const
{
    const quint16 at = port(service);
    switch (m_states[service]) {
    case Running:
        return QStringLiteral("%1 demo service on http://127.0.0.1:%2").arg(name(service)).arg(at);
    case PortTaken:
        return QStringLiteral("%1 demo service not started: port %2 is in use (whatever listens there answers)")
            .arg(name(service))
            .arg(at);
    case Failed:
        return QStringLiteral("%1 demo service not started on port %2: %3")
            .arg(name(service))
            .arg(at)
            .arg(errorString(service));
    case Stopped:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("%1 demo service stopped").arg(name(service));
}

FeedbackDemoService *LocalServices::feedback() const
{
    return m_feedback;
}

QAndADemoService *LocalServices::qanda() const
{
    return m_qanda;
}

MemberDemoService *LocalServices::member() const
{
    return m_member;
}

ObjectStorageDemo *LocalServices::storage() const
{
    return m_storage;
}

DemoHttpServer *LocalServices::server(Service service) const
{
    // Anything other than Feedback maps to Q&A, so a new Service value needs its own branch here
    // and larger arrays for ports and states.
    if (service == Feedback)
        return m_feedback;
    return m_qanda;
}
