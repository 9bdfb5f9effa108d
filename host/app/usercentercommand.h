#ifndef ZEFROAPP_USERCENTERCOMMAND_H
#define ZEFROAPP_USERCENTERCOMMAND_H

#include <vcore/vtriggercommand.h>

#include <QPointer>

class UserPanelDialog;

// The user-centre command ("userCenterCmd"): opens the user panel over its
// main window. Pages ask for the animated opening by calling
// navigateWithAnimation() by name.
class UserCenterCommand : public VTriggerCommand
{
    Q_OBJECT
public:
    explicit UserCenterCommand(QObject *host, QObject *parent = nullptr);
    ~UserCenterCommand() override;

    Q_INVOKABLE void navigateWithAnimation();

    // The panel, once it has been opened.
    UserPanelDialog *panel() const;

public Q_SLOTS:
    void trigger() override;

private:
    void openPanel(bool animated);

    QPointer<UserPanelDialog> m_panel;
};

#endif
