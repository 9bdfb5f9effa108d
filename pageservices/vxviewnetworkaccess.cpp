#include "pageservices/vxviewnetworkaccess.h"

#include "pageservices/vxbodydecoder.h"

#include <QNetworkReply>
#include <QPointer>
#include <QWebPage>

#include <memory>

namespace {

// The most of a compressed body that waits unread in Qt's buffer.
constexpr qint64 readAhead = 256 * 1024;

// An http(s) reply as the engine sees it: the real reply's metadata, and
// its body undone of its Content-Encoding within the cap. Past the cap the
// real reply is aborted and this one ends with an error.
class BoundedReply : public QNetworkReply
{
public:
    BoundedReply(QNetworkReply *inner, qint64 cap, VxViewNetworkAccess *access)
        : QNetworkReply(access)
        , m_inner(inner)
        , m_cap(cap)
        , m_access(access)
    {
        setRequest(inner->request());
        setOperation(inner->operation());
        setUrl(inner->url());
        open(QIODevice::ReadOnly);
        // The real reply stays the manager's child: the manager deletes all
        // its replies when it goes, and would delete a child of ours twice.
        inner->setReadBufferSize(readAhead);
        connect(inner, &QNetworkReply::metaDataChanged, this, [this] {
            copyMetaData();
            Q_EMIT metaDataChanged();
        });
        connect(inner, &QIODevice::readyRead, this, [this] { pull(); });
        connect(inner, &QNetworkReply::errorOccurred, this, [this](NetworkError code) {
            if (m_done)
                return;
            setError(code, m_inner->errorString());
            Q_EMIT errorOccurred(code);
        });
        connect(inner, &QNetworkReply::finished, this, [this] { innerFinished(); });
        connect(inner, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
        connect(inner, &QNetworkReply::redirected, this, &QNetworkReply::redirected);
        connect(inner, &QNetworkReply::encrypted, this, &QNetworkReply::encrypted);
#if QT_CONFIG(ssl)
        connect(inner, &QNetworkReply::sslErrors, this, &QNetworkReply::sslErrors);
#endif
    }

    ~BoundedReply() override
    {
        if (m_inner) {
            m_inner->disconnect(this);
            if (m_inner->isRunning())
                m_inner->abort();
            m_inner->deleteLater();
        }
    }

    void abort() override
    {
        if (m_done)
            return;
        end(OperationCanceledError, QStringLiteral("Operation canceled"));
    }

    void close() override
    {
        if (m_inner)
            m_inner->close();
        QNetworkReply::close();
    }

    qint64 bytesAvailable() const override
    {
        return QNetworkReply::bytesAvailable() + (m_body.size() - m_read);
    }

    void ignoreSslErrors() override
    {
        if (m_inner)
            m_inner->ignoreSslErrors();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_body.size() - m_read);
        if (n <= 0)
            return m_done ? -1 : 0;
        memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += int(n);
        // The engine reads in small pieces: move what is left only once
        // most of the buffer has been read.
        if (m_read == m_body.size()) {
            m_body.clear();
            m_read = 0;
        } else if (m_read > 1024 * 1024 && m_read > m_body.size() / 2) {
            m_body.remove(0, m_read);
            m_read = 0;
        }
        return n;
    }

#if QT_CONFIG(ssl)
    void sslConfigurationImplementation(QSslConfiguration &configuration) const override
    {
        if (m_inner)
            configuration = m_inner->sslConfiguration();
    }
#endif

private:
    void copyMetaData()
    {
        if (!m_decoder)
            m_decoder = VxBodyDecoder::decoderFor(m_inner, m_cap);
        static const QNetworkRequest::Attribute attributes[] = {
            QNetworkRequest::HttpStatusCodeAttribute,       QNetworkRequest::HttpReasonPhraseAttribute,
            QNetworkRequest::RedirectionTargetAttribute,    QNetworkRequest::ConnectionEncryptedAttribute,
            QNetworkRequest::SourceIsFromCacheAttribute,    QNetworkRequest::HttpPipeliningWasUsedAttribute,
            QNetworkRequest::Http2WasUsedAttribute,
        };
        for (const auto attribute : attributes)
            setAttribute(attribute, m_inner->attribute(attribute));
        const bool decoded = !m_decoder->isIdentity();
        for (const RawHeaderPair &header : m_inner->rawHeaderPairs()) {
            // A body we inflate is neither compressed nor of the sent length.
            const QByteArray name = header.first.toLower();
            if (decoded && (name == "content-encoding" || name == "content-length"))
                continue;
            setRawHeader(header.first, header.second);
        }
        setUrl(m_inner->url());
    }

    void pull()
    {
        if (m_done || !m_inner)
            return;
        if (!m_decoder) {
            copyMetaData();
            // A plain body announced past the cap is not waited for.
            if (m_decoder->isIdentity() && m_inner->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_cap) {
                refuse(UnknownContentError);
                return;
            }
        }
        const QByteArray chunk = m_inner->readAll();
        const int before = m_body.size();
        if (!m_decoder->decode(chunk, m_body)) {
            refuse(m_decoder->status() == VxBodyDecoder::TooLarge ? UnknownContentError : ProtocolFailure);
            return;
        }
        if (m_body.size() > before) {
            Q_EMIT readyRead();
            if (!m_done)
                Q_EMIT downloadProgress(m_decoder->decodedBytes(), -1);
        }
    }

    void innerFinished()
    {
        if (m_done || !m_inner)
            return;
        pull();
        if (m_done)
            return;
        if (m_inner->error() == NoError && m_decoder && !m_decoder->finish()) {
            refuse(ProtocolFailure);
            return;
        }
        m_done = true;
        setFinished(true);
        Q_EMIT finished();
    }

    void refuse(NetworkError code)
    {
        const qint64 delivered = m_decoder ? m_decoder->decodedBytes() : 0;
        const QUrl address = url();
        const QPointer<VxViewNetworkAccess> access = m_access;
        end(code, code == UnknownContentError ? QStringLiteral("The body is larger than the page may load")
                                              : QStringLiteral("The body could not be decoded"));
        if (access)
            Q_EMIT access->replyRefused(address, delivered);
    }

    // Stops the real reply and ends this one with code; what was not read
    // yet is dropped.
    void end(NetworkError code, const QString &text)
    {
        m_done = true;
        if (m_inner) {
            m_inner->disconnect(this);
            if (m_inner->isRunning())
                m_inner->abort();
        }
        m_body.clear();
        m_read = 0;
        m_decoder.reset();
        setError(code, text);
        setFinished(true);
        const QPointer<BoundedReply> alive(this);
        Q_EMIT errorOccurred(code);
        if (alive)
            Q_EMIT finished();
    }

    QPointer<QNetworkReply> m_inner;
    qint64 m_cap;
    QPointer<VxViewNetworkAccess> m_access;
    std::unique_ptr<VxBodyDecoder> m_decoder;
    QByteArray m_body;
    int m_read = 0;
    bool m_done = false;
};

// A load that is not served: it ends with code, after the engine has had
// the reply (or at once, for a load that waits for its end).
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, NetworkError code,
                 const QString &text, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        setError(code, text);
        setFinished(true);
        QMetaObject::invokeMethod(
            this,
            [this, code] {
                Q_EMIT errorOccurred(code);
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

VxViewNetworkAccess::VxViewNetworkAccess(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

void VxViewNetworkAccess::install(QWebPage *page)
{
    if (page)
        page->setNetworkAccessManager(new VxViewNetworkAccess(page));
}

QNetworkReply *VxViewNetworkAccess::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    const QString scheme = request.url().scheme().toLower();
    // Pages never read the machine's files; the add-on's own pages are qrc:.
    if (scheme == QLatin1String("file"))
        return new RefusedReply(op, request, QNetworkReply::ContentAccessDenied,
                                QStringLiteral("Local files are not served to pages"), this);
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // A load that waits for its end (a synchronous XHR) would be read whole
    // by Qt before any cap could be counted.
    if (request.attribute(QNetworkRequest::SynchronousRequestAttribute).toBool())
        return new RefusedReply(op, request, QNetworkReply::ProtocolInvalidOperationError,
                                QStringLiteral("Synchronous requests are not served to pages"), this);
    QNetworkRequest bounded(request);
    VxBodyDecoder::offerEncodings(bounded);
    return new BoundedReply(QNetworkAccessManager::createRequest(op, bounded, outgoingData), maxResourceBytes, this);
}
