#ifndef VCORE_VTRIGGERCOMMAND_H
#define VCORE_VTRIGGERCOMMAND_H

#include <vcore/vapicommand.h>

// A push-button command: menus show it as an entry that runs it.
class VCORE_EXPORT VTriggerCommand : public VApiCommand
{
    Q_OBJECT
public:
    explicit VTriggerCommand(QObject *host, QObject *parent = nullptr);
    ~VTriggerCommand() override;
};

#endif
