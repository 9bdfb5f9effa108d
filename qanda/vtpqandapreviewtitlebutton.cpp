#include "qanda/vtpqandapreviewtitlebutton.h"

#include <vcore/vdpiscale.h>

#include <QKeyEvent>
#include <QPainter>

VTpQAndAPreviewTitleButton::VTpQAndAPreviewTitleButton(Kind kind, QWidget *window)
    : QAbstractButton(window)
    , m_kind(kind)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

VTpQAndAPreviewTitleButton::~VTpQAndAPreviewTitleButton() = default;

void VTpQAndAPreviewTitleButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!hasFocus())
        return;
    // Over the title bar's fill (227, 227, 229) and the buttons' hover and
    // press colours this blue keeps 3:1 and more.
    QPainter painter(this);
    const int width = qMax(1, dpiScaledLength(2));
    QPen pen(QColor(0, 84, 166), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = width / 2 + width % 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - (width % 2), -inset - (width % 2)));
}

void VTpQAndAPreviewTitleButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own; Enter runs it too, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
