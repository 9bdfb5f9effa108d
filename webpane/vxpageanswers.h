#ifndef WEBPANE_VXPAGEANSWERS_H
#define WEBPANE_VXPAGEANSWERS_H

#include <QString>
#include <QVariantMap>

// The texts that answers reach pages in: error names, the JSON envelope and
// script literals. Free of state; the bridge runs what is built here.
class VxPageAnswers
{
public:
    static QString errorCodeName(int code);
    static void setErrorCode(int code, QVariantMap &result);
    // {"error_code":..,"params":..} and a line feed; takes "error_code" out
    // of result.
    static QString envelopeJson(QVariantMap &result);
    // The UTF-8 bytes text takes as a string of the envelope, quotes left
    // out: what an answer costs once escaped (a control character is six).
    static qint64 escapedLength(const QString &text);
    // The same for UTF-8 bytes not decoded yet, never more than the text
    // will take: exact for ASCII.
    static qint64 escapedLengthAtLeast(const char *utf8, qint64 size);
    // text as one double-quoted script literal, whatever it holds.
    static QString scriptLiteral(const QString &text);
    // callback(argument)
    static QString callScript(const QString &callback, const QString &argument);
};

#endif
