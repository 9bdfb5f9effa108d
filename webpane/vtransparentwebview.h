#ifndef WEBPANE_VTRANSPARENTWEBVIEW_H
#define WEBPANE_VTRANSPARENTWEBVIEW_H

#include <QWebView>

// A web view whose pages show the task-pane colour of the host theme and
// whose mouse events, once the page has handled them, reach the parent too.
class VTransparentWebView : public QWebView
{
    Q_OBJECT
public:
    explicit VTransparentWebView(QWidget *parent);
    ~VTransparentWebView() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif
