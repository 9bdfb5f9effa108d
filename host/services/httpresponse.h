#ifndef TELLBOX_SERVICES_HTTPRESPONSE_H
#define TELLBOX_SERVICES_HTTPRESPONSE_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QJsonDocument;

// What a handler of DemoHttpServer answers. The server adds
// Content-Length and Connection itself.
class HttpResponse
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    int status = 200;
    QList<Header> headers;
    QByteArray body;

    // Replaces every header of that name (any case) by one with this value.
    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;

    static HttpResponse html(const QString &page, int status = 200);
    static HttpResponse json(const QJsonDocument &document, int status = 200);
    static HttpResponse content(const QByteArray &body, const QByteArray &contentType, int status = 200);
    // A short plain-text answer naming the status, for errors.
    static HttpResponse error(int status, const QString &detail = QString());

    static QByteArray reasonPhrase(int status);
};

#endif
