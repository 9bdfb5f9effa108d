#ifndef VCORE_VZEFROUSERINFO_H
#define VCORE_VZEFROUSERINFO_H

#include <vcore/vcoreglobal.h>

#include <QString>

// A snapshot of the signed-in user; all texts are empty when nobody is
// signed in.
class VCORE_EXPORT VZefroUserInfo
{
public:
    VZefroUserInfo();

    bool logined() const;
    QString userId() const;
    QString userName() const;
    QString sessionId() const;
    QString encryptSessionId() const;
    QString cookie() const;

    void setUser(const QString &userId, const QString &userName);
    void setSession(const QString &sessionId, const QString &encryptSessionId, const QString &cookie);

private:
    QString m_userId;
    QString m_userName;
    QString m_sessionId;
    QString m_encryptSessionId;
    QString m_cookie;
};

#endif
