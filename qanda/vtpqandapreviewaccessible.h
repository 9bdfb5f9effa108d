#ifndef QANDA_VTPQANDAPREVIEWACCESSIBLE_H
#define QANDA_VTPQANDAPREVIEWACCESSIBLE_H

#include <QAccessibleWidget>

class VTpQAndAPreviewWidget;

// What assistive technology sees of the link preview window: a dialog
// named after its title whose first two children are the buttons of its
// title bar, maximise (or restore) and close, which take the focus by Tab
// and can be pressed. The web views follow as the window's other children.
class VTpQAndAPreviewAccessible : public QAccessibleWidget
{
public:
    explicit VTpQAndAPreviewAccessible(VTpQAndAPreviewWidget *preview);
    ~VTpQAndAPreviewAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The factory for the preview window, installed while one exists: its
    // code goes when the host unloads the library.
    static void retainFactory();
    static void releaseFactory();

private:
    QList<QWidget *> children() const;
};

#endif
