/*
 * Turns the parameters and headers a page supplies into a network request, or refuses them.
 * prepare() runs the small validators first and touches the cookie jar, request and body only once
 * every check has passed. It then adds cookies, headers, the encoding offer and, for a POST, the
 * body, in that order. The validators keep no state.
 */
#include "pageservices/vxpagerequest.h"

#include "pageservices/vxbodydecoder.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Joins the fields as key=value pairs in the map's key order: b=2 and a=1 give "a=1&b=2". Data
// that is no map gives an empty body.
QByteArray postBody(const QVariant &data)
{
    const QVariantMap fields = data.toMap();
    QString body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body += it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char('&');
    // One field adds at least "=&", so this holds whenever there is a trailing "&" to drop.
    if (body.size() > 1)
        body.chop(1);
    return body.toUtf8();
}

void mergeCookies(QNetworkCookieJar *jar, const QUrl &url, const QVariantMap &entries)
{
    // Every stored cookie of a name the page gives goes, then the page's
    // cookies with a value come in: one pass each, however many there are.
    QList<QNetworkCookie> cookies = jar->cookiesForUrl(url);
    QSet<QByteArray> names;
    QList<QNetworkCookie> added;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (it.key().isEmpty())
            continue;
        const QByteArray name = it.key().toUtf8();
        names.insert(name);
        const QString value = it.value().toString();
        if (!value.isEmpty())
            added.append(QNetworkCookie(name, value.toUtf8()));
    }
    cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                 [&](const QNetworkCookie &c) { return names.contains(c.name()); }),
                  cookies.end());
    cookies += added;
    jar->setCookiesFromUrl(cookies, url);
}

} // namespace

bool VxPageRequest::isWebUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Writes to milliseconds only on success; after false the caller's old value stands.
bool VxPageRequest::readTimeout(const QVariant &value, int *milliseconds)
{
    double number = 0;
    // QVariant's type numbers are QMetaType's, and the cast lets the cases name types such as
    // Float.
    switch (int(value.type())) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toDouble();
        break;
    case QMetaType::QString: {
        // Digits only: no sign, blanks, fraction or exponent.
        const QString text = value.toString();
        // Seven digits at most fit an int, so toInt() below cannot overflow. "0000500" reads as
        // 500, while "1000000" gets through here and fails the range check.
        if (text.isEmpty() || text.size() > 7)
            return false;
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        number = text.toInt();
        break;
    }
    default:
        // true, objects, lists: not a time.
        return false;
    }
    // The range is checked before the cast to int, which would be undefined for NaN or a value
    // such as 1e12. 1500.0 passes, 1500.5 does not.
    if (!std::isfinite(number) || std::floor(number) != number || number < 1 || number > maxTimeoutMs)
        return false;
    *milliseconds = int(number);
    return true;
}

bool VxPageRequest::isAllowedHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    static const char separatorsAllowed[] = "!#$%&'*+-.^_`|~";
    for (const char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // strchr() also finds the string's terminating zero, so a zero byte has to be refused
        // separately.
        if (!alnum && (c == '\0' || !std::strchr(separatorsAllowed, c)))
            return false;
    }
    static const char *const reserved[] = {"host", "content-length", "transfer-encoding"};
    // Header names compare without case, so "HOST" must be caught as "host" is.
    const QByteArray lower = name.toLower();
    return std::none_of(std::begin(reserved), std::end(reserved), [&](const char *r) { return lower == r; });
}

bool VxPageRequest::isAllowedHeaderValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

bool VxPageRequest::isAllowedCookieText(const QByteArray &text)
{
    return isAllowedHeaderValue(text) && !text.contains(';');
}

// callback is set as soon as all keys are present, and timeout once it reads well, so both may be
// filled even when the verdict is BadValue. The request and body stay untouched unless the verdict
// is Ready.
VxPageRequest::Verdict VxPageRequest::prepare(bool post, const QVariantMap &params, const QVariantMap &header,
                                              QNetworkCookieJar *jar)
{
    QStringList required{QStringLiteral("url"), QStringLiteral("callback"), QStringLiteral("timeout")};
    if (post)
        required << QStringLiteral("data");
    // Only presence counts here: a key with a null or empty value passes and is judged below as
    // BadValue.
    for (const QString &key : qAsConst(required)) {
        if (!params.contains(key))
            return MissingKey;
    }

    const QString urlText = params.value(QStringLiteral("url")).toString();
    callback = params.value(QStringLiteral("callback")).toString();
    const bool timeoutValid = readTimeout(params.value(QStringLiteral("timeout")), &timeout);
    const QUrl url(urlText);
    // The network object would also read files and resources: a page only
    // gets the web.
    if (urlText.isEmpty() || !timeoutValid || callback.isEmpty() || !isWebUrl(url))
        return BadValue;

    // Counted before any is looked at: Qt replaces a header by searching
    // the ones set before, so many would cost the GUI thread dearly.
    if (header.size() > maxHeaders)
        return BadValue;
    // One entry per name, the last in order winning as setRawHeader would
    // have it (names compare without case).
    QList<QPair<QByteArray, QByteArray>> headers;
    // Maps a lower-cased name to its index in headers. "Accept" sorts before "accept" in the map,
    // so the second finds the slot of the first and overwrites its name and value there.
    QHash<QByteArray, int> slotOf;
    for (auto it = header.constBegin(); it != header.constEnd(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = it.value().toString().toUtf8();
        if (!isAllowedHeaderName(name) || !isAllowedHeaderValue(value))
            return BadValue;
        const QByteArray key = name.toLower();
        const auto found = slotOf.constFind(key);
        if (found != slotOf.constEnd()) {
            headers[*found] = {name, value};
        } else {
            slotOf.insert(key, headers.size());
            headers.append({name, value});
        }
    }
    // The key is optional: without it the map is empty and the jar is left alone.
    const QVariantMap cookies = params.value(QStringLiteral("cookie")).toMap();
    // Qt's cookie store searches all it holds for each cookie it takes.
    if (cookies.size() > maxCookies)
        return BadValue;
    for (auto it = cookies.constBegin(); it != cookies.constEnd(); ++it) {
        if (!isAllowedCookieText(it.key().toUtf8()) || !isAllowedCookieText(it.value().toString().toUtf8()))
            return BadValue;
    }

    // The first lasting effect. Any new check that can refuse the request belongs above this line,
    // or a refused request would leave its cookies behind.
    if (!cookies.isEmpty() && jar)
        mergeCookies(jar, url, cookies);
    request = QNetworkRequest(url);
    // Set before the page's headers, so a page that names this header itself replaces the value.
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    for (const auto &h : qAsConst(headers))
        request.setRawHeader(h.first, h.second);
    // Has to follow the page's headers, since encodings the page named itself take precedence over
    // the offer.
    VxBodyDecoder::offerEncodings(request);
    if (post)
        body = postBody(params.value(QStringLiteral("data")));
    return Ready;
}
