#ifndef QANDA_VTPQANDAPREVIEWWIDGET_H
#define QANDA_VTPQANDAPREVIEWWIDGET_H

#include <QPoint>
#include <QRect>
#include <QWidget>

class QStackedLayout;
class QTimer;
class VTransparentWebView;
class VxFeedbackJsApi;

// The frameless, shadowed window in which a pane's page previews a link.
// It belongs to the host main window and is hidden, never deleted, when
// the user closes it.
class VTpQAndAPreviewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ getTitle WRITE setTitle)
    Q_PROPERTY(QString url READ getUrl WRITE setUrl)
    Q_PROPERTY(QString mode READ getMode WRITE setMode)
public:
    VTpQAndAPreviewWidget(const QString &title, const QString &url, const QString &mode, QWidget *mainWindow);
    ~VTpQAndAPreviewWidget() override;

    QString getTitle() const { return title; }
    QString getUrl() const { return url; }
    QString getMode() const { return mode; }
    void setTitle(const QString &title);
    // Loads the page unless it is the one shown already.
    void setUrl(const QString &url);
    void setMode(const QString &mode);

    VTransparentWebView *mainWebView() const { return mainView; }
    VTransparentWebView *auxWebView() const { return auxView; }
    VxFeedbackJsApi *mainJsApi() const { return mainBridge; }
    VxFeedbackJsApi *auxJsApi() const { return auxBridge; }
    int currentPage() const;

public Q_SLOTS:
    void onLoadTimeout();
    void onErrorTimeOut();
    void onLoadStart();
    void onLoadFinished(bool result);

private:
    QStackedLayout *stack;
    VTransparentWebView *mainView;
    VTransparentWebView *auxView;
    VxFeedbackJsApi *mainBridge;
    VxFeedbackJsApi *auxBridge;
    QTimer *loadTimer;
    QString title;
    QString url;
    QString mode;
    QPoint dragStartCursorPos;
    bool leftPressed = false;
    QRect dragStartGeometry;
    int hoverState = 0;
    QPoint normalPos;
    bool maximized = false;
};

#endif
