#ifndef VCORE_VLISTCOMMAND_H
#define VCORE_VLISTCOMMAND_H

#include <vcore/vabstractlistcommand.h>

#include <QList>

// A list command that refers to commands owned elsewhere; entries that are
// deleted drop out of the list.
class VCORE_EXPORT VListCommand : public VAbstractListCommand
{
    Q_OBJECT
public:
    explicit VListCommand(QObject *host, QObject *parent = nullptr);
    ~VListCommand() override;

    int count() const override;
    VCommand *subCommand(int index) const override;

    void addSubCommand(VCommand *command);
    void insertSubCommand(int index, VCommand *command);
    void removeSubCommand(VCommand *command);
    void clear();

private:
    void onEntryDestroyed(QObject *object);

    QList<VCommand *> m_entries;
};

#endif
