#ifndef VCORE_VPOPUPWIDGETEX_H
#define VCORE_VPOPUPWIDGETEX_H

#include <vcore/vpopupwidget.h>

// A popup with the theme's border and background, for menus and panels
// that drop from bar widgets.
class VCORE_EXPORT VPopupWidgetEx : public VPopupWidget
{
    Q_OBJECT
public:
    VPopupWidgetEx(QWidget *parent = nullptr, int popupType = 0, Qt::WindowFlags flags = Qt::Popup);
    ~VPopupWidgetEx() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
