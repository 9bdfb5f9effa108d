#ifndef PAGESERVICES_VXWEBPAGEWIDGETHTTPACCESS_H
#define PAGESERVICES_VXWEBPAGEWIDGETHTTPACCESS_H

#include "pageservices/vxanswerbudget.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

class VxBodyDecoder;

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
    // The body, handed over: the object keeps none of it.
    QString takeResponseText() { return std::exchange(m_responseText, QString()); }
    bool timedOut() const { return m_timedOut; }
    bool failed() const { return m_failed; }

    // The most a page request takes in, counted twice: the body once its
    // Content-Encoding is undone, and the same body escaped as it will
    // stand in the answer. A page cannot make the host hold more of one
    // answer; all answers together share VxAnswerBudget::totalBytes.
    static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;
    static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;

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
    bool takeIn(const QByteArray &chunk);
    void dropBody();

    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    QString m_callback;
    int m_timeout;
    QString m_responseText;
    QByteArray m_body;
    std::unique_ptr<VxBodyDecoder> m_decoder;
    qint64 m_escapedAtLeast = 0;
    VxAnswerBudget m_share;
    bool m_timedOut = false;
    bool m_failed = false;
    bool m_doneSent = false;
};

#endif
