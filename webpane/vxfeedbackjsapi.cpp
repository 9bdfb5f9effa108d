#include "webpane/vxfeedbackjsapi.h"

#include "pageservices/vxfeedbackcache.h"
#include "pageservices/vxfilechooser.h"
#include "pageservices/vxstorageprotocol.h"
#include "pageservices/vxwebpagewidgethttpaccess.h"
#include "platform/platformshell.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommands.h>
#include <vcore/vcoreinfo.h>
#include <vcore/vmemberuser.h>
#include <vcore/vrtproduct.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <json/json.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>
#include <utility>

namespace {

QWebFrame *mainFrameOf(QWebView *view)
{
    return view && view->page() ? view->page()->mainFrame() : nullptr;
}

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

// One double-quoted script literal, whatever the text holds.
QString quotedForScript(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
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
    return escaped;
}

VAccountService *accountService()
{
    VxApplication *app = VxApplication::instance();
    return app ? app->accountService() : nullptr;
}

} // namespace

VxFeedbackJsApi::VxFeedbackJsApi(QObject *parent, QWebView *view, VxTpFeedbackCommand *owner)
    : QObject(parent)
    , view(view)
    , network(new QNetworkAccessManager(this))
{
    if (VAccountService *accounts = accountService()) {
        connect(accounts, SIGNAL(initFinished()), this, SLOT(initFinished()));
        connect(accounts, SIGNAL(userInfoChange(int)), this, SLOT(userInfoChange(int)));
        connect(accounts, SIGNAL(logincancel()), this, SLOT(logincancel()));
        connect(accounts, SIGNAL(disconnected()), this, SLOT(disconnected()));
    }

    populateJavaScriptWindowObject();
    if (QWebFrame *frame = mainFrameOf(view)) {
        // A new document in the frame: what the old one started must
        // neither answer in the new one nor keep running. Not a slot, so a
        // page cannot call it.
        connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, [this] { dropPageWork(); });
        connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, &VxFeedbackJsApi::populateJavaScriptWindowObject);
    }

    if (owner) {
        if (VCommand *grab = owner->property("screenGrabCmd").value<VCommand *>()) {
            screenGrabCommand = grab;
            connect(grab, SIGNAL(accept(bool)), this, SLOT(savePicture(bool)));
        }
        if (auto *window = qobject_cast<VxMainWindow *>(owner->host())) {
            if (VCommands *commands = window->commands())
                userCenterCommand = commands->command(QStringLiteral("userCenterCmd"));
        }
    }
}

VxFeedbackJsApi::~VxFeedbackJsApi()
{
    // Requests still in flight are dropped unanswered; their replies go
    // with the network object.
    qDeleteAll(httpRequests);
}

VCommand *VxFeedbackJsApi::screenGrabCmd() const
{
    return screenGrabCommand.data();
}

QWebView *VxFeedbackJsApi::webView() const
{
    return view.data();
}

bool VxFeedbackJsApi::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete)
        return true;
    return QObject::event(event);
}

// --- page answers ---------------------------------------------------------

void VxFeedbackJsApi::evaluateScript(const QString &script)
{
    QWebFrame *frame = mainFrameOf(view);
    if (!frame)
        return;
    // An answer can arrive after the page moved on to a site that must not
    // hear it. The rule reads the settings, so its verdict is kept for the
    // address it was given until the page shows another.
    const QUrl url = frame->url();
    if (url != trustedPageUrl) {
        if (!VxPageTrust::isTrusted(url))
            return;
        trustedPageUrl = url;
    }
    frame->evaluateJavaScript(script);
}

void VxFeedbackJsApi::callPageFunction(const QString &argument, const QString &callback)
{
    if (callback.isEmpty())
        return;
    evaluateScript(QStringLiteral("%1(%2)").arg(callback, argument));
}

QString VxFeedbackJsApi::errorCodeName(int code)
{
    static const char *const names[] = {
        "SUCCESS", "INVALID_JSON", "EMPTY_FUNCTION", "FUNCTION_NOT_EXSIT", "PARAM_COUNT_UNMATCH",
        "LOST_PARAM_NAME", "INVALID_PARAM_VALUE", "NETWORK_ERROR", "NETWORK_TIMEOUT",
    };
    if (code < 0 || code >= int(sizeof names / sizeof names[0]))
        return QStringLiteral("UNKNOW_ERROR");
    return QLatin1String(names[code]);
}

void VxFeedbackJsApi::setErrorCode(int code, QVariantMap &result)
{
    result.insert(QStringLiteral("error_code"), errorCodeName(code));
}

QString VxFeedbackJsApi::envelopeJson(QVariantMap &result)
{
    const QString errorCode = result.value(QStringLiteral("error_code"), QStringLiteral("SUCCESS")).toString();
    result.remove(QStringLiteral("error_code"));

    Json::Value params(Json::nullValue);
    for (auto it = result.constBegin(); it != result.constEnd(); ++it)
        params[it.key().toUtf8().toStdString()] = it.value().toString().toUtf8().toStdString();

    Json::Value root(Json::objectValue);
    root["error_code"] = errorCode.toUtf8().toStdString();
    root["params"] = params;

    std::string text = upperCaseUnicodeEscapes(Json::writeString(envelopeWriter(), root));
    text += '\n';
    return QString::fromUtf8(text.data(), int(text.size()));
}

void VxFeedbackJsApi::deliverResult(const QString &callback, QVariantMap &result)
{
    if (callback.isEmpty())
        return;
    evaluateScript(callback + QLatin1Char('(') + envelopeJson(result) + QLatin1Char(')'));
}

// --- simple methods -------------------------------------------------------

void VxFeedbackJsApi::populateJavaScriptWindowObject()
{
    QWebFrame *frame = mainFrameOf(view);
    // Only pages from a trusted origin get the bridge. The view's first,
    // empty page is not one: the engine keeps its window object for the
    // first page that loads, whatever its origin.
    if (!frame || !VxPageTrust::isTrusted(frame->url()))
        return;
    trustedPageUrl = frame->url();
    frame->addToJavaScriptWindowObject(QStringLiteral("external"), this);
}

void VxFeedbackJsApi::navigateOnNewWindow(QString url)
{
    // Page text goes to the desktop: only web links, nothing it would run.
    const QUrl target(url);
    if (!VxPageTrust::isWebUrl(target))
        return;
    const QString text = target.toString(QUrl::FullyEncoded);
    if (!PlatformShell::open(text) && vrt::product::versionID() == 1)
        PlatformShell::startBrowser(text);
}

void VxFeedbackJsApi::reload()
{
    Q_EMIT reloadView();
    uploads.clear();
    screenshotName.clear();
}

void VxFeedbackJsApi::reload(QString url)
{
    Q_EMIT reloadUrl(url);
    uploads.clear();
    screenshotName.clear();
}

void VxFeedbackJsApi::donateMoney()
{
    if (!view)
        return;
    view->stop();
    view->load(QUrl(QLatin1String(VxEmbeddedPages::donatePanel)));
}

QString VxFeedbackJsApi::getApplicationVersion()
{
    // Asked of the host once per process, even when it had nothing to say.
    static const QString version = [] {
        VUserInformation info;
        return _vcore_GetUserInformation(&info) == 0 ? info.version() : QString();
    }();
    return version;
}

QVariant VxFeedbackJsApi::supportDonateMoney()
{
    return vrt::product::isSupported(QStringLiteral("DonateMoney"));
}

QVariant VxFeedbackJsApi::getApplicationName()
{
    return QCoreApplication::applicationName();
}

QString VxFeedbackJsApi::getThemeName()
{
    VApplication *app = VApplication::instance();
    if (!app || !app->theme())
        return QString();
    VThemeInfo info;
    app->theme()->getThemeInfo(&info);
    return info.field(0) != 0 ? info.name + info.subName : QString();
}

QString VxFeedbackJsApi::collectDetail(int kind) const
{
    QString detail;
    _vcore_GetCollectDetail(kind, &detail);
    if (detail.isNull())
        return QString();
    // The host's texts pass through the 8-bit conversion.
    return QString::fromLatin1(detail.toLatin1());
}

QString VxFeedbackJsApi::getVersion()
{
    return collectDetail(1);
}

QString VxFeedbackJsApi::getDictNum()
{
    return collectDetail(2);
}

QString VxFeedbackJsApi::getUserGuid()
{
    return collectDetail(4);
}

QString VxFeedbackJsApi::toBase64(QString plainText)
{
    return QString::fromLatin1(plainText.toUtf8().toBase64());
}

void VxFeedbackJsApi::previewLink(QString title, QString url, QString mode)
{
    Q_EMIT previewUrl(title, url, mode);
}

// --- account and sign-in --------------------------------------------------

QVariant VxFeedbackJsApi::userSessionId()
{
    return VMemberUser::instance()->memberUserInfo().sessionId();
}

QVariant VxFeedbackJsApi::userEncryptedSessionId()
{
    return VMemberUser::instance()->memberUserInfo().encryptSessionId();
}

QString VxFeedbackJsApi::getNimboUserInfoCookie()
{
    return VMemberUser::instance()->memberUserInfo().cookie();
}

void VxFeedbackJsApi::popLoginDialog(QString notifyFunc)
{
    loginNotifyFunc = notifyFunc;
    VMemberUser::instance()->login(VMemberUser::AdPlugin);
}

void VxFeedbackJsApi::openUserPanel(bool bWithAnimation)
{
    if (!userCenterCommand)
        return;
    if (bWithAnimation)
        QMetaObject::invokeMethod(userCenterCommand, "navigateWithAnimation");
    else
        userCenterCommand->trigger();
}

void VxFeedbackJsApi::openLink(QString url, bool login)
{
    if (!login) {
        navigateOnNewWindow(url);
        return;
    }
    if (!VxPageTrust::isWebUrl(QUrl(url)))
        return;
    if (VAccountService *accounts = accountService())
        accounts->invokeOperation(QStringLiteral("openVipAutoLoginUrl"), QStringList{url}, 0, QString());
}

void VxFeedbackJsApi::notifyUserState()
{
    VAccountService *accounts = accountService();
    const VZefroUserInfo user = accounts ? accounts->currentUser() : VZefroUserInfo();
    const QString pattern = QStringLiteral("userStateChanged(%1, \"%2\")");

    // The page that asked for the sign-in hears its outcome once.
    const auto answerWaiting = [this](const char *outcome) {
        const QString waiting = std::exchange(loginNotifyFunc, QString());
        if (!waiting.isEmpty())
            evaluateScript(waiting + QLatin1Char('(') + QLatin1String(outcome) + QLatin1Char(')'));
    };
    if (user.logined()) {
        answerWaiting("true");
        static const QRegularExpression sessionCookie(QStringLiteral("zefro_sid=([^;]+);"));
        const QRegularExpressionMatch match = sessionCookie.match(user.cookie());
        if (match.hasMatch()) {
            evaluateScript(pattern.arg(QStringLiteral("true"), quotedForScript(match.captured(1))));
            return;
        }
    } else {
        answerWaiting("false");
    }
    evaluateScript(pattern.arg(QStringLiteral("false"), QString()));
}

void VxFeedbackJsApi::initFinished()
{
    notifyUserState();
}

void VxFeedbackJsApi::userInfoChange(int changcode)
{
    Q_UNUSED(changcode)
    notifyUserState();
}

void VxFeedbackJsApi::logincancel()
{
    notifyUserState();
}

void VxFeedbackJsApi::disconnected()
{
    notifyUserState();
}

// --- page HTTP requests ---------------------------------------------------

namespace {

QString postBody(const QVariant &data)
{
    const QVariantMap fields = data.toMap();
    QString body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body += QStringLiteral("%1=%2&").arg(it.key(), it.value().toString());
    if (body.size() > 1)
        body.chop(1);
    return body;
}

void mergeCookies(QNetworkCookieJar *jar, const QUrl &url, const QVariantMap &entries)
{
    QList<QNetworkCookie> cookies = jar->cookiesForUrl(url);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (it.key().isEmpty())
            continue;
        const QByteArray name = it.key().toUtf8();
        cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                     [&](const QNetworkCookie &c) { return QString::fromUtf8(c.name()) == it.key(); }),
                      cookies.end());
        const QString value = it.value().toString();
        if (!value.isEmpty())
            cookies.append(QNetworkCookie(name, value.toUtf8()));
    }
    jar->setCookiesFromUrl(cookies, url);
}

} // namespace

QVariantMap VxFeedbackJsApi::httpGet(QVariantMap params)
{
    return httpGet(params, QVariantMap());
}

QVariantMap VxFeedbackJsApi::httpPost(QVariantMap params)
{
    return httpPost(params, QVariantMap());
}

QVariantMap VxFeedbackJsApi::httpGet(QVariantMap params, QVariantMap header)
{
    return sendPageRequest(false, params, header);
}

QVariantMap VxFeedbackJsApi::httpPost(QVariantMap params, QVariantMap header)
{
    return sendPageRequest(true, params, header);
}

QVariantMap VxFeedbackJsApi::sendPageRequest(bool post, const QVariantMap &params, const QVariantMap &header)
{
    QVariantMap result;
    QStringList required{QStringLiteral("url"), QStringLiteral("callback"), QStringLiteral("timeout")};
    if (post)
        required << QStringLiteral("data");
    for (const QString &key : qAsConst(required)) {
        if (!params.contains(key)) {
            setErrorCode(LostParamName, result);
            return result;
        }
    }

    const QString urlText = params.value(QStringLiteral("url")).toString();
    const QString callback = params.value(QStringLiteral("callback")).toString();
    const int timeout = params.value(QStringLiteral("timeout")).toInt();
    const QVariantMap cookies = params.value(QStringLiteral("cookie")).toMap();
    const QUrl url(urlText);
    // The bridge's network object would also read files and resources:
    // a page only gets the web.
    if (urlText.isEmpty() || timeout < 1 || callback.isEmpty() || !VxPageTrust::isWebUrl(url)) {
        setErrorCode(InvalidParamValue, result);
        return result;
    }

    QNetworkRequest request(url);
    if (!cookies.isEmpty())
        mergeCookies(network->cookieJar(), url, cookies);
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    for (auto it = header.constBegin(); it != header.constEnd(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());

    QNetworkReply *reply = post ? network->post(request, postBody(params.value(QStringLiteral("data"))).toUtf8())
                                : network->get(request);
    auto *access = new VxWebpageWidgetHttpAccess(reply, callback, timeout);
    connect(access, &VxWebpageWidgetHttpAccess::done, this, &VxFeedbackJsApi::onHttpAccessDone);
    if (!httpRequests.contains(access))
        httpRequests.append(access);
    access->restartTimer();
    return result;
}

void VxFeedbackJsApi::onHttpAccessDone(VxWebpageWidgetHttpAccess *httpAccess)
{
    if (!httpAccess)
        return;
    if (!httpAccess->callback().isEmpty()) {
        QVariantMap result;
        if (httpAccess->timedOut())
            setErrorCode(NetworkTimeout, result);
        if (httpAccess->failed())
            setErrorCode(NetworkError, result);
        result.insert(QStringLiteral("data"), httpAccess->responseText());
        deliverResult(httpAccess->callback(), result);
    }
    httpRequests.removeAll(httpAccess);
    httpAccess->deleteLater();
}

// --- uploads --------------------------------------------------------------

namespace {

const char handlerProperty[] = "vxHandler";
const char handledProperty[] = "vxHandled";
const char bodyMd5Property[] = "vxBodyMd5";

QByteArray md5Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// A file key is the hex MD5 of the announced content, then its extension.
QString announcedDigest(const QString &key)
{
    return key.left(32);
}

bool replyFailed(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return true;
    // Redirects are not followed: only a 2xx answer did the work.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status < 200 || status > 299;
}

} // namespace

void VxFeedbackJsApi::dropPageWork()
{
    // Deleting a request aborts its reply before it can report.
    const QVector<VxWebpageWidgetHttpAccess *> requests = std::exchange(httpRequests, {});
    qDeleteAll(requests);
    // Upload steps: cut from their handlers first, or the abort would retry.
    for (QNetworkReply *reply : network->findChildren<QNetworkReply *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!reply->property(handlerProperty).isValid())
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // The files were announced to the page that goes.
    uploads.clear();
    screenshotName.clear();
    loginNotifyFunc.clear();
    trustedPageUrl.clear();
}

QNetworkReply *VxFeedbackJsApi::takeReply(const char *handler)
{
    // Pages can call the handlers too, even from inside one while sender()
    // still names its reply: each reply is taken once, by its own handler.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply->parent() != network || !reply->isFinished()
        || reply->property(handlerProperty).toByteArray() != handler || reply->property(handledProperty).toBool())
        return nullptr;
    reply->setProperty(handledProperty, true);
    // The chain goes on in new replies; this one has nothing more to say.
    reply->deleteLater();
    return reply;
}

QString VxFeedbackJsApi::registerFile(const QString &path)
{
    const QString key = VxStorageProtocol::fileKey(path);
    if (!key.isEmpty())
        uploads[key].path = path;
    return key;
}

void VxFeedbackJsApi::uploadFile(QString url, QString callback)
{
    const QString key = VxStorageProtocol::keyOfUrl(url);
    auto record = uploads.find(key);
    if (record == uploads.end()) {
        callPageFunction(finishedUploads.contains(key) ? QStringLiteral("true") : QStringLiteral("false"), callback);
        return;
    }
    record->retryCount = 0;
    record->etags.clear();
    record->sentDigest = std::make_shared<QCryptographicHash>(QCryptographicHash::Md5);
    record->hashedParts = 0;
    startUpload(key, callback);
}

void VxFeedbackJsApi::startUpload(const QString &key, const QString &callback)
{
    const QFileInfo file(uploads.value(key).path);
    if (!file.exists()) {
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }
    if (file.size() > VxStorageProtocol::partSize)
        requestAuthorisation(key, callback, VxStorageProtocol::Initiate, key + QLatin1String("?uploads"));
    else
        requestAuthorisation(key, callback, VxStorageProtocol::WholeFile, key);
}

void VxFeedbackJsApi::requestAuthorisation(const QString &key, const QString &callback, int stage,
                                           const QString &param)
{
    const QString method = VxStorageProtocol::methodOf(stage);
    const QString date = VxStorageProtocol::gmtDate(QDateTime::currentDateTimeUtc());
    const QString resource = QLatin1String("/zefro/") + param;
    const QString uploadUrl = VxServiceSettings::storageBaseUrl() + param;
    const QString contentType = VxStorageProtocol::contentTypeOf(key);

    QNetworkRequest request(QUrl(VxStorageProtocol::authorisationUrl(VxServiceSettings::feedbackBaseUrl(), method,
                                                                     date, resource, uploadUrl, contentType)));
    request.setRawHeader("x-obx-acl", "public-read-write");
    QNetworkReply *reply = network->get(request);
    reply->setProperty("fileMd5", key);
    reply->setProperty("gmtTime", date);
    reply->setProperty("resource", resource);
    reply->setProperty("uploadUrl", uploadUrl);
    reply->setProperty("sdkName", stage);
    reply->setProperty("callback", callback);
    reply->setProperty("contentType", contentType);
    reply->setProperty("param", param);
    reply->setProperty(handlerProperty, QByteArray("auth"));
    connect(reply, &QNetworkReply::finished, this, &VxFeedbackJsApi::getAuthFinished);
}

void VxFeedbackJsApi::retryUpload(QNetworkReply *reply)
{
    const QString key = reply->property("fileMd5").toString();
    const QString callback = reply->property("callback").toString();
    auto record = uploads.find(key);
    if (record == uploads.end() || record->retryCount >= VxStorageProtocol::maxRetries) {
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }
    ++record->retryCount;
    requestAuthorisation(key, callback, reply->property("sdkName").toInt(), reply->property("param").toString());
}

void VxFeedbackJsApi::getAuthFinished()
{
    QNetworkReply *auth = takeReply("auth");
    if (!auth)
        return;
    if (replyFailed(auth)) {
        retryUpload(auth);
        return;
    }
    const QString signature = VxStorageProtocol::signatureOf(QString::fromUtf8(auth->readAll()));
    // A signer answer without a signature is a failed signing: sending the
    // request unsigned could only be refused, or worse, be let through.
    if (signature.isEmpty()) {
        retryUpload(auth);
        return;
    }

    const QString key = auth->property("fileMd5").toString();
    const QString callback = auth->property("callback").toString();
    const QString param = auth->property("param").toString();
    const QString resource = auth->property("resource").toString();
    const int stage = auth->property("sdkName").toInt();
    const auto record = uploads.find(key);
    if (record == uploads.end()) {
        // The page reloaded and forgot the file.
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }

    QByteArray body;
    QByteArray bodyMd5;
    int blockNum = 0;
    QString uploadId;
    switch (stage) {
    case VxStorageProtocol::WholeFile:
    case VxStorageProtocol::Part: {
        QFile file(record->path);
        if (!file.open(QIODevice::ReadOnly)) {
            callPageFunction(QStringLiteral("false"), callback);
            return;
        }
        blockNum = stage == VxStorageProtocol::Part ? VxStorageProtocol::partNumberOf(resource) : 1;
        uploadId = VxStorageProtocol::uploadIdOfResource(resource);
        if (!VxStorageProtocol::readPart(file, blockNum, partBuffer)) {
            callPageFunction(QStringLiteral("false"), callback);
            return;
        }
        body = partBuffer;
        bodyMd5 = md5Hex(body);
        // The key names the content the page was shown: a file that has
        // changed since must not go up under it as if it were that file.
        if (stage == VxStorageProtocol::WholeFile && bodyMd5 != announcedDigest(key).toLatin1()) {
            callPageFunction(QStringLiteral("false"), callback);
            return;
        }
        if (stage == VxStorageProtocol::Part && record->sentDigest && blockNum == record->hashedParts + 1) {
            record->sentDigest->addData(body);
            record->hashedParts = blockNum;
        }
        break;
    }
    case VxStorageProtocol::Initiate:
        break;
    case VxStorageProtocol::Complete:
        if (!record->sentDigest || record->hashedParts != record->etags.size()
            || QString::fromLatin1(record->sentDigest->result().toHex()) != announcedDigest(key)) {
            callPageFunction(QStringLiteral("false"), callback);
            return;
        }
        body = VxStorageProtocol::completionBody(record->etags);
        break;
    default:
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }

    const QNetworkRequest request = VxStorageProtocol::storageRequest(
        auth->property("uploadUrl").toString(), signature, body.size(), auth->property("contentType").toString(),
        auth->property("gmtTime").toString(), VxServiceSettings::storageHost(), resource);
    QNetworkReply *reply = VxStorageProtocol::methodOf(stage) == QLatin1String("PUT") ? network->put(request, body)
                                                                                      : network->post(request, body);
    reply->setProperty("fileMd5", key);
    reply->setProperty("callback", callback);
    reply->setProperty("sdkName", stage);
    reply->setProperty("param", param);
    switch (stage) {
    case VxStorageProtocol::WholeFile:
        reply->setProperty(bodyMd5Property, bodyMd5);
        reply->setProperty(handlerProperty, QByteArray("upload"));
        connect(reply, &QNetworkReply::finished, this, &VxFeedbackJsApi::uploadFinished);
        break;
    case VxStorageProtocol::Initiate:
        reply->setProperty(handlerProperty, QByteArray("initiate"));
        connect(reply, &QNetworkReply::finished, this, &VxFeedbackJsApi::getUploadIDFinished);
        break;
    case VxStorageProtocol::Part:
        reply->setProperty("blockNum", blockNum);
        reply->setProperty("uploadID", uploadId);
        reply->setProperty(bodyMd5Property, bodyMd5);
        reply->setProperty(handlerProperty, QByteArray("part"));
        connect(reply, &QNetworkReply::finished, this, &VxFeedbackJsApi::uploadPartFinished);
        break;
    default:
        reply->setProperty(handlerProperty, QByteArray("upload"));
        connect(reply, &QNetworkReply::finished, this, &VxFeedbackJsApi::uploadFinished);
        break;
    }
}

void VxFeedbackJsApi::getUploadIDFinished()
{
    QNetworkReply *reply = takeReply("initiate");
    if (!reply)
        return;
    const QString uploadId = replyFailed(reply) ? QString() : VxStorageProtocol::uploadIdOf(QString::fromUtf8(reply->readAll()));
    // Parts sent under an empty upload ID could never be put together.
    if (uploadId.isEmpty()) {
        retryUpload(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    requestAuthorisation(key, reply->property("callback").toString(), VxStorageProtocol::Part,
                         key + QLatin1String("?partNumber=1&uploadId=") + uploadId);
}

void VxFeedbackJsApi::uploadPartFinished()
{
    QNetworkReply *reply = takeReply("part");
    if (!reply)
        return;
    const QByteArray etag = reply->rawHeader("ETag");
    // A part that arrived other than it was sent (its ETag names another
    // digest), or that the storage gave no ETag for, is sent again.
    if (replyFailed(reply) || etag.isEmpty()
        || VxStorageProtocol::etagContradicts(etag, reply->property(bodyMd5Property).toByteArray())) {
        retryUpload(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    const QString callback = reply->property("callback").toString();
    auto record = uploads.find(key);
    if (record == uploads.end()) {
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }
    record->etags.append(QString::fromUtf8(etag));

    const QFileInfo file(record->path);
    if (!file.exists()) {
        callPageFunction(QStringLiteral("false"), callback);
        return;
    }
    const int n = reply->property("blockNum").toInt();
    const QString uploadId = reply->property("uploadID").toString();
    // A file that ends on a part boundary is complete after that part: no
    // empty part follows.
    if (qint64(n) * VxStorageProtocol::partSize >= file.size())
        requestAuthorisation(key, callback, VxStorageProtocol::Complete, key + QLatin1String("?uploadId=") + uploadId);
    else
        requestAuthorisation(key, callback, VxStorageProtocol::Part,
                             key + QLatin1String("?partNumber=") + QString::number(n + 1)
                                 + QLatin1String("&uploadId=") + uploadId);
}

void VxFeedbackJsApi::uploadFinished()
{
    QNetworkReply *reply = takeReply("upload");
    if (!reply)
        return;
    if (replyFailed(reply)) {
        retryUpload(reply);
        return;
    }
    const int stage = reply->property("sdkName").toInt();
    if (stage == VxStorageProtocol::WholeFile
        && VxStorageProtocol::etagContradicts(reply->rawHeader("ETag"), reply->property(bodyMd5Property).toByteArray())) {
        retryUpload(reply);
        return;
    }
    // Storage services may answer a failed completion with 200 and an
    // error document.
    if (stage == VxStorageProtocol::Complete && reply->readAll().contains("<Error>")) {
        retryUpload(reply);
        return;
    }
    const QString key = reply->property("fileMd5").toString();
    uploads.remove(key);
    finishedUploads.append(key);
    callPageFunction(QStringLiteral("true"), reply->property("callback").toString());
}

// --- screen capture and file selection -----------------------------------

void VxFeedbackJsApi::screenGrab(QString callBack)
{
    if (!screenGrabCommand)
        return;
    // A command that never answers must not bring back the last picture.
    screenshotName.clear();
    screenGrabCommand->trigger();
    if (screenshotName.isEmpty())
        return;
    announceFile(VxFeedbackCache::pathOf(screenshotName), callBack);
}

void VxFeedbackJsApi::savePicture(bool result)
{
    if (!result) {
        screenshotName.clear();
        return;
    }
    QByteArray png;
    if (const QClipboard *clipboard = QGuiApplication::clipboard()) {
        if (const QMimeData *data = clipboard->mimeData())
            png = data->data(QStringLiteral("PNG"));
    }
    screenshotName = QLatin1String("Zefro") + QObject::tr("Screenshot")
                     + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1String(".png");
    QFile file(VxFeedbackCache::pathOf(screenshotName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(png);
    file.flush();
    file.close();
}

void VxFeedbackJsApi::selectFile(QString callBack)
{
    VxApplication *app = VxApplication::instance();
    // Without a desktop directory the dialog would take its name for a
    // file name; the home directory is the next best start.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    const QStringList paths = VxFileChooser::chooseFiles(app ? app->currentMainWindow() : nullptr,
                                                         QObject::tr("Upload File"), start,
                                                         QObject::tr("All File") + QLatin1String("(*.*)"));
    for (const QString &path : paths)
        announceFile(path, callBack);
}

void VxFeedbackJsApi::announceFile(const QString &path, const QString &callback)
{
    const QFileInfo file(path);
    if (!file.exists())
        return;
    const qint64 size = file.size();
    QString url = QStringLiteral("illegalFile");
    if (size < maxAnnouncedFileSize) {
        // A file that cannot be read has no key and could never go up.
        const QString key = registerFile(path);
        if (!key.isEmpty())
            url = VxServiceSettings::storageBaseUrl() + key;
    }
    if (callback.isEmpty())
        return;
    const auto literal = [](const QString &text) -> QString { return QLatin1Char('"') + quotedForScript(text) + QLatin1Char('"'); };
    evaluateScript(callback + QLatin1Char('(') + literal(file.fileName()) + QLatin1String(", ")
                   + literal(QString::number(size)) + QLatin1String(", ") + literal(url) + QLatin1Char(')'));
}
