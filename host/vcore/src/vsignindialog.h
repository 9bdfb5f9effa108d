#ifndef VCORE_VSIGNINDIALOG_H
#define VCORE_VSIGNINDIALOG_H

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

// The account service's sign-in dialog: a user name and a password.
class VSignInDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VSignInDialog(QWidget *parent = nullptr);
    ~VSignInDialog() override;

    QString userName() const;

private:
    void updateButtons();

    QLineEdit *m_userName;
    QLineEdit *m_password;
    QDialogButtonBox *m_buttons;
};

#endif
