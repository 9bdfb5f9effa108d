#ifndef VCORE_VACCOUNTSERVICE_H
#define VCORE_VACCOUNTSERVICE_H

#include <vcore/vzefrouserinfo.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

class QDialog;

// The host's account service: who is signed in, the sign-in dialog and the
// operations that need the account. Sign-in runs against the membership
// service configured in the host; offline it signs in locally.
class VCORE_EXPORT VAccountService : public QObject
{
    Q_OBJECT
public:
    explicit VAccountService(QObject *parent = nullptr);
    ~VAccountService() override;

    VZefroUserInfo currentUser() const;

    // Shows the sign-in dialog (kind tells which product asks); the outcome
    // arrives as userInfoChange() or logincancel().
    bool login(int kind);
    void logout();

    // Signs in without the dialog (scripted use, tests).
    void signIn(const QString &userName);
    // Replaces the current user as it is, without a notification (tests).
    void setCurrentUser(const VZefroUserInfo &user);

    // A named account operation. "openVipAutoLoginUrl" opens args[0] in
    // the browser with the session attached.
    QString invokeOperation(const QString &name, const QStringList &args, int flags, const QString &extra);

    // Where "openVipAutoLoginUrl" sends its URL; by default the desktop's
    // browser. Tests replace it.
    void setUrlOpener(std::function<bool(const QUrl &)> opener);

    // Marks the service ready and emits initFinished().
    void finishInit();
    // Drops the session as a lost connection would and emits disconnected().
    void dropConnection();

Q_SIGNALS:
    void initFinished();
    void userInfoChange(int changeCode);
    void logincancel();
    void disconnected();

private:
    VZefroUserInfo m_user;
    std::function<bool(const QUrl &)> m_urlOpener;
    QPointer<QDialog> m_dialog;
};

#endif
