/*
 * Answers signing requests for uploads to the demo storage. generate() validates the query,
 * decodes resource and uri, builds the text with stringToSign(), signs it with authorization() and
 * writes the JSON reply by hand. The key lives in a function static, so signatures agree within
 * one process and differ after a restart.
 */
#include "storagesigner.h"

#include "demohttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrl>

namespace {

// Nothing checks these signatures but the demo itself: a key made fresh
// for each run is enough, and none is kept anywhere.
const QByteArray &signingKey()
{
    static const QByteArray key = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        // fillRange() counts 32-bit words: 32 bytes are 8 words. A size that is no multiple of 4
        // would leave the last bytes unset.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    return key;
}

bool decodeBase64(const QString &text, QString *decoded)
{
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without an error, so it is refused separately. On failure *decoded is
    // left alone.
    if (!result || text.isEmpty())
        return false;
    *decoded = QString::fromUtf8(result.decoded);
    return true;
}

} // namespace

void StorageSigner::addTo(DemoHttpServer *server)
{
    server->route(QStringLiteral("/obxAuth/generate"), &StorageSigner::generate, {"GET"});
}

// Gives six lines joined by newlines, the second one empty: PUT, nothing, image/png, the date, the
// acl header, /zefro/a.png. Any change in order or newlines changes the signature.
QByteArray StorageSigner::stringToSign(const QString &method, const QString &contentType, const QString &date,
                                       const QString &resource)
{
    // The storage requests carry an empty Content-MD5.
    return (method + QLatin1String("\n\n") + contentType + QLatin1Char('\n') + date
            + QLatin1String("\nx-obx-acl:public-read-write\n") + resource)
        .toUtf8();
}

QString StorageSigner::authorization(const QByteArray &stringToSign)
{
    const QByteArray mac = QMessageAuthenticationCode::hash(stringToSign, signingKey(), QCryptographicHash::Sha1);
    return QLatin1String("OBX zefro-demo:") + QString::fromLatin1(mac.toBase64());
}

HttpResponse StorageSigner::generate(const HttpRequest &request)
{
    const QString method = request.queryValue(QStringLiteral("method"));
    const QString date = request.queryValue(QStringLiteral("date"));
    const QString type = request.queryValue(QStringLiteral("type"));
    QString resource;
    QString uri;
    if ((method != QLatin1String("PUT") && method != QLatin1String("POST")) || date.isEmpty() || type.isEmpty())
        return HttpResponse::error(400, QStringLiteral("method, date and type are needed"));
    if (!decodeBase64(request.queryValue(QStringLiteral("resource")), &resource)
        || !decodeBase64(request.queryValue(QStringLiteral("uri")), &uri))
        return HttpResponse::error(400, QStringLiteral("resource and uri are Base64 texts"));
    const QUrl target(uri);
    // The closing slash in the prefix matters: "/zefrox/a.png" is refused.
    if (!resource.startsWith(QLatin1String("/zefro/")) || !target.isValid()
        || (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")))
        return HttpResponse::error(400, QStringLiteral("not a storage object"));

    // Written by hand: the members' order is what the reading rule needs,
    // and a JSON object would sort them.
    const QByteArray quotedDate = QJsonDocument(QJsonArray{date}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    // The signature is Base64, which has no character that JSON must escape. A member added after
    // expires would move the last comma that readers look for.
    const QByteArray body = "{\"date\":" + quotedDate + ",\"authorization\":\""
                            + authorization(stringToSign(method, type, date, resource)).toLatin1()
                            + "\",\"expires\":900}";
    return HttpResponse::content(body, "application/json; charset=utf-8");
}
