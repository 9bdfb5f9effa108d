#ifndef CMDSEARCH_VXTABBARNOMATCHWIDGET_H
#define CMDSEARCH_VXTABBARNOMATCHWIDGET_H

#include <QRect>
#include <QWidget>

// The "No results" panel that the search popup shows instead of an empty
// menu. Hiding it frees the popup that holds it.
class VxTabbarNoMatchWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VxTabbarNoMatchWidget(QWidget *parent = nullptr);
    ~VxTabbarNoMatchWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class tst_VxTabbarNoMatchWidget;

    QRect iconRect() const;
    QRect textRect() const;
};

#endif
