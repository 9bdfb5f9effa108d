#ifndef VCORE_VABSTRACTLISTCOMMAND_H
#define VCORE_VABSTRACTLISTCOMMAND_H

#include <vcore/vcommand.h>

// A command made of entries. Extensible lists open as a sub-menu, the
// others show their entries inline as a group.
class VCORE_EXPORT VAbstractListCommand : public VCommand
{
    Q_OBJECT
public:
    explicit VAbstractListCommand(QObject *host, QObject *parent = nullptr);
    ~VAbstractListCommand() override;

    virtual bool isExtensible() const;
    void setExtensible(bool extensible);

Q_SIGNALS:
    void commandInserted(int index, VCommand *command);
    void commandRemoved(int index, VCommand *command);

private:
    bool m_extensible = false;
};

#endif
