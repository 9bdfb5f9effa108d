#ifndef PAGESERVICES_VXPAGEREQUEST_H
#define PAGESERVICES_VXPAGEREQUEST_H

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QVariantMap>

class QNetworkCookieJar;
class QUrl;

// A page's GET or POST as it goes on the wire: checked whole before
// anything is sent or any cookie is stored, then built.
class VxPageRequest
{
public:
    enum Verdict { Ready, MissingKey, BadValue };

    // Checks params ("url", "callback", "timeout", for POST "data", and
    // "cookie") and header; when Ready, merges the cookies into jar and
    // fills request, body, callback and timeout.
    Verdict prepare(bool post, const QVariantMap &params, const QVariantMap &header, QNetworkCookieJar *jar);

    // The most headers and cookies a page may give one request, and the
    // longest time-out.
    static constexpr int maxHeaders = 100;
    static constexpr int maxCookies = 100;
    static constexpr int maxTimeoutMs = 600000;

    QNetworkRequest request;
    QByteArray body;
    QString callback;
    int timeout = 0;

    // An HTTP token, and not a header that decides where the request goes
    // or how its body is framed: the URL and the network layer do that.
    static bool isAllowedHeaderName(const QByteArray &name);
    // Nothing that would end the header line.
    static bool isAllowedHeaderValue(const QByteArray &value);
    // A cookie name or value: nothing that ends the line or the pair.
    static bool isAllowedCookieText(const QByteArray &text);
    // A time-out as a page gives it: a whole number of milliseconds from 1
    // to maxTimeoutMs, as a number or as decimal digits in a text.
    static bool readTimeout(const QVariant &value, int *milliseconds);
    // A valid http or https address with a host: all that pages may hand
    // to the network or the desktop.
    static bool isWebUrl(const QUrl &url);
};

#endif
