#ifndef VCORE_VMEMBERUSER_H
#define VCORE_VMEMBERUSER_H

#include <vcore/vzefrouserinfo.h>

#include <QObject>

// The process's member-user object: the current user as the membership
// features see it. It forwards to the application's account service.
class VCORE_EXPORT VMemberUser : public QObject
{
    Q_OBJECT
public:
    // Which feature asks the user to sign in.
    enum AdType { AdNone = 0, AdMenu = 1, AdTemplate = 2, AdCloud = 3, AdPlugin = 4 };

    static VMemberUser *instance();

    VZefroUserInfo memberUserInfo() const;
    bool login(AdType type);

private:
    explicit VMemberUser(QObject *parent = nullptr);
};

#endif
