#ifndef VCORE_VXLINEEDIT_H
#define VCORE_VXLINEEDIT_H

#include <vcore/vcommandwidgetbridge.h>
#include <vcore/vcoreglobal.h>

#include <QLineEdit>

class VCommand;

// The host's line edit for commands that take text. A first click into an
// unfocused entry selects its whole text, as the host's bars do.
class VCORE_EXPORT VxLineEdit : public VCommandWidgetBridge<QLineEdit>
{
    Q_OBJECT
public:
    explicit VxLineEdit(VCommand *command, QWidget *parent = nullptr);
    ~VxLineEdit() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_selectOnClick = false;
};

#endif
