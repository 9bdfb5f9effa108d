#include "webpane/vxfeedbackjsapi.h"

#include "pageservices/vxfeedbackcache.h"
#include "pageservices/vxfilechooser.h"
#include "pageservices/vxpagerequest.h"
#include "pageservices/vxuploadchain.h"
#include "pageservices/vxwebpagewidgethttpaccess.h"
#include "platform/platformshell.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxpageanswers.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpfeedbackcommand.h"
#include "webpane/vxviewrule.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommands.h>
#include <vcore/vcoreinfo.h>
#include <vcore/vmemberuser.h>
#include <vcore/vrtproduct.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <utility>

namespace {

QWebFrame *mainFrameOf(QWebView *view)
{
    return view && view->page() ? view->page()->mainFrame() : nullptr;
}

VAccountService *accountService()
{
    VxApplication *app = VxApplication::instance();
    return app ? app->accountService() : nullptr;
}

VxUploadChain::Endpoints uploadEndpoints()
{
    return {VxServiceSettings::signerBaseUrl(), VxServiceSettings::storageBaseUrl(), VxServiceSettings::storageHost(),
            VxServiceSettings::storageAnyEtags()};
}

} // namespace

VxFeedbackJsApi::VxFeedbackJsApi(QObject *parent, QWebView *view, VxTpFeedbackCommand *owner)
    : QObject(parent)
    , view(view)
    , network(new QNetworkAccessManager(this))
    , uploadChain(new VxUploadChain(network, this, &uploadEndpoints, this))
{
    // The chain answers last in whatever it does, so the page may do
    // anything inside the answer.
    connect(uploadChain, &VxUploadChain::answered, this, [this](const QString &callback, bool uploaded) {
        callPageFunction(uploaded ? QStringLiteral("true") : QStringLiteral("false"), callback);
    });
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
    // Requests still in flight are dropped unanswered. The upload steps go
    // before the network object they came from.
    qDeleteAll(std::exchange(httpRequests, {}));
    delete uploadChain;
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
        if (!VxPageTrust::isTrustedIn(view, url))
            return;
        trustedPageUrl = url;
    }
    frame->evaluateJavaScript(script);
}

bool VxFeedbackJsApi::answerPage(const QString &script, quint64 generation)
{
    if (generation != pageGeneration)
        return false;
    const QPointer<VxFeedbackJsApi> alive(this);
    evaluateScript(script);
    return alive && generation == pageGeneration;
}

void VxFeedbackJsApi::callPageFunction(const QString &argument, const QString &callback)
{
    if (callback.isEmpty())
        return;
    evaluateScript(VxPageAnswers::callScript(callback, argument));
}

QString VxFeedbackJsApi::errorCodeName(int code)
{
    return VxPageAnswers::errorCodeName(code);
}

void VxFeedbackJsApi::setErrorCode(int code, QVariantMap &result)
{
    VxPageAnswers::setErrorCode(code, result);
}

QString VxFeedbackJsApi::envelopeJson(QVariantMap &result)
{
    return VxPageAnswers::envelopeJson(result);
}

void VxFeedbackJsApi::deliverResult(const QString &callback, QVariantMap &result)
{
    if (callback.isEmpty())
        return;
    // Built in a statement of its own, so that only the script itself is
    // held while the page runs it: an answer may be tens of MiB.
    const QString script = VxPageAnswers::callScript(callback, envelopeJson(result));
    evaluateScript(script);
}

// --- simple methods -------------------------------------------------------

void VxFeedbackJsApi::populateJavaScriptWindowObject()
{
    QWebFrame *frame = mainFrameOf(view);
    // Only pages from a trusted origin get the bridge. The view's first,
    // empty page is not one: the engine keeps its window object for the
    // first page that loads, whatever its origin.
    if (!frame || !VxPageTrust::isTrustedIn(view, frame->url()))
        return;
    trustedPageUrl = frame->url();
    // Before any script of the page: a page that relaxes document.domain
    // lets frames of other origins under the same parent domain reach the
    // bridge through parent.external. The getter stays; setting does
    // nothing, also through the prototype's own setter.
    frame->evaluateJavaScript(QStringLiteral(
        "(function(){var d=document,o=d;"
        "while(o&&!Object.prototype.hasOwnProperty.call(o,'domain'))o=Object.getPrototypeOf(o);"
        "if(!o)return;var g=Object.getOwnPropertyDescriptor(o,'domain').get;"
        "var lock={get:function(){return g.call(this);},set:function(){},enumerable:true,configurable:false};"
        "try{Object.defineProperty(o,'domain',lock);}catch(e){}Object.defineProperty(d,'domain',lock);})();"));
    frame->addToJavaScriptWindowObject(QStringLiteral("external"), this);
}

void VxFeedbackJsApi::navigateOnNewWindow(QString url)
{
    VxViewRule::openInBrowser(QUrl(url));
}

void VxFeedbackJsApi::reload()
{
    const QPointer<VxFeedbackJsApi> alive(this);
    Q_EMIT reloadView();
    if (!alive)
        return;
    uploadChain->forgetFiles();
    screenshotName.clear();
}

void VxFeedbackJsApi::reload(QString url)
{
    // A page makes its view show web pages only, and only those the view
    // may show: an embedded page with a query of the page's choosing must
    // not be shown as our own.
    if (!VxPageRequest::isWebUrl(QUrl(url)) || !VxViewRule::mayShow(view, QUrl(url)))
        return;
    const QPointer<VxFeedbackJsApi> alive(this);
    Q_EMIT reloadUrl(url);
    if (!alive)
        return;
    uploadChain->forgetFiles();
    screenshotName.clear();
}

void VxFeedbackJsApi::donateMoney()
{
    if (!view)
        return;
    view->stop();
    VxPageTrust::showEmbeddedPage(view, QUrl(QLatin1String(VxEmbeddedPages::donatePanel)));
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
    // The preview shows web pages only, never one of our embedded pages
    // with the caller's query; another site is the desktop browser's to
    // show, where a window would have previewed it.
    if (!VxPageRequest::isWebUrl(QUrl(url)))
        return;
    if (!VxViewRule::mayShow(nullptr, QUrl(url))) {
        if (isSignalConnected(QMetaMethod::fromSignal(&VxFeedbackJsApi::previewUrl)))
            VxViewRule::openInBrowser(QUrl(url));
        return;
    }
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
    // A host command may run an event loop: not inside the page's call.
    if (bWithAnimation)
        QMetaObject::invokeMethod(userCenterCommand, "navigateWithAnimation", Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(userCenterCommand, "trigger", Qt::QueuedConnection);
}

void VxFeedbackJsApi::openLink(QString url, bool login)
{
    if (!login) {
        navigateOnNewWindow(url);
        return;
    }
    if (!VxPageRequest::isWebUrl(QUrl(url)))
        return;
    if (VAccountService *accounts = accountService())
        accounts->invokeOperation(QStringLiteral("openVipAutoLoginUrl"), QStringList{url}, 0, QString());
}

void VxFeedbackJsApi::notifyUserState()
{
    VAccountService *accounts = accountService();
    const VZefroUserInfo user = accounts ? accounts->currentUser() : VZefroUserInfo();
    const quint64 generation = pageGeneration;

    // The page that asked for the sign-in hears its outcome once; it may
    // leave while it hears it, and then the state goes to nobody.
    const QString waiting = std::exchange(loginNotifyFunc, QString());
    const bool signedIn = user.logined();
    if (!waiting.isEmpty()
        && !answerPage(VxPageAnswers::callScript(waiting, signedIn ? QStringLiteral("true") : QStringLiteral("false")),
                       generation))
        return;

    QString session;
    if (signedIn) {
        static const QRegularExpression sessionCookie(QStringLiteral("zefro_sid=([^;]+);"));
        const QRegularExpressionMatch match = sessionCookie.match(user.cookie());
        if (match.hasMatch())
            session = match.captured(1);
    }
    const bool known = !session.isNull();
    answerPage(QStringLiteral("userStateChanged(%1, %2)")
                   .arg(known ? QStringLiteral("true") : QStringLiteral("false"),
                        VxPageAnswers::scriptLiteral(known ? session : QString())),
               generation);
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
    VxPageRequest page;
    switch (page.prepare(post, params, header, network->cookieJar())) {
    case VxPageRequest::MissingKey:
        setErrorCode(LostParamName, result);
        return result;
    case VxPageRequest::BadValue:
        setErrorCode(InvalidParamValue, result);
        return result;
    case VxPageRequest::Ready:
        break;
    }
    QNetworkReply *reply = post ? network->post(page.request, page.body) : network->get(page.request);
    auto *access = new VxWebpageWidgetHttpAccess(reply, page.callback, page.timeout);
    connect(access, &VxWebpageWidgetHttpAccess::done, this, &VxFeedbackJsApi::onHttpAccessDone);
    httpRequests.append(access);
    access->restartTimer();
    return result;
}

void VxFeedbackJsApi::onHttpAccessDone(VxWebpageWidgetHttpAccess *httpAccess)
{
    // Only a request of ours, once: out of the list and done with before
    // the page hears of it, since the page may replace itself, and so drop
    // every request, inside its callback.
    if (!httpAccess || !httpRequests.removeOne(httpAccess))
        return;
    const QString callback = httpAccess->callback();
    QVariantMap result;
    if (httpAccess->timedOut())
        setErrorCode(NetworkTimeout, result);
    if (httpAccess->failed())
        setErrorCode(NetworkError, result);
    // The body moves into the answer: one copy of it, not two.
    result.insert(QStringLiteral("data"), httpAccess->takeResponseText());
    httpAccess->deleteLater();
    deliverResult(callback, result);
}

void VxFeedbackJsApi::dropPageWork()
{
    ++pageGeneration;
    // Deleting a request aborts its reply before it can report.
    qDeleteAll(std::exchange(httpRequests, {}));
    // The files were announced to the page that goes.
    uploadChain->dropAll();
    screenshotName.clear();
    loginNotifyFunc.clear();
    trustedPageUrl.clear();
}

// --- uploads --------------------------------------------------------------

void VxFeedbackJsApi::uploadFile(QString url, QString callback)
{
    uploadChain->start(url, callback);
}

void VxFeedbackJsApi::getAuthFinished()
{
    uploadChain->stepFinished(sender(), VxUploadChain::Auth);
}

void VxFeedbackJsApi::getUploadIDFinished()
{
    uploadChain->stepFinished(sender(), VxUploadChain::Initiate);
}

void VxFeedbackJsApi::uploadPartFinished()
{
    uploadChain->stepFinished(sender(), VxUploadChain::Part);
}

void VxFeedbackJsApi::uploadFinished()
{
    uploadChain->stepFinished(sender(), VxUploadChain::Upload);
}

// --- screen capture and file selection -----------------------------------

void VxFeedbackJsApi::screenGrab(QString callBack)
{
    if (!screenGrabCommand)
        return;
    // The grab may run an event loop of its own, which must never run
    // inside the page's call: the engine may be parsing the page that asks.
    // It runs once the call has returned, for the page that asked.
    const quint64 generation = pageGeneration;
    QTimer::singleShot(0, this, [this, callBack, generation] {
        if (!screenGrabCommand || generation != pageGeneration)
            return;
        // A command that never answers must not bring back the last picture.
        screenshotName.clear();
        const QPointer<VxFeedbackJsApi> alive(this);
        screenGrabCommand->trigger();
        if (!alive || generation != pageGeneration || screenshotName.isEmpty())
            return;
        announceFile(VxFeedbackCache::pathOf(screenshotName), callBack, generation);
    });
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
    const quint64 generation = pageGeneration;
    // The dialog opens without an event loop of its own and the call
    // returns at once: the engine may be parsing the page that asks, and a
    // nested loop would let the load go from under it. The files go to
    // the page that asked, if it is still there when the dialog closes.
    VxFileChooser::chooseFiles(app ? app->currentMainWindow() : nullptr, QObject::tr("Upload File"), start,
                               QObject::tr("All File") + QLatin1String("(*.*)"), this,
                               [this, callBack, generation](const QStringList &paths) {
                                   if (generation != pageGeneration)
                                       return;
                                   for (const QString &path : paths) {
                                       if (!announceFile(path, callBack, generation))
                                           return;
                                   }
                               });
}

bool VxFeedbackJsApi::announceFile(const QString &path, const QString &callback, quint64 generation)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    const qint64 size = file.size();
    QString url = QStringLiteral("illegalFile");
    if (size < maxAnnouncedFileSize) {
        // A file that cannot be read has no key and could never go up.
        const QString key = uploadChain->registerFile(path);
        if (!key.isEmpty())
            url = VxServiceSettings::storageBaseUrl() + key;
    }
    if (callback.isEmpty())
        return true;
    return answerPage(VxPageAnswers::callScript(callback, VxPageAnswers::scriptLiteral(file.fileName()) + QLatin1String(", ")
                                                              + VxPageAnswers::scriptLiteral(QString::number(size))
                                                              + QLatin1String(", ") + VxPageAnswers::scriptLiteral(url)),
                      generation);
}
