#ifndef QANDA_VTPQANDAPREVIEWWIDGET_H
#define QANDA_VTPQANDAPREVIEWWIDGET_H

#include "webpane/vxfeedback.h"

#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QStackedLayout;
class QTimer;
class VTpQAndAPreviewTitleButton;
class VTransparentWebView;
class VxCompositorWatch;
class VxFeedbackJsApi;

// The frameless, shadowed window in which a pane's page previews a link.
// It draws its own title bar and shadow, belongs to the host main window
// and is hidden, never deleted, when the user closes it.
class VTpQAndAPreviewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ getTitle WRITE setTitle)
    Q_PROPERTY(QString url READ getUrl WRITE setUrl)
    Q_PROPERTY(QString mode READ getMode WRITE setMode)
public:
    // What the title bar shows as hovered or pressed.
    enum HoverState {
        NoHover = 0,
        MaxPressed = 1,
        MaxHovered = 2,
        RestorePressed = 3,
        RestoreHovered = 4,
        ClosePressed = 5,
        CloseHovered = 6,
        Dragging = 7,
    };

    VTpQAndAPreviewWidget(const QString &title, const QString &url, const QString &mode, QWidget *mainWindow);
    ~VTpQAndAPreviewWidget() override;

    // What the web panes make their preview windows with.
    static const VxFeedback::PreviewWindows *previewWindows();

    QString getTitle() const { return title; }
    QString getUrl() const { return url; }
    QString getMode() const { return mode; }
    void setTitle(const QString &title);
    // Loads the page unless it is the one shown already.
    void setUrl(const QString &url);
    // Takes effect at the next showPreview().
    void setMode(const QString &mode);
    // Shows the window maximised for the mode "max", else in its normal
    // size at its remembered place (centred on the main window at first).
    void showPreview();
    // What the title bar's maximise and restore button does.
    void setPreviewMaximized(bool maximize);

    VTransparentWebView *mainWebView() const { return mainView; }
    VTransparentWebView *auxWebView() const { return auxView; }
    VxFeedbackJsApi *mainJsApi() const { return mainBridge; }
    VxFeedbackJsApi *auxJsApi() const { return auxBridge; }
    int currentPage() const;
    int currentHoverState() const { return hoverState; }
    bool isPreviewMaximized() const { return maximized; }
    // Where the window with its shadow lies, or would lie, in its normal
    // state; without a compositing manager the window is that rectangle
    // less the shadow margins, so that its content stays in place.
    QPoint normalPosition() const { return normalPos; }
    // The drop shadow is drawn: normal state, with a compositing manager
    // to show it (without one its translucent band would be black).
    bool hasShadow() const;

    // The parts of the window, in window coordinates, for its current
    // state and size.
    QRect contentRect() const;
    QRect titleBarRect() const;
    QRect iconRect() const;
    QRect titleTextRect() const;
    QRect closeButtonRect() const;
    QRect maxButtonRect() const;
    QRect dragRect() const;
    QRect pageRect() const;

    // The keyboard's way to the title bar's buttons: maximise or restore,
    // and close.
    VTpQAndAPreviewTitleButton *maxRestoreButton() const { return maxButton; }
    VTpQAndAPreviewTitleButton *closeButton() const { return closeTitleButton; }
    // What maximises and restores by keyboard (Alt+F10, F11).
    static QList<QKeySequence> maximizeKeys();

    // Shorter waits for tests; 0 restores the defaults (10000 ms, 3000 ms).
    static void setLoadTimeouts(int loadMs, int errorDelayMs);

public Q_SLOTS:
    void onLoadTimeout();
    void onErrorTimeOut();
    void onLoadStart();
    void onLoadFinished(bool result);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void maximizePreview();
    void restorePreview();
    void layoutViews();
    // The keyboard's buttons over the painted ones, and their names for the
    // state the window is in.
    void updateTitleButtons();
    // How far the window lies inside its shadowed place: the shadow margin
    // when the shadow cannot be shown in the normal state, else 0.
    QPoint shadowInset() const;
    QSize normalSize() const;
    void onCompositingChanged(bool running);
    // A bundle image, decoded once per window.
    const QImage &image(const QString &path);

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
    int hoverState = NoHover;
    QPoint normalPos;
    bool maximized = false;
    VxCompositorWatch *compositor;
    bool compositing = false;
    QHash<QString, QImage> images;
    VTpQAndAPreviewTitleButton *maxButton = nullptr;
    VTpQAndAPreviewTitleButton *closeTitleButton = nullptr;
    bool namedMaximized = false;
};

#endif
