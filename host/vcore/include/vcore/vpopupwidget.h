#ifndef VCORE_VPOPUPWIDGET_H
#define VCORE_VPOPUPWIDGET_H

#include <vcore/vcoreglobal.h>

#include <QPointer>
#include <QWidget>

class QEventLoop;
class QWindow;
class QPainter;

// A popup window holding one content widget. exec() opens it at a global
// point (kept on the screen) and returns when it hides; popups with
// Qt::Popup close when the user clicks outside them or presses Escape.
class VCORE_EXPORT VPopupWidget : public QWidget
{
    Q_OBJECT
public:
    VPopupWidget(QWidget *parent = nullptr, int popupType = 0, Qt::WindowFlags flags = Qt::Popup);
    ~VPopupWidget() override;

    int popupType() const;

    void setContentWidget(QWidget *content);
    QWidget *contentWidget() const;

    int exec(QWidget *relative, const QPoint &globalPos);
    // Opens without waiting.
    void popup(QWidget *relative, const QPoint &globalPos);

    static QPoint getWidgetGlobalBottomLeftPos(QWidget *widget);

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Fills the content's rectangle with the content's Base brush: a content
    // that draws only its foreground sets Base to what belongs behind it.
    void paintContentBase(QPainter *painter) const;

private:
    int m_popupType;
    QPointer<QWidget> m_content;
    QPointer<QEventLoop> m_loop;
    // The window this popup opened over, while it is open.
    QPointer<QWindow> m_ownerWindow;
};

#endif
