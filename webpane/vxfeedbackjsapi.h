#ifndef WEBPANE_VXFEEDBACKJSAPI_H
#define WEBPANE_VXFEEDBACKJSAPI_H

#include "pageservices/uploadfilerecord.h"

#include <QMap>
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
class VxWebpageWidgetHttpAccess;

// The native object that the pages of one web view see as window.external.
// Its meta-object is the page's interface: public and protected members are
// callable from script, private slots are for native connections only, so
// the order and access of the declarations below are part of the contract.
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

    // Uploads: each step is a reply whose end starts the next one.
    QNetworkReply *takeReply(const char *handler);
    QString registerFile(const QString &path);
    void startUpload(const QString &key, const QString &callback);
    void requestAuthorisation(const QString &key, const QString &callback, int stage, const QString &param);
    void retryUpload(QNetworkReply *reply);
    void announceFile(const QString &path, const QString &callback);

    static constexpr qint64 maxAnnouncedFileSize = 10485760;

    QString screenshotName;
    QStringList finishedUploads;
    QMap<QString, UploadFileRecord> uploads;
    QPointer<QWebView> view;
    QPointer<VCommand> screenGrabCommand;
    QPointer<VCommand> userCenterCommand;
    QNetworkAccessManager *network;
    QVector<VxWebpageWidgetHttpAccess *> httpRequests;
    QString loginNotifyFunc;
    // The page address the trust rule last accepted for answers.
    QUrl trustedPageUrl;
    // The one buffer that file contents go up from.
    QByteArray partBuffer;
};

#endif
