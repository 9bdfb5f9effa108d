#ifndef TELLBOX_SERVICES_LOCALSERVICES_H
#define TELLBOX_SERVICES_LOCALSERVICES_H

#include <QObject>
#include <QString>

class DemoHttpServer;
class FeedbackDemoService;
class MemberDemoService;
class ObjectStorageDemo;
class QAndADemoService;

// The demo feedback and Q&A services of the sample host, on 127.0.0.1,
// switched on and off together. A port that something else already
// listens on is left to it.
class LocalServices : public QObject
{
    Q_OBJECT
public:
    enum Service { Feedback, QAndA };
    Q_ENUM(Service)
    enum State { Stopped, Running, PortTaken, Failed };
    Q_ENUM(State)

    // The fixed ports 9701 (feedback) and 9702 (Q&A), with the demo object
    // storage on 9703 where node and s3rver are installed.
    explicit LocalServices(QObject *parent = nullptr);
    // Other ports; 0 picks a free one. The membership service (port 9705
    // by default) starts and stops with the others.
    LocalServices(quint16 feedbackPort, quint16 qandaPort, QObject *parent = nullptr, quint16 memberPort = 0);
    ~LocalServices() override;

    // Starts what is not running yet; true when both run afterwards.
    bool start();
    void stop();
    void setRunning(bool running);
    // Whether at least one of the two is served from here.
    bool isRunning() const;

    State state(Service service) const;
    // The port asked for, or the one listened on while running.
    quint16 port(Service service) const;
    QString errorString(Service service) const;
    static QString name(Service service);
    // One line for a log or status bar: where the service answers, or why
    // it does not.
    QString describe(Service service) const;

    FeedbackDemoService *feedback() const;
    QAndADemoService *qanda() const;
    MemberDemoService *member() const;
    // The demo object storage, started and stopped with the two; null for
    // services on other ports.
    ObjectStorageDemo *storage() const;

Q_SIGNALS:
    void stateChanged();

private:
    DemoHttpServer *server(Service service) const;
    void startOne(Service service);

    FeedbackDemoService *m_feedback;
    QAndADemoService *m_qanda;
    MemberDemoService *m_member;
    quint16 m_memberPort;
    ObjectStorageDemo *m_storage = nullptr;
    quint16 m_ports[2];
    State m_states[2] = {Stopped, Stopped};
};

#endif
