#ifndef VCORE_VCOMMANDWIDGETBRIDGE_H
#define VCORE_VCOMMANDWIDGETBRIDGE_H

#include <QPointer>

class QWidget;
class VCommand;

// Ties a widget class to the command it shows.
template <class T>
class VCommandWidgetBridge : public T
{
public:
    explicit VCommandWidgetBridge(VCommand *command, QWidget *parent = nullptr)
        : T(parent)
        , m_command(command)
    {
    }

    VCommand *command() const { return m_command.data(); }

private:
    QPointer<VCommand> m_command;
};

#endif
