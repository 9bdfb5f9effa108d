#ifndef ZEFROAPP_USERPANELDIALOG_H
#define ZEFROAPP_USERPANELDIALOG_H

#include <QDialog>
#include <QPointer>

class QLabel;
class QAbstractAnimation;
class QPushButton;
class VAccountService;

// The user centre: who is signed in, with buttons to sign in or out. It
// follows the account service while it is open.
class UserPanelDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UserPanelDialog(VAccountService *account, QWidget *parent = nullptr);
    ~UserPanelDialog() override;

    // Shows the panel fading and sliding in.
    void showAnimated();

    QString userText() const;

public Q_SLOTS:
    void refresh();

private:
    void toggleSignIn();

    QPointer<VAccountService> m_account;
    QLabel *m_avatar;
    QLabel *m_name;
    QLabel *m_details;
    QPushButton *m_signButton;
    QPointer<QAbstractAnimation> m_animation;
};

#endif
