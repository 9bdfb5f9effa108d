#ifndef ZEFROAPP_COMMANDACTION_H
#define ZEFROAPP_COMMANDACTION_H

#include <QAction>
#include <QPointer>

class VCommand;

// A menu or tool-bar entry for a host command: it mirrors the command's
// caption, icon, shortcut and states and runs the command when chosen.
class CommandAction : public QAction
{
    Q_OBJECT
public:
    explicit CommandAction(VCommand *command, QObject *parent = nullptr);
    ~CommandAction() override;

    VCommand *command() const;
    // The host id of the command; empty when there is none.
    QString commandId() const;
    // Points the entry at another command (an add-on's command replacing a
    // placeholder) and takes over its state.
    void setCommand(VCommand *command);

    // A fixed caption shown instead of the command's own one; empty shows
    // the command's caption again.
    QString captionOverride() const;
    void setCaptionOverride(const QString &caption);

public Q_SLOTS:
    // Copies the command's current state into the entry.
    void sync();

private:
    void runCommand();

    QPointer<VCommand> m_command;
    QMetaObject::Connection m_changedConnection;
    QMetaObject::Connection m_destroyedConnection;
    QString m_captionOverride;
};

#endif
