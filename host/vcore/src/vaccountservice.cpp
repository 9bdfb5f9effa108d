/*
 * Keeps the current user and reports changes through signals. login() opens a sign-in dialog
 * without waiting; accepting it leads to signIn(), which builds a fresh VZefroUserInfo and emits
 * userInfoChange(1), while rejecting it emits logincancel. logout() and dropConnection() both
 * clear the user but emit different signals. invokeOperation() opens a web address, adding the
 * session id when someone is signed in.
 */
#include <vcore/vaccountservice.h>

#include "vsignindialog.h"

#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include "platform/platformshell.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <QUuid>

namespace {

// User ids are name-based UUIDs in this namespace, so a name keeps its id
// from one sign-in to the next.
const QUuid userNamespace(0x6c1f0a52, 0x93d4, 0x4b7e, 0xa1, 0x58, 0x2e, 0x0d, 0x77, 0xc3, 0x4f, 0x19);

bool desktopOpen(const QUrl &url)
{
    return PlatformShell::open(url.toString(QUrl::FullyEncoded));
}

} // namespace

VAccountService::VAccountService(QObject *parent)
    : QObject(parent)
{
}

VAccountService::~VAccountService()
{
    delete m_dialog;
}

VZefroUserInfo VAccountService::currentUser() const
{
    return m_user;
}

bool VAccountService::login(int kind)
{
    // A second call while the dialog is open only brings it forward; the new kind is dropped and
    // loginKind keeps its first value.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return true;
    }
    VxApplication *app = VxApplication::instance();
    auto *dialog = new VSignInDialog(app ? app->currentMainWindow() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setProperty("loginKind", kind);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { signIn(dialog->userName()); });
    connect(dialog, &QDialog::rejected, this, &VAccountService::logincancel);
    m_dialog = dialog;
    // Not exec(): the caller may be a page script, which must get its
    // answer through the signals instead of waiting in a nested loop.
    dialog->open();
    // True means that the dialog is showing, not that anyone has signed in.
    return true;
}

void VAccountService::logout()
{
    m_user = VZefroUserInfo();
    Q_EMIT userInfoChange(0);
}

void VAccountService::signIn(const QString &userName)
{
    const QString name = userName.trimmed();
    if (name.isEmpty())
        return;
    // Made from the trimmed name, so "Ann" and " Ann " give the same id, while the session id
    // below is new at each sign-in.
    const QString userId = QUuid::createUuidV5(userNamespace, name).toString(QUuid::Id128);
    const QString sessionId = QUuid::createUuid().toString(QUuid::Id128);
    const QString encrypted = QString::fromLatin1(
        QCryptographicHash::hash((sessionId + userId).toUtf8(), QCryptographicHash::Sha256).toHex());
    m_user = VZefroUserInfo();
    m_user.setUser(userId, name);
    // Pages take the session from the cookie named zefro_sid.
    m_user.setSession(sessionId, encrypted,
                      QStringLiteral("zefro_sid=%1; uid=%2").arg(sessionId, userId));
    Q_EMIT userInfoChange(1);
}

void VAccountService::setCurrentUser(const VZefroUserInfo &user)
{
    // Emits no signal, unlike signIn() and logout().
    m_user = user;
}

QString VAccountService::invokeOperation(const QString &name, const QStringList &args, int flags, const QString &extra)
{
    Q_UNUSED(flags)
    Q_UNUSED(extra)
    if (name != QLatin1String("openVipAutoLoginUrl") || args.isEmpty())
        return QString();
    QUrl url(args.first(), QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty())
        return QString();
    if (m_user.logined()) {
        QUrlQuery query(url);
        // Clears any sid already in the address so that one remains: ?sid=old&a=1 becomes
        // ?a=1&sid= followed by the current session id.
        query.removeAllQueryItems(QStringLiteral("sid"));
        query.addQueryItem(QStringLiteral("sid"), m_user.sessionId());
        url.setQuery(query);
    }
    if (m_urlOpener)
        m_urlOpener(url);
    else
        desktopOpen(url);
    return QString();
}

void VAccountService::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_urlOpener = std::move(opener);
}

void VAccountService::finishInit()
{
    Q_EMIT initFinished();
}

void VAccountService::dropConnection()
{
    // Cleared before the signal, so slots that call currentUser() find nobody signed in.
    m_user = VZefroUserInfo();
    Q_EMIT disconnected();
}
