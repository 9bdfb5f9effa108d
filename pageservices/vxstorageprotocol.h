#ifndef PAGESERVICES_VXSTORAGEPROTOCOL_H
#define PAGESERVICES_VXSTORAGEPROTOCOL_H

#include <QByteArray>
#include <QDateTime>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

class QFile;

// The texts of the object-storage upload: file keys, the signer's query,
// the storage requests and the multipart bodies. The bridge drives the
// chain; everything here is free of state.
class VxStorageProtocol
{
public:
    enum Stage { WholeFile = 0, Initiate = 1, Part = 2, Complete = 3 };

    static constexpr qint64 partSize = 5242880;
    static constexpr int maxRetries = 4;

    // The lower-case MD5 of the whole content followed by the path's text
    // from its last "." on; the digest is empty when the file cannot be
    // read.
    static QString fileKey(const QString &path);
    // The key's text from its last "/" on, the whole text without one.
    static QString keyOfUrl(const QString &url);

    static QString methodOf(int stage);
    // "ddd, dd MMM yyyy HH:mm:ss GMT" in English names.
    static QString gmtDate(const QDateTime &utc);
    // The registered type of the key's extension, "application/unknown"
    // when there is none.
    static QString contentTypeOf(const QString &key);

    // The signer's address for one storage request.
    static QString authorisationUrl(const QString &feedbackBase, const QString &method, const QString &date,
                                    const QString &resource, const QString &uploadUrl, const QString &contentType);
    // The signature of a signer's answer: from the first "OBX" to before
    // the character in front of its last ","; empty when the answer holds
    // none.
    static QString signatureOf(const QString &body);
    // The text between the first <UploadId> and the last </UploadId>.
    static QString uploadIdOf(const QString &body);
    // The part number and upload ID that a part's resource names.
    static int partNumberOf(const QString &resource);
    static QString uploadIdOfResource(const QString &resource);

    static QNetworkRequest storageRequest(const QString &uploadUrl, const QString &signature, qint64 contentLength,
                                          const QString &contentType, const QString &date, const QString &host,
                                          const QString &resource);
    static QByteArray completionBody(const QStringList &etags);

    // Whether an ETag is an MD5 in hex (32 digits), quoted or bare.
    static bool etagIsMd5(const QByteArray &etag);
    // Whether an ETag names the MD5 of the bytes sent. An answer without
    // an ETag, or with one that is not a plain MD5, says nothing either way.
    static bool etagContradicts(const QByteArray &etag, const QByteArray &md5Hex);
    // What a stored body's answer must show, the same for a whole file as
    // for each part: the MD5 of the bytes sent as its ETag. Where the
    // storage is known to name bodies otherwise (anyEtags), any ETag that
    // is not an MD5 will do, but an MD5 must still be the right one.
    static bool etagConfirms(const QByteArray &etag, const QByteArray &md5Hex, bool anyEtags);
    // Part n (from 1) of an open file into buffer, which is reused.
    static bool readPart(QFile &file, int n, QByteArray &buffer);
};

#endif
