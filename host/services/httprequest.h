#ifndef TELLBOX_SERVICES_HTTPREQUEST_H
#define TELLBOX_SERVICES_HTTPREQUEST_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

// One parsed HTTP request as a handler of DemoHttpServer sees it.
class HttpRequest
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    QByteArray method;
    // The request target as sent, and its decoded path and query.
    QByteArray target;
    QString path;
    QUrlQuery query;
    QByteArray version;
    // In the order received; names lower-cased.
    QList<Header> headers;
    QByteArray body;

    // The value of a header, its name in any case; repeated headers are
    // joined with ", " as HTTP allows. Empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // A query item, fully decoded; "+" stays a plus sign.
    QString queryValue(const QString &name) const;
};

#endif
