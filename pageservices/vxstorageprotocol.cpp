/*
 * Supplies the stateless steps from which VxUploadChain builds an upload. A file's content becomes
 * its key, key and stage become a signing query, and the signature cut from the answer goes into a
 * storage request. The part number and upload ID travel inside the resource text and are parsed
 * back out of it, so those parsers depend on the format the chain writes. Failures come back as an
 * empty string, 0 or false.
 */
#include "pageservices/vxstorageprotocol.h"

#include "platform/platformfiletypes.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QFile>
#include <QLocale>

#include <cctype>

namespace {

// The signer's query is built by plain concatenation; only "+" is written
// as %2B, because the Base64 texts hold it and a form decoder on the far
// side would read it as a space.
QString queryValue(const QString &text)
{
    QString value = text;
    value.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return value;
}

// The dot is kept and only the last one counts: "a/b.tar.gz" gives ".gz", "a.b/c" gives nothing.
QString extensionOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a directory name is no extension of the file.
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return QString();
    return path.mid(dot);
}

} // namespace

// A failure yields a wholly empty key, without the extension; registerFile() relies on that to
// leave the file unregistered.
QString VxStorageProtocol::fileKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The file is hashed as it is read. The error check keeps a read that broke off from passing
    // as the digest of the whole content.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QString();
    return QString::fromLatin1(hash.result().toHex()) + extensionOf(path);
}

QString VxStorageProtocol::keyOfUrl(const QString &url)
{
    // Without a "/" lastIndexOf() gives -1, and adding 1 makes the cut start at 0.
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

QString VxStorageProtocol::methodOf(int stage)
{
    return stage == WholeFile || stage == Part ? QStringLiteral("PUT") : QStringLiteral("POST");
}

// The chain gives this text to the signer and sends the same text again as the Date header, so it
// is made once for each signing.
QString VxStorageProtocol::gmtDate(const QDateTime &utc)
{
    // A fixed locale keeps day and month names English whatever the user's system language.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QLatin1String(" GMT");
}

QString VxStorageProtocol::contentTypeOf(const QString &key)
{
    const QString type = PlatformFileTypes::contentType(extensionOf(key));
    return type.isEmpty() ? QStringLiteral("application/unknown") : type;
}

QString VxStorageProtocol::authorisationUrl(const QString &feedbackBase, const QString &method, const QString &date,
                                            const QString &resource, const QString &uploadUrl,
                                            const QString &contentType)
{
    // Base64 keeps the "&" and "=" inside a resource such as "k?partNumber=1&uploadId=x" from
    // splitting this query.
    return feedbackBase + QLatin1String("/obxAuth/generate?") + QLatin1String("method=") + method
           + QLatin1String("&date=") + date + QLatin1String("&resource=")
           + queryValue(QString::fromLatin1(resource.toUtf8().toBase64())) + QLatin1String("&uri=")
           + queryValue(QString::fromLatin1(uploadUrl.toUtf8().toBase64())) + QLatin1String("&type=")
           + queryValue(contentType);
}

QString VxStorageProtocol::signatureOf(const QString &body)
{
    const int start = body.indexOf(QLatin1String("OBX"));
    // For the text "OBX a:b", with its quotes and a comma after them, start is 1, the comma is at
    // 9 and end is 8, so seven characters are taken and the closing quote is left out. Without a
    // comma end is -2 and the result is empty.
    const int end = body.lastIndexOf(QLatin1Char(',')) - 1;
    if (start < 0 || end <= start)
        return QString();
    return body.mid(start, end - start);
}

QString VxStorageProtocol::uploadIdOf(const QString &body)
{
    const QString open = QStringLiteral("<UploadId>");
    const int start = body.indexOf(open);
    const int end = body.lastIndexOf(QLatin1String("</UploadId>"));
    // Also guards against a closing tag that stands before the opening one. An empty element gives
    // an empty ID, which initiateFinished() treats as a failed step.
    if (start < 0 || end < start + open.size())
        return QString();
    return body.mid(start + open.size(), end - start - open.size());
}

// "k?partNumber=12&uploadId=x" gives 12. A missing or unreadable number gives 0, which readPart()
// refuses.
int VxStorageProtocol::partNumberOf(const QString &resource)
{
    const QString marker = QStringLiteral("partNumber=");
    const int start = resource.indexOf(marker);
    if (start < 0)
        return 0;
    const int from = start + marker.size();
    const int end = resource.indexOf(QLatin1Char('&'), from);
    return resource.mid(from, end < 0 ? -1 : end - from).toInt();
}

// Takes everything up to the end of the text, so uploadId has to stay the last parameter in the
// resource.
QString VxStorageProtocol::uploadIdOfResource(const QString &resource)
{
    const QString marker = QStringLiteral("uploadId=");
    const int start = resource.indexOf(marker);
    return start < 0 ? QString() : resource.mid(start + marker.size());
}

// Date, content type and resource must be the very texts the signer was asked about; the chain
// carries them over from the signing reply.
QNetworkRequest VxStorageProtocol::storageRequest(const QString &uploadUrl, const QString &signature,
                                                  qint64 contentLength, const QString &contentType,
                                                  const QString &date, const QString &host,
                                                  const QString &resource)
{
    QNetworkRequest request{QUrl(uploadUrl)};
    request.setRawHeader("Authorization", signature.toUtf8());
    request.setRawHeader("Content-Length", QByteArray::number(contentLength));
    // Sent with an empty value; a null array would drop the header.
    request.setRawHeader("Content-MD5", QByteArray(""));
    request.setRawHeader("Content-Type", contentType.toUtf8());
    request.setRawHeader("Date", date.toUtf8());
    request.setRawHeader("Host", host.toUtf8());
    request.setRawHeader("Resource", resource.toUtf8());
    request.setRawHeader("x-obx-acl", "public-read-write");
    return request;
}

QByteArray VxStorageProtocol::completionBody(const QStringList &etags)
{
    QString body = QStringLiteral("<CompleteMultipartUpload>");
    const QString part = QStringLiteral("<Part>\t\t\t\t   <PartNumber>%1</PartNumber>\t\t\t\t   <ETag>%2</ETag>\t\t\t\t   </Part>");
    // An ETag's place in the list decides its part number, so the list must be in part order. The
    // number is filled in first, so a "%1" within an ETag is not taken for a placeholder.
    for (int i = 0; i < etags.size(); ++i)
        body += part.arg(i + 1).arg(etags.at(i));
    body += QLatin1String("</CompleteMultipartUpload>");
    return body.toUtf8();
}

namespace {

QByteArray unquoted(const QByteArray &etag)
{
    QByteArray bare = etag.trimmed();
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (bare.size() >= 2 && bare.startsWith('"') && bare.endsWith('"'))
        bare = bare.mid(1, bare.size() - 2);
    return bare;
}

} // namespace

bool VxStorageProtocol::etagIsMd5(const QByteArray &etag)
{
    const QByteArray bare = unquoted(etag);
    if (bare.size() != 32)
        return false;
    for (const char c : bare) {
        // isxdigit() is undefined for negative values, which a plain char can hold.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool VxStorageProtocol::etagContradicts(const QByteArray &etag, const QByteArray &md5Hex)
{
    return etagIsMd5(etag) && unquoted(etag).toLower() != md5Hex.toLower();
}

bool VxStorageProtocol::etagConfirms(const QByteArray &etag, const QByteArray &md5Hex, bool anyEtags)
{
    // An MD5 is compared even when anyEtags is set. Otherwise anyEtags decides, and an empty ETag
    // never confirms.
    if (etagIsMd5(etag))
        return !etagContradicts(etag, md5Hex);
    return anyEtags && !unquoted(etag).isEmpty();
}

bool VxStorageProtocol::readPart(QFile &file, int n, QByteArray &buffer)
{
    // Part 3 starts at 2 * 5242880 = 10485760. When this fails, buffer keeps its earlier content.
    if (n < 1 || !file.seek(qint64(n - 1) * partSize))
        return false;
    buffer.resize(int(partSize));
    const qint64 got = file.read(buffer.data(), partSize);
    if (got < 0) {
        buffer.clear();
        return false;
    }
    // The last part is usually shorter than partSize, so the buffer is cut to what was read.
    // Reading 0 bytes still counts as success.
    buffer.resize(int(got));
    return true;
}
