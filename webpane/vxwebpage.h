#ifndef WEBPANE_VXWEBPAGE_H
#define WEBPANE_VXWEBPAGE_H

#include <QElapsedTimer>
#include <QWebPage>

class QWebView;

// The page of every view of the add-on. Its main frame only ever goes to
// an address VxViewRule allows: a person's click on a link (or a form)
// elsewhere goes to the desktop's browser and the page stays; anything a
// script starts elsewhere, and every redirect elsewhere, is refused. It
// opens no windows of its own, and hands the page's console to the log
// when someone debugs the pages.
class VxWebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit VxWebPage(QWebView *view);
    ~VxWebPage() override;

    bool event(QEvent *event) override;

Q_SIGNALS:
    // The main frame did not go to url; the person's click on it went to
    // the desktop's browser when sentToBrowser.
    void navigationRefused(const QUrl &url, bool sentToBrowser);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
    QWebPage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID) override;

private:
    // A link or form the person just clicked or keyed, not one a script
    // clicked by itself; used up by the first navigation it explains.
    bool takePersonsGesture();

    QWebView *webView;
    QElapsedTimer lastInput;
    bool debug;
};

#endif
