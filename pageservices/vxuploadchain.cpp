#include "pageservices/vxuploadchain.h"

#include "pageservices/vxstorageprotocol.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace {

const char stepProperty[] = "vxStep";
const char handledProperty[] = "vxHandled";
const char bodyMd5Property[] = "vxBodyMd5";
const char tooLargeProperty[] = "vxTooLarge";
const char lateProperty[] = "vxLate";
const char anyEtagsProperty[] = "vxAnyEtags";
const char signerProperty[] = "vxSigner";

constexpr int defaultStepTimeoutMs = 30000;
int stepTimeout = defaultStepTimeoutMs;
VxUploadChain::Deadlines stepDeadlines;
VxUploadChain::Pause retryPause;

constexpr int firstRetryPauseMs = 500;

QByteArray md5Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// A file key is the hex MD5 of the announced content, then its extension.
QString announcedDigest(const QString &key)
{
    return key.left(32);
}

bool replyFailed(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError || reply->property(tooLargeProperty).toBool()
        || reply->property(lateProperty).toBool())
        return true;
    // Redirects are not followed: only a 2xx answer did the work.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status < 200 || status > 299;
}

const char *handlerSlot(VxUploadChain::Step step)
{
    switch (step) {
    case VxUploadChain::Auth: return SLOT(getAuthFinished());
    case VxUploadChain::Initiate: return SLOT(getUploadIDFinished());
    case VxUploadChain::Part: return SLOT(uploadPartFinished());
    case VxUploadChain::Upload: break;
    }
    return SLOT(uploadFinished());
}

} // namespace

VxUploadChain::VxUploadChain(QNetworkAccessManager *network, QObject *handler, EndpointSource endpoints,
                             QObject *parent)
    : QObject(parent)
    , network(network)
    , handler(handler)
    , endpoints(endpoints)
{
}

VxUploadChain::~VxUploadChain()
{
    // The replies are ours; they must not outlive their network object,
    // so they go now, unanswered.
    dropAll();
}

int VxUploadChain::stepTimeoutMs()
{
    return stepTimeout;
}

void VxUploadChain::setStepTimeoutMs(int ms)
{
    stepTimeout = ms > 0 ? ms : defaultStepTimeoutMs;
}

VxUploadChain::Deadlines VxUploadChain::deadlines()
{
    return stepDeadlines;
}

void VxUploadChain::setDeadlines(const Deadlines &deadlines)
{
    stepDeadlines = deadlines;
}

int VxUploadChain::retryPauseMs(int retry)
{
    // Doubling from 500 ms, with a quarter of jitter either way so that
    // clients that failed together do not come back together; the ranges
    // of successive retries do not overlap, so each pause is longer.
    const int base = firstRetryPauseMs << qBound(0, retry - 1, 3);
    return base * 3 / 4 + int(QRandomGenerator::global()->bounded(base / 2));
}

void VxUploadChain::setPause(const Pause &pause)
{
    retryPause = pause;
}

QString VxUploadChain::registerFile(const QString &path)
{
    const QString key = VxStorageProtocol::fileKey(path);
    if (!key.isEmpty())
        uploads[key].path = path;
    return key;
}

void VxUploadChain::forgetFiles()
{
    uploads.clear();
}

void VxUploadChain::dropAll()
{
    // Pauses still running end in nothing.
    ++generation;
    const QList<QTimer *> pauses = findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(pauses);
    // Cut from their handlers first, or the abort would retry.
    const QList<QNetworkReply *> replies = findChildren<QNetworkReply *>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkReply *reply : replies) {
        reply->disconnect();
        reply->abort();
        delete reply;
    }
    uploads.clear();
}

QNetworkReply *VxUploadChain::send(const QNetworkRequest &request, const QByteArray &verb, const QByteArray &body,
                                   Step step, qint64 maxReply, int deadlineMs)
{
    if (!network)
        return nullptr;
    QNetworkRequest timed(request);
    // A peer that takes the connection and then says nothing must not hold
    // the page's answer for ever.
    timed.setTransferTimeout(stepTimeout);
    // Answers stay as sent: Qt would otherwise inflate a compressed one
    // before the caps below could count it, and a few kilobytes can
    // inflate to gigabytes.
    timed.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = verb == "PUT" ? network->put(timed, body)
                         : verb == "POST" ? network->post(timed, body)
                                          : network->get(timed);
    reply->setParent(this);
    reply->setProperty(stepProperty, int(step));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxReply](qint64 received, qint64 total) {
        // An answer of this size is no answer of a signer or a storage.
        if (received > maxReply || total > maxReply) {
            // The reply may already hold all of it, and then aborting
            // changes nothing: the mark makes it a failed step either way.
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    // A peer that keeps sending a byte now and then never stalls: the
    // step's whole time is bounded as well.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        reply->setProperty(lateProperty, true);
        reply->abort();
    });
    deadline->start(deadlineMs);
    connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    if (handler)
        connect(reply, SIGNAL(finished()), handler, handlerSlot(step));
    return reply;
}

QNetworkReply *VxUploadChain::take(QObject *sender, Step step)
{
    // Pages can call the handlers too, even from inside one while sender()
    // still names its reply: each reply is taken once, by its own step.
    auto *reply = qobject_cast<QNetworkReply *>(sender);
    if (!reply || reply->parent() != this || !reply->isFinished() || !reply->property(stepProperty).isValid()
        || reply->property(stepProperty).toInt() != int(step) || reply->property(handledProperty).toBool())
        return nullptr;
    reply->setProperty(handledProperty, true);
    // The chain goes on in new replies; this one has nothing more to say.
    reply->deleteLater();
    return reply;
}

void VxUploadChain::stepFinished(QObject *sender, Step step)
{
    QNetworkReply *reply = take(sender, step);
    if (!reply)
        return;
    switch (step) {
    case Auth: authFinished(reply); break;
    case Initiate: initiateFinished(reply); break;
    case Part: partFinished(reply); break;
    case Upload: uploadFinished(reply); break;
    }
}

void VxUploadChain::start(const QString &url, const QString &callback)
{
    const QString key = VxStorageProtocol::keyOfUrl(url);
    auto record = uploads.find(key);
    if (record == uploads.end()) {
        Q_EMIT answered(callback, finishedUploads.contains(key));
        return;
    }
    record->retryCount = 0;
    record->etags.clear();
    record->sentDigest = std::make_shared<QCryptographicHash>(QCryptographicHash::Md5);
    record->hashedParts = 0;
    startUpload(key, callback);
}

void VxUploadChain::startUpload(const QString &key, const QString &callback)
{
    const QFileInfo file(uploads.value(key).path);
    if (!file.exists()) {
        Q_EMIT answered(callback, false);
        return;
    }
    if (file.size() > VxStorageProtocol::partSize)
        requestAuthorisation(key, callback, VxStorageProtocol::Initiate, key + QLatin1String("?uploads"));
    else
        requestAuthorisation(key, callback, VxStorageProtocol::WholeFile, key);
}

void VxUploadChain::requestAuthorisation(const QString &key, const QString &callback, int stage,
                                         const QString &param)
{
    const Endpoints to = endpoints();
    const QString method = VxStorageProtocol::methodOf(stage);
    const QString date = VxStorageProtocol::gmtDate(QDateTime::currentDateTimeUtc());
    const QString resource = QLatin1String("/zefro/") + param;
    const QString uploadUrl = to.storageBase + param;
    const QString contentType = VxStorageProtocol::contentTypeOf(key);

    QNetworkRequest request(QUrl(VxStorageProtocol::authorisationUrl(to.signerBase, method,
                                                                     date, resource, uploadUrl, contentType)));
    request.setRawHeader("x-obx-acl", "public-read-write");
    QNetworkReply *reply = send(request, "GET", QByteArray(), Auth, maxSignerReplyBytes, stepDeadlines.signingMs);
    if (!reply) {
        Q_EMIT answered(callback, false);
        return;
    }
    reply->setProperty("fileMd5", key);
    reply->setProperty("gmtTime", date);
    reply->setProperty("resource", resource);
    reply->setProperty("uploadUrl", uploadUrl);
    // The storage request this signing is for goes where the settings said
    // now, without reading them again.
    reply->setProperty("storageHost", to.storageHost);
    reply->setProperty(anyEtagsProperty, to.anyEtags);
    reply->setProperty(signerProperty, to.signerBase);
    reply->setProperty("sdkName", stage);
    reply->setProperty("callback", callback);
    reply->setProperty("contentType", contentType);
    reply->setProperty("param", param);
    // The storage request follows this signing: its connection opens while
    // the signer answers. Only the handshake goes ahead, nothing of the
    // request.
    preconnect(uploadUrl);
}

void VxUploadChain::retry(QNetworkReply *reply)
{
    const QString key = reply->property("fileMd5").toString();
    const QString callback = reply->property("callback").toString();
    auto record = uploads.find(key);
    if (record == uploads.end() || record->retryCount >= VxStorageProtocol::maxRetries) {
        Q_EMIT answered(callback, false);
        return;
    }
    ++record->retryCount;
    const int stage = reply->property("sdkName").toInt();
    const QString param = reply->property("param").toString();
    QPointer<VxUploadChain> self(this);
    const quint64 begun = generation;
    const auto resume = [self, begun, key, callback, stage, param] {
        if (!self || self->generation != begun)
            return;
        // The page may have forgotten the file meanwhile.
        if (!self->uploads.contains(key)) {
            Q_EMIT self->answered(callback, false);
            return;
        }
        self->requestAuthorisation(key, callback, stage, param);
    };
    const int delayMs = retryPauseMs(record->retryCount);
    if (retryPause) {
        retryPause(delayMs, resume);
        return;
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, resume] {
        timer->deleteLater();
        resume();
    });
    timer->start(delayMs);
}

void VxUploadChain::preconnect(const QString &url)
{
    const QUrl to(url);
    if (!network || !to.isValid() || to.host().isEmpty())
        return;
    const QString scheme = to.scheme().toLower();
    if (scheme == QLatin1String("https"))
        network->connectToHostEncrypted(to.host(), quint16(to.port(443)));
    else if (scheme == QLatin1String("http"))
        network->connectToHost(to.host(), quint16(to.port(80)));
    else
        return;
    // Qt makes a reply of its own for the opening, the network object's
    // newest child, and keeps it until the network object goes: let it go
    // once the connection is open (deleting it earlier would close it).
    const QObjectList &children = network->children();
    auto *opening = children.isEmpty() ? nullptr : qobject_cast<QNetworkReply *>(children.constLast());
    if (!opening || !opening->url().scheme().startsWith(QLatin1String("preconnect-")))
        return;
    if (opening->isFinished())
        opening->deleteLater();
    else
        connect(opening, &QNetworkReply::finished, opening, &QObject::deleteLater);
}

void VxUploadChain::authFinished(QNetworkReply *auth)
{
    if (replyFailed(auth)) {
        retry(auth);
        return;
    }
    const QString signature = VxStorageProtocol::signatureOf(QString::fromUtf8(auth->readAll()));
    // A signer answer without a signature is a failed signing: sending the
    // request unsigned could only be refused, or worse, be let through.
    if (signature.isEmpty()) {
        retry(auth);
        return;
    }

    const QString key = auth->property("fileMd5").toString();
    const QString callback = auth->property("callback").toString();
    const QString param = auth->property("param").toString();
    const QString resource = auth->property("resource").toString();
    const int stage = auth->property("sdkName").toInt();
    const auto record = uploads.find(key);
    if (record == uploads.end()) {
        // The page reloaded and forgot the file.
        Q_EMIT answered(callback, false);
        return;
    }

    QByteArray body;
    QByteArray bodyMd5;
    int blockNum = 0;
    QString uploadId;
    switch (stage) {
    case VxStorageProtocol::WholeFile:
    case VxStorageProtocol::Part: {
        QFile file(record->path);
        if (!file.open(QIODevice::ReadOnly)) {
            Q_EMIT answered(callback, false);
            return;
        }
        blockNum = stage == VxStorageProtocol::Part ? VxStorageProtocol::partNumberOf(resource) : 1;
        uploadId = VxStorageProtocol::uploadIdOfResource(resource);
        if (!VxStorageProtocol::readPart(file, blockNum, partBuffer)) {
            Q_EMIT answered(callback, false);
            return;
        }
        body = partBuffer;
        bodyMd5 = md5Hex(body);
        // The key names the content the page was shown: a file that has
        // changed since must not go up under it as if it were that file.
        if (stage == VxStorageProtocol::WholeFile && bodyMd5 != announcedDigest(key).toLatin1()) {
            Q_EMIT answered(callback, false);
            return;
        }
        if (stage == VxStorageProtocol::Part && record->sentDigest && blockNum == record->hashedParts + 1) {
            record->sentDigest->addData(body);
            record->hashedParts = blockNum;
        }
        break;
    }
    case VxStorageProtocol::Initiate:
        break;
    case VxStorageProtocol::Complete:
        if (!record->sentDigest || record->hashedParts != record->etags.size()
            || QString::fromLatin1(record->sentDigest->result().toHex()) != announcedDigest(key)) {
            Q_EMIT answered(callback, false);
            return;
        }
        body = VxStorageProtocol::completionBody(record->etags);
        break;
    default:
        Q_EMIT answered(callback, false);
        return;
    }

    const QNetworkRequest request = VxStorageProtocol::storageRequest(
        auth->property("uploadUrl").toString(), signature, body.size(), auth->property("contentType").toString(),
        auth->property("gmtTime").toString(), auth->property("storageHost").toString(), resource);
    const Step step = stage == VxStorageProtocol::Initiate ? Initiate
                    : stage == VxStorageProtocol::Part     ? Part
                                                           : Upload;
    const int deadlineMs = stage == VxStorageProtocol::WholeFile || stage == VxStorageProtocol::Part
                               ? stepDeadlines.bodyMs
                               : stepDeadlines.requestMs;
    QNetworkReply *reply = send(request, VxStorageProtocol::methodOf(stage).toLatin1(), body, step,
                                maxStorageReplyBytes, deadlineMs);
    if (!reply) {
        Q_EMIT answered(callback, false);
        return;
    }
    reply->setProperty("fileMd5", key);
    reply->setProperty("callback", callback);
    reply->setProperty("sdkName", stage);
    reply->setProperty("param", param);
    reply->setProperty(bodyMd5Property, bodyMd5);
    reply->setProperty(anyEtagsProperty, auth->property(anyEtagsProperty));
    if (step == Part) {
        reply->setProperty("blockNum", blockNum);
        reply->setProperty("uploadID", uploadId);
    }
    // Another signing follows an initiate or a part: its connection opens
    // while the storage answers.
    if (step == Initiate || step == Part)
        preconnect(auth->property(signerProperty).toString());
}

void VxUploadChain::initiateFinished(QNetworkReply *reply)
{
    const QString uploadId =
        replyFailed(reply) ? QString() : VxStorageProtocol::uploadIdOf(QString::fromUtf8(reply->readAll()));
    // Parts sent under an empty upload ID could never be put together.
    if (uploadId.isEmpty()) {
        retry(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    requestAuthorisation(key, reply->property("callback").toString(), VxStorageProtocol::Part,
                         key + QLatin1String("?partNumber=1&uploadId=") + uploadId);
}

void VxUploadChain::partFinished(QNetworkReply *reply)
{
    const QByteArray etag = reply->rawHeader("ETag");
    if (replyFailed(reply) || !VxStorageProtocol::etagConfirms(etag, reply->property(bodyMd5Property).toByteArray(),
                                                                  reply->property(anyEtagsProperty).toBool())) {
        retry(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    const QString callback = reply->property("callback").toString();
    auto record = uploads.find(key);
    if (record == uploads.end()) {
        Q_EMIT answered(callback, false);
        return;
    }
    record->etags.append(QString::fromUtf8(etag));

    const QFileInfo file(record->path);
    if (!file.exists()) {
        Q_EMIT answered(callback, false);
        return;
    }
    const int n = reply->property("blockNum").toInt();
    const QString uploadId = reply->property("uploadID").toString();
    // A file that ends on a part boundary is complete after that part: no
    // empty part follows.
    if (qint64(n) * VxStorageProtocol::partSize >= file.size())
        requestAuthorisation(key, callback, VxStorageProtocol::Complete, key + QLatin1String("?uploadId=") + uploadId);
    else
        requestAuthorisation(key, callback, VxStorageProtocol::Part,
                             key + QLatin1String("?partNumber=") + QString::number(n + 1)
                                 + QLatin1String("&uploadId=") + uploadId);
}

void VxUploadChain::uploadFinished(QNetworkReply *reply)
{
    if (replyFailed(reply)) {
        retry(reply);
        return;
    }
    const int stage = reply->property("sdkName").toInt();
    // The whole file is checked as each part is: its ETag must name what
    // was sent.
    if (stage == VxStorageProtocol::WholeFile
        && !VxStorageProtocol::etagConfirms(reply->rawHeader("ETag"), reply->property(bodyMd5Property).toByteArray(),
                                           reply->property(anyEtagsProperty).toBool())) {
        retry(reply);
        return;
    }
    // Storage services may answer a failed completion with 200 and an
    // error document.
    if (stage == VxStorageProtocol::Complete && reply->readAll().contains("<Error>")) {
        retry(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    uploads.remove(key);
    finishedUploads.append(key);
    Q_EMIT answered(reply->property("callback").toString(), true);
}
