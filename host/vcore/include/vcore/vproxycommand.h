#ifndef VCORE_VPROXYCOMMAND_H
#define VCORE_VPROXYCOMMAND_H

#include <vcore/vcommand.h>

// Stands for a command that another component provides once it is ready.
// status() tells how far that component is; the host uses 3 for "ready".
class VCORE_EXPORT VProxyCommand : public VCommand
{
    Q_OBJECT
public:
    enum { StatusReady = 3 };

    explicit VProxyCommand(QObject *host, QObject *parent = nullptr);
    ~VProxyCommand() override;

    int status() const;
    void setStatus(int status);

    VCommand *target() const;
    void setTarget(VCommand *target);

    void trigger() override;

private:
    int m_status = 0;
    QPointer<VCommand> m_target;
};

#endif
