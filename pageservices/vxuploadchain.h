#ifndef PAGESERVICES_VXUPLOADCHAIN_H
#define PAGESERVICES_VXUPLOADCHAIN_H

#include "pageservices/uploadfilerecord.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The upload of announced files to the object storage: each storage
// request is signed by the feedback service first, files over one part go
// up in parts, and a failed step starts again from its signing, a few
// times. Each step is a reply owned by the chain; its end reaches one of
// the handler's slots (getAuthFinished(), getUploadIDFinished(),
// uploadPartFinished(), uploadFinished()), which hand the reply back here.
// Outcomes leave through answered(), always as the chain's last act.
// Connections are kept, and the one the next step needs is opened while
// the current step runs; nothing of a request goes before its signature.
class VxUploadChain : public QObject
{
    Q_OBJECT
public:
    enum Step { Auth, Initiate, Part, Upload };

    // Where the steps go; asked once for every step, so that a changed
    // setting reaches the next one.
    struct Endpoints
    {
        QString signerBase;  // where uploads are signed
        QString storageBase; // ends in "/": a file's object is this and its key
        QString storageHost; // the storage requests' Host header
        bool anyEtags = false; // the storage's ETags need not be MD5s
    };
    using EndpointSource = Endpoints (*)();

    VxUploadChain(QNetworkAccessManager *network, QObject *handler, EndpointSource endpoints, QObject *parent);
    ~VxUploadChain() override;

    // Offers a file for upload; its key, or empty when it cannot be read.
    QString registerFile(const QString &path);
    // The page forgot what it was shown: no file is offered any more.
    void forgetFiles();
    // Forgets the files and drops every step in flight, unanswered.
    void dropAll();

    // Starts the upload of the file that url names (its key).
    void start(const QString &url, const QString &callback);
    // A step's reply finished; replies that are not this step's, not
    // finished or already handled are ignored.
    void stepFinished(QObject *reply, Step step);

    // Without progress for this long a step fails (and is retried).
    static int stepTimeoutMs();
    // 0 restores the default (tests only).
    static void setStepTimeoutMs(int ms);

    // However it progresses, a step fails (and is retried) when it has
    // not ended this long after it was sent: a peer that drips its answer
    // must not hold the page for ever.
    struct Deadlines
    {
        int signingMs = 60000;  // the signer's short answer
        int requestMs = 60000;  // initiate and completion, small bodies
        int bodyMs = 120000;    // a whole file or a part, 5 MiB at most
    };
    static Deadlines deadlines();
    // A default-made value restores the defaults (tests only).
    static void setDeadlines(const Deadlines &deadlines);

    // Before retry n (1 to 4) the chain pauses about 500 ms * 2^(n - 1),
    // give or take a quarter, so that a short outage of a service does not
    // use up the retries at once.
    static int retryPauseMs(int retry);
    // Runs resume after delayMs; by default a timer of the chain. Tests put
    // their own here to see the pauses and to end them when they choose;
    // resume does nothing once the chain has dropped its uploads or gone.
    using Pause = std::function<void(int delayMs, const std::function<void()> &resume)>;
    static void setPause(const Pause &pause);

    // The most a signer's and a storage's answer may hold.
    static constexpr qint64 maxSignerReplyBytes = 64 * 1024;
    static constexpr qint64 maxStorageReplyBytes = 1024 * 1024;

Q_SIGNALS:
    void answered(const QString &callback, bool uploaded);

private:
    QNetworkReply *take(QObject *sender, Step step);
    QNetworkReply *send(const QNetworkRequest &request, const QByteArray &verb, const QByteArray &body, Step step,
                        qint64 maxReply, int deadlineMs);
    void startUpload(const QString &key, const QString &callback);
    void requestAuthorisation(const QString &key, const QString &callback, int stage, const QString &param);
    void retry(QNetworkReply *reply);
    // Opens a connection for the request that follows the current one.
    void preconnect(const QString &url);
    void authFinished(QNetworkReply *auth);
    void initiateFinished(QNetworkReply *reply);
    void partFinished(QNetworkReply *reply);
    void uploadFinished(QNetworkReply *reply);

    QPointer<QNetworkAccessManager> network;
    QPointer<QObject> handler;
    EndpointSource endpoints;
    QMap<QString, UploadFileRecord> uploads;
    QStringList finishedUploads;
    // The one buffer that file contents go up from.
    QByteArray partBuffer;
    // Counts dropAll() calls: a pause begun before one ends in nothing.
    quint64 generation = 0;
};

#endif
