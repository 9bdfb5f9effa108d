/*
 * Holds a user's identity and session strings, set in two independent steps.
 */
#include <vcore/vzefrouserinfo.h>

VZefroUserInfo::VZefroUserInfo() = default;

bool VZefroUserInfo::logined() const
{
    // The user id alone decides: a name or a session without an id does not count as logged in.
    return !m_userId.isEmpty();
}

QString VZefroUserInfo::userId() const
{
    return m_userId;
}

QString VZefroUserInfo::userName() const
{
    return m_userName;
}

QString VZefroUserInfo::sessionId() const
{
    return m_sessionId;
}

QString VZefroUserInfo::encryptSessionId() const
{
    return m_encryptSessionId;
}

QString VZefroUserInfo::cookie() const
{
    return m_cookie;
}

void VZefroUserInfo::setUser(const QString &userId, const QString &userName)
{
    // An empty id makes logined() false, but the session strings stay until setSession() replaces
    // them.
    m_userId = userId;
    m_userName = userName;
}

void VZefroUserInfo::setSession(const QString &sessionId, const QString &encryptSessionId, const QString &cookie)
{
    m_sessionId = sessionId;
    m_encryptSessionId = encryptSessionId;
    m_cookie = cookie;
}
