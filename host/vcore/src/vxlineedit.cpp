#include <vcore/vxlineedit.h>

#include <vcore/vcommand.h>

#include <QFocusEvent>
#include <QMouseEvent>

VxLineEdit::VxLineEdit(VCommand *command, QWidget *parent)
    : VCommandWidgetBridge<QLineEdit>(command, parent)
{
}

VxLineEdit::~VxLineEdit() = default;

void VxLineEdit::mousePressEvent(QMouseEvent *event)
{
    // The press that brought the focus would place the cursor and undo the
    // selection; swallow it so that the whole text stays selected.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        if (event->button() == Qt::LeftButton) {
            selectAll();
            event->accept();
            return;
        }
    }
    QLineEdit::mousePressEvent(event);
}

void VxLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void VxLineEdit::focusOutEvent(QFocusEvent *event)
{
    m_selectOnClick = false;
    QLineEdit::focusOutEvent(event);
}
