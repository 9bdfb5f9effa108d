#include "webpane/vxpageanswers.h"

#include <json/json.h>

#include <utility>

namespace {

// jsoncpp writes \u escapes in lower case; pages and their tests expect
// the upper-case form. Only the hex digits of real escapes change: a
// backslash that stands for itself is written as two and skipped whole.
std::string upperCaseUnicodeEscapes(std::string text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (text[i + 1] == 'u') {
            for (std::size_t k = i + 2; k < i + 6 && k < text.size(); ++k) {
                if (text[k] >= 'a' && text[k] <= 'f')
                    text[k] = static_cast<char>(text[k] - 'a' + 'A');
            }
            i += 5;
        } else {
            ++i;
        }
    }
    return text;
}

// U+2028 and U+2029 are valid raw in JSON but end the line for the script
// engine, which then cannot parse the answer's call. Escaped, they parse
// back to the same text. Their UTF-8 forms never occur inside another
// character's bytes, so a plain search is exact.
std::string escapeLineSeparators(std::string text)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("\xE2\x80", from); at != std::string::npos; at = text.find("\xE2\x80", from)) {
        if (at + 2 < text.size() && (text[at + 2] == '\xA8' || text[at + 2] == '\xA9')) {
            out.append(text, from, at - from);
            out += text[at + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            from = at + 3;
        } else {
            out.append(text, from, at + 2 - from);
            from = at + 2;
        }
    }
    if (from == 0)
        return text;
    out.append(text, from, std::string::npos);
    return out;
}

const Json::StreamWriterBuilder &envelopeWriter()
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        return b;
    }();
    return builder;
}

} // namespace

QString VxPageAnswers::errorCodeName(int code)
{
    static const char *const names[] = {
        "SUCCESS", "INVALID_JSON", "EMPTY_FUNCTION", "FUNCTION_NOT_EXSIT", "PARAM_COUNT_UNMATCH",
        "LOST_PARAM_NAME", "INVALID_PARAM_VALUE", "NETWORK_ERROR", "NETWORK_TIMEOUT",
    };
    if (code < 0 || code >= int(sizeof names / sizeof names[0]))
        return QStringLiteral("UNKNOW_ERROR");
    return QLatin1String(names[code]);
}

void VxPageAnswers::setErrorCode(int code, QVariantMap &result)
{
    result.insert(QStringLiteral("error_code"), errorCodeName(code));
}

QString VxPageAnswers::envelopeJson(QVariantMap &result)
{
    const QString errorCode = result.value(QStringLiteral("error_code"), QStringLiteral("SUCCESS")).toString();
    result.remove(QStringLiteral("error_code"));

    // Answers can be tens of MiB: each value is copied once into the tree,
    // and the tree goes before the text is decoded.
    Json::Value root(Json::objectValue);
    root["error_code"] = errorCode.toUtf8().toStdString();
    Json::Value &params = root["params"];
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        const QByteArray value = it.value().toString().toUtf8();
        params[it.key().toUtf8().toStdString()] = Json::Value(value.constData(), value.constData() + value.size());
    }

    std::string text = Json::writeString(envelopeWriter(), root);
    root = Json::Value();
    text = escapeLineSeparators(upperCaseUnicodeEscapes(std::move(text)));
    QString envelope = QString::fromUtf8(text.data(), int(text.size()));
    text = std::string();
    envelope += QLatin1Char('\n');
    return envelope;
}

namespace {

int escapedAscii(ushort c)
{
    switch (c) {
    case '"': case '\\': case '\b': case '\f': case '\n': case '\r': case '\t':
        return 2;
    default:
        return c < 0x20 ? 6 : 1;
    }
}

} // namespace

qint64 VxPageAnswers::escapedLength(const QString &text)
{
    qint64 length = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80)
            length += escapedAscii(u);
        else if (u < 0x800)
            length += 2;
        else if (c.isSurrogate())
            length += 2; // a pair is four
        else if (u == 0x2028 || u == 0x2029)
            length += 6;
        else
            length += 3;
    }
    return length;
}

qint64 VxPageAnswers::escapedLengthAtLeast(const char *utf8, qint64 size)
{
    qint64 length = 0;
    for (qint64 i = 0; i < size; ++i) {
        const auto b = uchar(utf8[i]);
        // Each byte of a longer character stands for at least itself.
        length += b < 0x80 ? escapedAscii(b) : 1;
    }
    return length;
}

QString VxPageAnswers::scriptLiteral(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': escaped += QLatin1String("\\\""); break;
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        // Line terminators in the script engine's eyes, too.
        case 0x2028: escaped += QLatin1String("\\u2028"); break;
        case 0x2029: escaped += QLatin1String("\\u2029"); break;
        default: escaped += c;
        }
    }
    escaped += QLatin1Char('"');
    return escaped;
}

QString VxPageAnswers::callScript(const QString &callback, const QString &argument)
{
    return callback + QLatin1Char('(') + argument + QLatin1Char(')');
}
