#ifndef VCORE_VTOOLBUTTON_H
#define VCORE_VTOOLBUTTON_H

#include <vcore/vcoreglobal.h>

#include <QPointer>
#include <QWidget>

class VCommand;

// A flat bar button that shows and runs its default command. The button
// style is a set of flags: which parts show (icon, text) and how it lays
// them out.
class VCORE_EXPORT VToolButton : public QWidget
{
    Q_OBJECT
public:
    enum ButtonStyleFlag {
        ShowIcon = 0x0001,
        ShowText = 0x0800,
        TextBesideIcon = 0x1000,
    };

    explicit VToolButton(QWidget *parent = nullptr);
    ~VToolButton() override;

    int buttonStyle() const;
    void setButtonStyle(int style);

    VCommand *defaultCommand() const;
    void setDefaultCommand(VCommand *command);

    bool isDown() const;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_buttonStyle = ShowIcon;
    QPointer<VCommand> m_command;
    bool m_down = false;
};

#endif
