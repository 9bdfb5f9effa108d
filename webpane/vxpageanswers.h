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
    // text as one double-quoted script literal, whatever it holds.
    static QString scriptLiteral(const QString &text);
    // callback(argument)
    static QString callScript(const QString &callback, const QString &argument);
};

#endif
