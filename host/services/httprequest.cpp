/*
 * Both header lookups lower-case only the name asked for, so they rely on the stored names being
 * lower-cased already.
 */
#include "httprequest.h"

QByteArray HttpRequest::header(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    QByteArray value;
    bool found = false;
    for (const Header &header : headers) {
        if (header.first != wanted)
            continue;
        // The flag marks a repeat even when the first value was empty: "" and "b" give ", b".
        if (found)
            value += ", ";
        value += header.second;
        found = true;
    }
    return value;
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    for (const Header &header : headers) {
        if (header.first == wanted)
            return true;
    }
    return false;
}

QString HttpRequest::queryValue(const QString &name) const
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}
