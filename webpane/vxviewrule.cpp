#include "webpane/vxviewrule.h"

#include "pageservices/vxpagerequest.h"
#include "platform/platformshell.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vrtproduct.h>

#include <QUrl>
#include <QWebSettings>
#include <QWebView>

bool VxViewRule::isContentHost(const QUrl &url)
{
    return VxPageTrust::isListedHost(url, VxServiceSettings::contentHosts());
}

bool VxViewRule::mayShow(const QWebView *view, const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return VxPageTrust::isEmbeddedPageDue(view, url);
    return VxPageTrust::isTrusted(url) || isContentHost(url);
}

bool VxViewRule::mayRequestDocument(const QWebView *view, const QUrl &url)
{
    return VxPageRequest::isWebUrl(url) && mayShow(view, url);
}

void VxViewRule::openInBrowser(const QUrl &url)
{
    // Page text goes to the desktop: only web links, nothing it would run.
    if (!VxPageRequest::isWebUrl(url))
        return;
    const QString text = url.toString(QUrl::FullyEncoded);
    if (!PlatformShell::open(text) && vrt::product::versionID() == 1)
        PlatformShell::startBrowser(text);
}

void VxViewRule::configure(QWebSettings *settings)
{
    // Plug-ins and Java run native code of their own, outside the engine.
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    // Local content (our embedded pages) neither reads files nor reaches
    // remote addresses; pages reach the network through the bridge.
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    // The inspector only when someone debugs the pages.
    settings->setAttribute(QWebSettings::DeveloperExtrasEnabled, pageDebug());
    // No windows of the page's own and no clipboard from script.
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanCloseWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    // Link pings report to addresses of the page's choosing.
    settings->setAttribute(QWebSettings::HyperlinkAuditingEnabled, false);
    // Name look-ups for every link of a page, before anyone follows one.
    settings->setAttribute(QWebSettings::DnsPrefetchEnabled, false);
    // GPU drivers, audio and media decoders are large surfaces the panes
    // never need.
    settings->setAttribute(QWebSettings::WebGLEnabled, false);
    settings->setAttribute(QWebSettings::WebAudioEnabled, false);
    settings->setAttribute(QWebSettings::MediaEnabled, false);
    settings->setAttribute(QWebSettings::MediaSourceEnabled, false);
    settings->setAttribute(QWebSettings::NotificationsEnabled, false);
    settings->setAttribute(QWebSettings::FullScreenSupportEnabled, false);
    // Old storage that pages do not use here: fewer places a page writes.
    settings->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    settings->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    // The same-origin policy stays on (it is by default; said here so no
    // later change turns it off).
    settings->setAttribute(QWebSettings::WebSecurityEnabled, true);
}

bool VxViewRule::pageDebug()
{
    if (qEnvironmentVariableIntValue("TELLBOX_PAGE_DEBUG") == 1)
        return true;
    const QString value = VxServiceSettings::value(QStringLiteral("pagedebug"), QString()).trimmed();
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
