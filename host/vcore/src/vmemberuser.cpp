/*
 * Answers for the current user by asking the application's account service, which is looked up
 * again on each call. Without an application or a service, the user info is default-constructed
 * and login() returns false.
 */
#include <vcore/vmemberuser.h>

#include <vcore/vaccountservice.h>
#include <vcore/vxapplication.h>

namespace {

VAccountService *applicationAccounts()
{
    VxApplication *app = VxApplication::instance();
    return app ? app->accountService() : nullptr;
}

} // namespace

VMemberUser::VMemberUser(QObject *parent)
    : QObject(parent)
{
}

VMemberUser *VMemberUser::instance()
{
    static VMemberUser user;
    return &user;
}

VZefroUserInfo VMemberUser::memberUserInfo() const
{
    VAccountService *accounts = applicationAccounts();
    return accounts ? accounts->currentUser() : VZefroUserInfo();
}

bool VMemberUser::login(AdType type)
{
    VAccountService *accounts = applicationAccounts();
    return accounts && accounts->login(type);
}
