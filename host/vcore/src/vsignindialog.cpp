/*
 * Builds a modest sign-in form and lets it be accepted only with a user name. Edits to the name
 * field run updateButtons(), which switches the OK button through userName(), so the check and the
 * value callers receive follow the same trimming.
 */
#include "vsignindialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VSignInDialog::VSignInDialog(QWidget *parent)
    : QDialog(parent)
    , m_userName(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("signInDialog"));
    setWindowTitle(tr("Sign In"));

    m_userName->setObjectName(QStringLiteral("userName"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    // The standard OK button keeps its accept role; only its label changes.
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Sign In"));

    auto *form = new QFormLayout;
    form->addRow(tr("User name:"), m_userName);
    form->addRow(tr("Password:"), m_password);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Sign in with your account to use the member features."), this));
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_userName, &QLineEdit::textChanged, this, &VSignInDialog::updateButtons);
    // No text has changed yet, so this call is what makes the button start disabled.
    updateButtons();
}

VSignInDialog::~VSignInDialog() = default;

QString VSignInDialog::userName() const
{
    return m_userName->text().trimmed();
}

void VSignInDialog::updateButtons()
{
    // A name of spaces only trims to nothing and leaves the button disabled, while " ann " counts
    // as "ann".
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!userName().isEmpty());
}
