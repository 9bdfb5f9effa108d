#ifndef CMDSEARCH_VXTABBARQANDALINEEDIT_H
#define CMDSEARCH_VXTABBARQANDALINEEDIT_H

#include <vcore/vxlineedit.h>

// The text entry of the tab-bar search box. The box decides what the text
// means; the entry only trims itself on focus-in, scrolls back to the start
// on focus-out, and tells the box about both.
class VxTabbarQAndALineEdit : public VxLineEdit
{
    Q_OBJECT
public:
    explicit VxTabbarQAndALineEdit(QWidget *parent = nullptr);
    ~VxTabbarQAndALineEdit() override;

Q_SIGNALS:
    void focusIn();
    void focusOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

#endif
