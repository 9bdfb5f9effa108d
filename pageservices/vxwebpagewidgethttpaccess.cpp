#include "pageservices/vxwebpagewidgethttpaccess.h"

namespace {
constexpr qint64 readAhead = 1024 * 1024;
} // namespace

VxWebpageWidgetHttpAccess::VxWebpageWidgetHttpAccess(QNetworkReply *reply, const QString &callback, int timeout)
    : m_reply(reply)
    , m_callback(callback)
    , m_timeout(timeout)
{
    connect(&m_timer, &QTimer::timeout, this, &VxWebpageWidgetHttpAccess::onTimeout);
    if (m_reply) {
        connect(m_reply, &QNetworkReply::finished, this, &VxWebpageWidgetHttpAccess::onDone);
        connect(m_reply, &QNetworkReply::errorOccurred, this, &VxWebpageWidgetHttpAccess::onError);
        connect(m_reply, &QIODevice::readyRead, this, &VxWebpageWidgetHttpAccess::onReadyRead);
        // The network thread stops reading once this much waits unread, so
        // the body is taken in as fast as it is read here and no faster.
        m_reply->setReadBufferSize(readAhead);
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
    if (m_reply)
        m_body += m_reply->readAll();
    if (m_body.size() > maxBodyBytes) {
        cutOff();
        return;
    }
    disconnectAll();
    m_responseText = QString::fromUtf8(m_body);
    m_body = QByteArray();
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

void VxWebpageWidgetHttpAccess::onReadyRead()
{
    if (!m_reply)
        return;
    // A body announced past the cap is not waited for.
    if (m_body.isEmpty() && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBodyBytes) {
        cutOff();
        return;
    }
    m_body += m_reply->readAll();
    if (m_body.size() > maxBodyBytes)
        cutOff();
}

void VxWebpageWidgetHttpAccess::cutOff()
{
    // Past the cap: what came so far is dropped too, and the rest is not
    // waited for.
    disconnectAll();
    m_failed = true;
    m_body = QByteArray();
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
    emitDone();
}
