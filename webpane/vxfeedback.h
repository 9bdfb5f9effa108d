#ifndef WEBPANE_VXFEEDBACK_H
#define WEBPANE_VXFEEDBACK_H

#include "webpane/vxwebpanes.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;
class QTimer;
class VTransparentWebView;
class VxFeedbackJsApi;
class VxTpFeedbackCommand;

// The content of a web task pane: the page in the main view, and in front
// of it, while the page loads or when it failed, the embedded loading or
// error page in the auxiliary view.
class VxFeedback : public QWidget
{
    Q_OBJECT
public:
    VxFeedback(VxTpFeedbackCommand *owner, QWidget *parent);
    ~VxFeedback() override;

    // Loads url in place: neither the loading page nor a time-out.
    void setUrl(const QString &url);

    VTransparentWebView *mainWebView() const { return mainView; }
    VTransparentWebView *auxWebView() const { return auxView; }
    VxFeedbackJsApi *mainJsApi() const { return mainBridge; }
    VxFeedbackJsApi *auxJsApi() const { return auxBridge; }
    QString currentUrl() const { return url; }
    // 0 while the loading or error page is in front, 1 for the page.
    int currentPage() const;
    // The window this pane's pages preview links in, once one was asked for.
    QWidget *previewWidget() const;

    // How preview windows are made and shown. They come from the room
    // above this one, which hands them down at start.
    struct PreviewWindows
    {
        QWidget *(*create)(const QString &title, const QString &url, const QString &mode, QWidget *mainWindow);
        void (*show)(QWidget *preview, const QString &title, const QString &url, const QString &mode);
    };
    static void setPreviewWindows(const PreviewWindows *windows);

    // Shorter waits for tests; 0 restores the defaults (10000 ms, 500 ms).
    static void setLoadTimeouts(int loadMs, int errorDelayMs);

    // What the web library offers the add-on's commands.
    static const VxWebPanes::Api *panesApi();

public Q_SLOTS:
    void onLoadTimeout();
    void onErrorTimeOut();
    void onLoadStart();
    void onLoadFinished(bool result);
    void onReloadUrl(QString url);
    void onPreviewLink(QString title, QString url, QString mode);

private:
    // Remembers url as the page and loads it in place.
    void showPage(const QString &url);

    VTransparentWebView *mainView;
    VTransparentWebView *auxView;
    VxFeedbackJsApi *mainBridge;
    VxFeedbackJsApi *auxBridge;
    QPointer<VxTpFeedbackCommand> owner;
    QStackedLayout *stack;
    QTimer *loadTimer;
    QPointer<QWidget> previewWindow;
    QString url;
};

#endif
