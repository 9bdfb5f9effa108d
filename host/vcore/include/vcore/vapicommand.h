#ifndef VCORE_VAPICOMMAND_H
#define VCORE_VAPICOMMAND_H

#include <vcore/vcommand.h>

// A command whose action is a call into the host's API (opening a pane,
// running a document operation).
class VCORE_EXPORT VApiCommand : public VCommand
{
    Q_OBJECT
public:
    explicit VApiCommand(QObject *host, QObject *parent = nullptr);
    ~VApiCommand() override;
};

#endif
