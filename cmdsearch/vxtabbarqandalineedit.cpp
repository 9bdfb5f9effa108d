#include "cmdsearch/vxtabbarqandalineedit.h"

#include <QFocusEvent>

VxTabbarQAndALineEdit::VxTabbarQAndALineEdit(QWidget *parent)
    : VxLineEdit(nullptr, parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

VxTabbarQAndALineEdit::~VxTabbarQAndALineEdit() = default;

void VxTabbarQAndALineEdit::mousePressEvent(QMouseEvent *event)
{
    // The host entry selects everything on the first click; here a click
    // places the cursor, the box already selected the text when it opened.
    QLineEdit::mousePressEvent(event);
}

void VxTabbarQAndALineEdit::focusInEvent(QFocusEvent *event)
{
    // Emits textChanged() when blanks go. Only then: setting the same text
    // again would tell a screen reader that the text was replaced before it
    // hears that the entry has the focus. A window that merely regains
    // activation gets the entry back as the person left it, blank and all:
    // they may be typing the blank between two words.
    const QString trimmed = text().trimmed();
    if (trimmed != text() && event->reason() != Qt::ActiveWindowFocusReason)
        setText(trimmed);
    VxLineEdit::focusInEvent(event);
    Q_EMIT focusIn();
}

void VxTabbarQAndALineEdit::focusOutEvent(QFocusEvent *event)
{
    // The start of the keyword is what shows when the entry comes back;
    // not when only the window lost activation, and typing resumes there.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
    VxLineEdit::focusOutEvent(event);
    Q_EMIT focusOut();
}
