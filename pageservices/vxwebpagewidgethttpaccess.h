#ifndef PAGESERVICES_VXWEBPAGEWIDGETHTTPACCESS_H
#define PAGESERVICES_VXWEBPAGEWIDGETHTTPACCESS_H

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

// One page request in flight: watches its reply and its own time-out and
// reports the first of finished, error and time-out, exactly once.
class VxWebpageWidgetHttpAccess : public QObject
{
    Q_OBJECT
public:
    VxWebpageWidgetHttpAccess(QNetworkReply *reply, const QString &callback, int timeout);
    ~VxWebpageWidgetHttpAccess() override;

    QString callback() const { return m_callback; }
    QString responseText() const { return m_responseText; }
    bool timedOut() const { return m_timedOut; }
    bool failed() const { return m_failed; }

    // The most a page request takes in: a page cannot make the host hold
    // more than this of one answer.
    static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;

    // Starts the time-out again from now.
    void restartTimer();

Q_SIGNALS:
    void done(VxWebpageWidgetHttpAccess *self);

private Q_SLOTS:
    void onDone();
    void onError();
    void onTimeout();
    void onReadyRead();

private:
    void disconnectAll();
    void cutOff();
    void emitDone();

    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    QString m_callback;
    int m_timeout;
    QString m_responseText;
    QByteArray m_body;
    bool m_timedOut = false;
    bool m_failed = false;
    bool m_doneSent = false;
};

#endif
