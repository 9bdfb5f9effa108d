#include "qanda/vxtpqandacommand.h"

#include "webpane/vxservicesettings.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariant>

namespace {

// Appends name=value with both fully percent-encoded. QUrlQuery would leave
// "+" as it is, which most services read as a space ("C++" would arrive as
// "C  "); "%2B" means a plus sign to every reader.
void appendQueryItem(QUrl &url, const QString &name, const QString &value)
{
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=')
             + QString::fromLatin1(QUrl::toPercentEncoding(value));
    url.setQuery(query, QUrl::StrictMode);
}

} // namespace

VxTpQAndACommand::VxTpQAndACommand(VxMainWindow *host, QObject *parent)
    : VxTpFeedbackCommand(host, parent)
{
    setTaskpaneType(24592);
}

VxTpQAndACommand::~VxTpQAndACommand() = default;

QString VxTpQAndACommand::searchPageUrl(const QString &keyword)
{
    QUrl url(VxServiceSettings::qandaPageUrl());
    appendQueryItem(url, QStringLiteral("appname"), QCoreApplication::applicationName());
    appendQueryItem(url, QStringLiteral("keyword"), keyword);
    return url.toString(QUrl::FullyEncoded);
}

void VxTpQAndACommand::trigger()
{
    setVisible(true);
    // Past the feedback command: its page choice is not this pane's.
    VxTaskPaneCommand::trigger();
    if (!feedbackWidget())
        return;
    setPageUrl(searchPageUrl(property("keyword").toString()));
}
