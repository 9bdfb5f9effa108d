#ifndef TELLBOX_SERVICES_STORAGESIGNER_H
#define TELLBOX_SERVICES_STORAGESIGNER_H

#include "httprequest.h"
#include "httpresponse.h"

#include <QByteArray>
#include <QString>

class DemoHttpServer;

// The feedback service's authorisation step for uploads: signs one object
// storage request ("/obxAuth/generate?method=&date=&resource=&uri=&type=",
// resource and uri in Base64) with a key of this process and answers
//   {"date":"...","authorization":"OBX zefro-demo:SIGNATURE","expires":900}
// so that the signature stands between "OBX" and the character before the
// last ",".
class StorageSigner
{
public:
    static void addTo(DemoHttpServer *server);

    static HttpResponse generate(const HttpRequest &request);
    // The text that is signed, in the storage service's order.
    static QByteArray stringToSign(const QString &method, const QString &contentType, const QString &date,
                                   const QString &resource);
    // "OBX zefro-demo:" and the Base64 HMAC-SHA1 of the text.
    static QString authorization(const QByteArray &stringToSign);
};

#endif
