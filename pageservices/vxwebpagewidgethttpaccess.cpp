#include "pageservices/vxwebpagewidgethttpaccess.h"

#include "pageservices/vxbodydecoder.h"
#include "webpane/vxpageanswers.h"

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
    if (m_reply && !takeIn(m_reply->readAll()))
        return;
    if (m_decoder && !m_decoder->finish()) {
        cutOff();
        return;
    }
    // The whole body, NUL bytes included, as UTF-8 whatever charset the
    // reply names.
    QString text = QString::fromUtf8(m_body.constData(), m_body.size());
    m_body = QByteArray();
    const qint64 escaped = VxPageAnswers::escapedLength(text);
    if (escaped > maxAnswerBytes || !m_share.growTo(escaped)) {
        cutOff();
        return;
    }
    disconnectAll();
    m_responseText = std::move(text);
    emitDone();
}

void VxWebpageWidgetHttpAccess::dropBody()
{
    m_body = QByteArray();
    m_decoder.reset();
    m_share.release();
}

void VxWebpageWidgetHttpAccess::onError()
{
    disconnectAll();
    dropBody();
    m_failed = true;
    emitDone();
}

void VxWebpageWidgetHttpAccess::onTimeout()
{
    disconnectAll();
    dropBody();
    m_timedOut = true;
    emitDone();
}

void VxWebpageWidgetHttpAccess::onReadyRead()
{
    if (m_reply)
        takeIn(m_reply->readAll());
}

bool VxWebpageWidgetHttpAccess::takeIn(const QByteArray &chunk)
{
    if (!m_decoder) {
        m_decoder = VxBodyDecoder::decoderFor(m_reply, maxBodyBytes);
        // A plain body announced past the cap is not waited for.
        if (m_decoder->isIdentity() && m_reply
            && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBodyBytes) {
            cutOff();
            return false;
        }
    }
    const int before = m_body.size();
    if (!m_decoder->decode(chunk, m_body)) {
        cutOff();
        return false;
    }
    // What the body will cost in the answer, counted as it comes: a flood
    // of control characters stops long before its bytes reach the cap.
    m_escapedAtLeast += VxPageAnswers::escapedLengthAtLeast(m_body.constData() + before, m_body.size() - before);
    if (m_escapedAtLeast > maxAnswerBytes || !m_share.growTo(m_escapedAtLeast)) {
        cutOff();
        return false;
    }
    return true;
}

void VxWebpageWidgetHttpAccess::cutOff()
{
    // Past the cap: what came so far is dropped too, and the rest is not
    // waited for.
    disconnectAll();
    m_failed = true;
    dropBody();
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
    emitDone();
}
