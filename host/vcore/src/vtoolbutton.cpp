/*
 * Shows a command as a flat button and triggers it on a completed left click. The button keeps
 * only its style, the pressed flag and a pointer to the command; caption, icon and enabled state
 * are read from the command whenever it is measured or painted. The command's changed signal
 * therefore only has to ask for a new layout and repaint. sizeHint() and paintEvent() work out the
 * same arrangement separately, so a change to gaps or icon size must be made in both.
 */
#include <vcore/vtoolbutton.h>

#include <vcore/vcommand.h>
#include <vcore/vdpiscale.h>

#include <QMouseEvent>
#include <QPainter>

VToolButton::VToolButton(QWidget *parent)
    : QWidget(parent)
{
    // A click must not take the keyboard focus from the widget the user is working in.
    setFocusPolicy(Qt::NoFocus);
}

VToolButton::~VToolButton() = default;

int VToolButton::buttonStyle() const
{
    return m_buttonStyle;
}

void VToolButton::setButtonStyle(int style)
{
    if (style == m_buttonStyle)
        return;
    m_buttonStyle = style;
    // The style decides both size and look, so the layout is told as well as the painter.
    updateGeometry();
    update();
}

VCommand *VToolButton::defaultCommand() const
{
    return m_command.data();
}

void VToolButton::setDefaultCommand(VCommand *command)
{
    if (command == m_command.data())
        return;
    // Drops this button's link to the old command, whose later changes would otherwise still cause
    // layouts and repaints here.
    if (m_command)
        disconnect(m_command.data(), &VCommand::changed, this, nullptr);
    m_command = command;
    if (command) {
        connect(command, &VCommand::changed, this, [this] {
            updateGeometry();
            update();
        });
    }
    // Also needed when the command is cleared, since the old caption no longer counts.
    updateGeometry();
    update();
}

bool VToolButton::isDown() const
{
    return m_down;
}

QSize VToolButton::sizeHint() const
{
    const int padding = dpiScaledLength(4);
    const int gap = dpiScaledLength(4);
    const QSize iconSize(dpiScaledLength(16), dpiScaledLength(16));
    const bool showIcon = m_buttonStyle & ShowIcon;
    const QString text = m_command ? m_command->text() : QString();
    const bool showText = (m_buttonStyle & ShowText) && !text.isEmpty();
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine | Qt::TextHideMnemonic, text);

    // The icon's size is the default, so a button showing neither part still has a usable area.
    QSize content = iconSize;
    if (showIcon && showText) {
        // Unscaled with a 40 by 14 caption: beside gives 16 + 4 + 40 = 60 by 16, below gives 40 by
        // 16 + 4 + 14 = 34. Padding then makes these 68 by 24 and 48 by 42.
        if (m_buttonStyle & TextBesideIcon)
            content = QSize(iconSize.width() + gap + textSize.width(), qMax(iconSize.height(), textSize.height()));
        else
            content = QSize(qMax(iconSize.width(), textSize.width()), iconSize.height() + gap + textSize.height());
    } else if (showText) {
        content = textSize;
    }
    return content + QSize(2 * padding, 2 * padding);
}

void VToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos())) {
        // An ignored mouse event goes on to the parent widget.
        event->ignore();
        return;
    }
    m_down = true;
    update();
}

void VToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a press that this button accepted.
    if (event->button() != Qt::LeftButton || !m_down) {
        event->ignore();
        return;
    }
    // Cleared before the command runs, so the button is not left looking pressed if the command
    // opens a dialog or menu.
    m_down = false;
    update();
    // Sliding off the button before letting go is the user's way to cancel.
    if (rect().contains(event->pos()) && m_command)
        m_command->trigger();
}

void VToolButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const bool hovered = underMouse();
    if (m_down || hovered) {
        QColor feedback = palette().color(QPalette::Highlight);
        // The highlight colour is made translucent, and stronger for a press than for hovering.
        feedback.setAlpha(m_down ? 110 : 50);
        painter.fillRect(rect(), feedback);
    }
    // Without a command the hover and press feedback is still drawn, but nothing on top of it.
    if (!m_command)
        return;

    // Either the command or the widget itself can grey the button out.
    const bool enabled = m_command->isEnabled() && isEnabled();
    const int gap = dpiScaledLength(4);
    const int iconSide = dpiScaledLength(16);
    const QString text = m_command->text();
    const bool showIcon = m_buttonStyle & ShowIcon;
    const bool showText = (m_buttonStyle & ShowText) && !text.isEmpty();
    const int flags = Qt::TextSingleLine | Qt::TextHideMnemonic;
    const QSize textSize = fontMetrics().size(flags, text);
    const QRect area = rect();

    QRect iconRect;
    QRect textRect;
    if (showIcon && showText && (m_buttonStyle & TextBesideIcon)) {
        // Icon and caption are centred as one block: in a button 68 wide with a caption of 40, the
        // block is 60, the icon starts at 4 and the caption at 19 + 1 + 4 = 24.
        const int width = iconSide + gap + textSize.width();
        const int left = area.left() + (area.width() - width) / 2;
        iconRect = QRect(left, area.top() + (area.height() - iconSide) / 2, iconSide, iconSide);
        textRect = QRect(iconRect.right() + 1 + gap, area.top(), textSize.width(), area.height());
    } else if (showIcon && showText) {
        // The same centring, vertically: 42 high with a caption of 14 gives a block of 34, the
        // icon at 4 and the caption at 24.
        const int height = iconSide + gap + textSize.height();
        const int top = area.top() + (area.height() - height) / 2;
        iconRect = QRect(area.left() + (area.width() - iconSide) / 2, top, iconSide, iconSide);
        textRect = QRect(area.left(), iconRect.bottom() + 1 + gap, area.width(), textSize.height());
    } else if (showIcon) {
        iconRect = QRect(area.left() + (area.width() - iconSide) / 2, area.top() + (area.height() - iconSide) / 2,
                         iconSide, iconSide);
    } else if (showText) {
        textRect = area;
    }

    // A default QRect is invalid, so a part that no branch above placed is skipped.
    if (iconRect.isValid())
        m_command->icon().paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    if (textRect.isValid()) {
        painter.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter | flags, text);
    }
}

void VToolButton::enterEvent(QEvent *event)
{
    // paintEvent() reads underMouse(), so entering and leaving must each ask for a repaint.
    update();
    QWidget::enterEvent(event);
}

void VToolButton::leaveEvent(QEvent *event)
{
    update();
    QWidget::leaveEvent(event);
}
