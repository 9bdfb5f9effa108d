#ifndef QANDA_VTPQANDAPREVIEWTITLEBUTTON_H
#define QANDA_VTPQANDAPREVIEWTITLEBUTTON_H

#include <QAbstractButton>

// A button of the preview window's title bar for the keyboard: it lies
// over the button the window paints, takes the focus by Tab, runs by Space
// or Enter and draws only its focus ring. The mouse goes through it to the
// window, which keeps its own hover and press handling.
class VTpQAndAPreviewTitleButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum Kind { MaxRestore, Close };

    VTpQAndAPreviewTitleButton(Kind kind, QWidget *window);
    ~VTpQAndAPreviewTitleButton() override;

    Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
};

#endif
