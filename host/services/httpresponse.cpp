/*
 * Builds the answers that handlers return. html(), json() and error() turn their input into bytes
 * and pass them to content(), so status, body and Content-Type are set in one place. Header names
 * keep the case they were given and are lower-cased only to compare them.
 */
#include "httpresponse.h"

#include <QJsonDocument>

void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    const QByteArray lower = name.toLower();
    // Runs backwards so that removeAt() does not shift entries still to be visited. The new header
    // goes last, wherever the old one stood.
    for (int i = headers.size() - 1; i >= 0; --i) {
        if (headers.at(i).first.toLower() == lower)
            headers.removeAt(i);
    }
    headers.append(Header(name, value));
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const Header &header : headers) {
        if (header.first.toLower() == lower)
            return header.second;
    }
    // An absent header and one with an empty value look the same to the caller.
    return QByteArray();
}

HttpResponse HttpResponse::html(const QString &page, int status)
{
    return content(page.toUtf8(), "text/html; charset=utf-8", status);
}

HttpResponse HttpResponse::json(const QJsonDocument &document, int status)
{
    return content(document.toJson(QJsonDocument::Compact), "application/json; charset=utf-8", status);
}

HttpResponse HttpResponse::content(const QByteArray &body, const QByteArray &contentType, int status)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    response.setHeader("Content-Type", contentType);
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &detail)
{
    // Status 404 with detail "x" gives "404 Not Found: x"; without a detail the colon is left out
    // too.
    QByteArray text = QByteArray::number(status) + ' ' + reasonPhrase(status);
    if (!detail.isEmpty())
        text += ": " + detail.toUtf8();
    return content(text + '\n', "text/plain; charset=utf-8", status);
}

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    // Codes not listed still get a phrase: 418 gives "Status", 700 gives "Unknown".
    default: return status >= 200 && status < 600 ? QByteArray("Status") : QByteArray("Unknown");
    }
}
