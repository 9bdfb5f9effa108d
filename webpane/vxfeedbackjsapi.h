#ifndef WEBPANE_VXFEEDBACKJSAPI_H
#define WEBPANE_VXFEEDBACKJSAPI_H

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

class QNetworkAccessManager;
class QNetworkReply;
class QWebView;
class VCommand;
class VxTpFeedbackCommand;
class VxUploadChain;
class VxWebpageWidgetHttpAccess;

// The native object that the pages of one web view see as window.external.
// Its meta-object is the page's interface: public and protected members are
// callable from script, private slots are for native connections only, so
// the order and access of the declarations below are part of the contract.
// The slots stay thin: requests are built in pageservices/, uploads run in
// VxUploadChain, answers are written by VxPageAnswers and leave through
// evaluateScript().
//
// Every script run in the page may re-enter: the page may navigate, call
// the bridge again or close its pane before the call returns. Work is
// finished before a script runs, and after one nothing of the bridge is
// touched unless it is known to be alive and its page unchanged.
class VxFeedbackJsApi : public QObject
{
    Q_OBJECT
public:
    VxFeedbackJsApi(QObject *parent, QWebView *view, VxTpFeedbackCommand *owner);
    ~VxFeedbackJsApi() override;

    // Page answers: every script the bridge runs in its page leaves here.
    void evaluateScript(const QString &script);
    void callPageFunction(const QString &argument, const QString &callback);
    static QString errorCodeName(int code);
    static void setErrorCode(int code, QVariantMap &result);
    static QString envelopeJson(QVariantMap &result);
    void deliverResult(const QString &callback, QVariantMap &result);

    QWebView *webView() const;
    // The owner's commands as they were when the bridge was made.
    VCommand *screenGrabCmd() const;

    enum ErrorCode {
        Success = 0,
        InvalidJson = 1,
        EmptyFunction = 2,
        FunctionNotExist = 3,
        ParamCountUnmatch = 4,
        LostParamName = 5,
        InvalidParamValue = 6,
        NetworkError = 7,
        NetworkTimeout = 8,
    };

Q_SIGNALS:
    void reloadView();
    void reloadUrl(QString url);
    void previewUrl(QString title, QString url, QString mode);

public Q_SLOTS:
    void screenGrab(QString callBack);
    void selectFile(QString callBack);
    void uploadFile(QString url, QString callback);
    void navigateOnNewWindow(QString url);
    void reload();
    void reload(QString url);
    void donateMoney();
    QString getApplicationVersion();
    QVariant supportDonateMoney();
    QVariant userSessionId();
    QVariant userEncryptedSessionId();
    QVariant getApplicationName();

protected Q_SLOTS:
    void populateJavaScriptWindowObject();
    void savePicture(bool result);
    void getAuthFinished();
    void getUploadIDFinished();
    void uploadPartFinished();
    void uploadFinished();

private Q_SLOTS:
    void onHttpAccessDone(VxWebpageWidgetHttpAccess *httpAccess);
    void initFinished();
    void userInfoChange(int changcode);
    void logincancel();
    void disconnected();

public:
    Q_INVOKABLE void openLink(QString url, bool login);
    Q_INVOKABLE QVariantMap httpGet(QVariantMap params);
    Q_INVOKABLE QVariantMap httpPost(QVariantMap params);
    Q_INVOKABLE QVariantMap httpGet(QVariantMap params, QVariantMap header);
    Q_INVOKABLE QVariantMap httpPost(QVariantMap params, QVariantMap header);
    Q_INVOKABLE QString getNimboUserInfoCookie();
    Q_INVOKABLE QString getThemeName();
    Q_INVOKABLE void popLoginDialog(QString notifyFunc);
    Q_INVOKABLE void openUserPanel(bool bWithAnimation);
    Q_INVOKABLE QString getDictNum();
    Q_INVOKABLE QString getUserGuid();
    Q_INVOKABLE QString getVersion();
    Q_INVOKABLE QString toBase64(QString plainText);
    Q_INVOKABLE void previewLink(QString title, QString url, QString mode);

protected:
    // Pages can reach QObject::deleteLater() through the bridge; only the
    // parent ends its life.
    bool event(QEvent *event) override;

private:
    void notifyUserState();
    // Drops the requests and waiting callbacks of the page that is leaving.
    void dropPageWork();
    QVariantMap sendPageRequest(bool post, const QVariantMap &params, const QVariantMap &header);
    QString collectDetail(int kind) const;
    // Runs script if the page is still the one of the generation given;
    // whether the bridge and that page are both still there afterwards.
    bool answerPage(const QString &script, quint64 generation);
    // Offers one file to the page; false when the bridge or its page went
    // while the page heard of it.
    bool announceFile(const QString &path, const QString &callback, quint64 generation);

    static constexpr qint64 maxAnnouncedFileSize = 10485760;

    QString screenshotName;
    QPointer<QWebView> view;
    QPointer<VCommand> screenGrabCommand;
    QPointer<VCommand> userCenterCommand;
    QNetworkAccessManager *network;
    QVector<VxWebpageWidgetHttpAccess *> httpRequests;
    QString loginNotifyFunc;
    // The page address the trust rule last accepted for answers.
    QUrl trustedPageUrl;
    // Counts the documents the view has shown: an answer belongs to the
    // one that asked.
    quint64 pageGeneration = 0;
    VxUploadChain *uploadChain;
};

#endif
