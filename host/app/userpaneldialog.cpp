/*
 * Shows the account service's current user and lets the user sign in or out. Every visible state
 * is rebuilt in refresh(), which runs at construction, on four of the service's signals and after
 * a click on the sign button. The service is held by a QPointer and may be null, in which case the
 * button is disabled. The animated opening runs on the dialog's own opacity and position.
 */
#include "userpaneldialog.h"

#include <vcore/vaccountservice.h>
#include <vcore/vmemberuser.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Draws a disc with the first letter of the name, so "anna" gives "A". Without a signed-in user,
// or with an empty name, it shows a question mark.
QPixmap avatar(const QString &name, bool signedIn)
{
    QPixmap pixmap(56, 56);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(signedIn ? QColor(0x2b, 0x6c, 0xd6) : QColor(0xa0, 0xa6, 0xb0));
    // One pixel is left free on each side so that the smoothed edge is not cut off.
    p.drawEllipse(pixmap.rect().adjusted(1, 1, -1, -1));
    QFont font = p.font();
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, signedIn && !name.isEmpty() ? name.left(1).toUpper() : QStringLiteral("?"));
    return pixmap;
}

} // namespace

UserPanelDialog::UserPanelDialog(VAccountService *account, QWidget *parent)
    : QDialog(parent)
    , m_account(account)
    , m_avatar(new QLabel(this))
    , m_name(new QLabel(this))
    , m_details(new QLabel(this))
    , m_signButton(new QPushButton(this))
{
    setWindowTitle(tr("User Center"));
    QFont nameFont = m_name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *identity = new QVBoxLayout;
    identity->addWidget(m_name);
    identity->addWidget(m_details);
    auto *top = new QHBoxLayout;
    top->addWidget(m_avatar);
    top->addLayout(identity, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role keeps the dialog open on a click; only the Close button leads to reject().
    buttons->addButton(m_signButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_signButton, &QPushButton::clicked, this, &UserPanelDialog::toggleSignIn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(340);

    if (account) {
        connect(account, &VAccountService::userInfoChange, this, &UserPanelDialog::refresh);
        connect(account, &VAccountService::logincancel, this, &UserPanelDialog::refresh);
        connect(account, &VAccountService::disconnected, this, &UserPanelDialog::refresh);
        connect(account, &VAccountService::initFinished, this, &UserPanelDialog::refresh);
    }
    refresh();
}

UserPanelDialog::~UserPanelDialog() = default;

// Returns the text on show, which is the translated "Not signed in" when nobody is.
QString UserPanelDialog::userText() const
{
    return m_name->text();
}

void UserPanelDialog::refresh()
{
    const VZefroUserInfo user = m_account ? m_account->currentUser() : VZefroUserInfo();
    const bool signedIn = user.logined();
    m_avatar->setPixmap(avatar(user.userName(), signedIn));
    m_name->setText(signedIn ? user.userName() : tr("Not signed in"));
    m_details->setText(signedIn ? tr("Account ID: %1").arg(user.userId())
                                : tr("Sign in to sync your settings and documents."));
    m_signButton->setText(signedIn ? tr("Sign Out") : tr("Sign In..."));
    // The QPointer turns null when the service is destroyed, so the next refresh disables the
    // button.
    m_signButton->setEnabled(m_account);
}

void UserPanelDialog::showAnimated()
{
    if (m_animation)
        m_animation->stop();
    // Made transparent before show(), or the dialog would flash at full strength before the fade
    // begins.
    setWindowOpacity(0.0);
    // Shown first so that the dialog has found its place over the window.
    show();
    raise();
    // Only valid after show() has placed the dialog. The slide starts 16 pixels below this point
    // and ends on it.
    const QPoint end = pos();
    auto *group = new QParallelAnimationGroup(this);
    auto *fade = new QPropertyAnimation(this, "windowOpacity", group);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    auto *slide = new QPropertyAnimation(this, "pos", group);
    slide->setStartValue(end + QPoint(0, 16));
    slide->setEndValue(end);
    for (QPropertyAnimation *animation : {fade, slide}) {
        animation->setDuration(220);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    m_animation = group;
    // The group deletes itself and its two animations once it stops. m_animation is a QPointer and
    // is cleared with it, so a later call does not stop a deleted object.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void UserPanelDialog::toggleSignIn()
{
    if (!m_account)
        return;
    // Asks the service rather than the button's text, which may lag behind the real state.
    if (m_account->currentUser().logined())
        m_account->logout();
    else
        m_account->login(VMemberUser::AdMenu);
    // Shows the state right after the call; a change that comes later arrives through the signals
    // connected in the constructor.
    refresh();
}
