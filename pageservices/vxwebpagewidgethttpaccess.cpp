#include "pageservices/vxwebpagewidgethttpaccess.h"

VxWebpageWidgetHttpAccess::VxWebpageWidgetHttpAccess(QNetworkReply *reply, const QString &callback, int timeout)
    : m_reply(reply)
    , m_callback(callback)
    , m_timeout(timeout)
{
    connect(&m_timer, &QTimer::timeout, this, &VxWebpageWidgetHttpAccess::onTimeout);
    if (m_reply) {
        connect(m_reply, &QNetworkReply::finished, this, &VxWebpageWidgetHttpAccess::onDone);
        connect(m_reply, &QNetworkReply::errorOccurred, this, &VxWebpageWidgetHttpAccess::onError);
        connect(m_reply, &QNetworkReply::downloadProgress, this, &VxWebpageWidgetHttpAccess::onProgress);
    }
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_timeout);
    m_timer.start();
}

VxWebpageWidgetHttpAccess::~VxWebpageWidgetHttpAccess()
{
    if (m_reply) {
        m_reply->disconnect(this);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
    }
}

void VxWebpageWidgetHttpAccess::restartTimer()
{
    m_timer.start();
}

void VxWebpageWidgetHttpAccess::disconnectAll()
{
    m_timer.stop();
    m_timer.disconnect(this);
    if (m_reply)
        m_reply->disconnect(this);
}

void VxWebpageWidgetHttpAccess::emitDone()
{
    if (m_doneSent)
        return;
    m_doneSent = true;
    Q_EMIT done(this);
}

void VxWebpageWidgetHttpAccess::onDone()
{
    disconnectAll();
    if (m_reply)
        m_responseText = QString::fromUtf8(m_reply->readAll());
    emitDone();
}

void VxWebpageWidgetHttpAccess::onError()
{
    disconnectAll();
    m_failed = true;
    emitDone();
}

void VxWebpageWidgetHttpAccess::onTimeout()
{
    disconnectAll();
    m_timedOut = true;
    emitDone();
}

void VxWebpageWidgetHttpAccess::onProgress(qint64 received, qint64 total)
{
    if (received <= maxBodyBytes && total <= maxBodyBytes)
        return;
    // Cut off before the rest arrives: what came so far is dropped too.
    disconnectAll();
    m_failed = true;
    m_tooLarge = true;
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
    emitDone();
}
