#ifndef VCORE_VCOMMANDS_H
#define VCORE_VCOMMANDS_H

#include <vcore/vcoreglobal.h>

#include <QHash>
#include <QList>
#include <QObject>

class VCommand;

// A main window's command registry: commands by host id, in registration
// order. It does not own the commands; deleted commands drop out.
class VCORE_EXPORT VCommands : public QObject
{
    Q_OBJECT
public:
    explicit VCommands(QObject *parent = nullptr);
    ~VCommands() override;

    // Registers the command under id and sets its "id" property. A second
    // command under the same id replaces the first in the id lookup.
    void addCommand(const QString &id, VCommand *command);
    void removeCommand(VCommand *command);

    VCommand *command(const QString &id) const;
    QList<VCommand *> commands() const;
    int count() const;

    // The commands whose caption contains text, case-insensitively, in
    // registration order. An empty text matches nothing. A registry of
    // another matching rule overrides it.
    virtual QList<VCommand *> matchCommands(const QString &text) const;

private:
    void onCommandDestroyed(QObject *object);
    void forget(QObject *object);

    QList<VCommand *> m_ordered;
    QHash<QString, VCommand *> m_byId;
};

#endif
