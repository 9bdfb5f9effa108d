#ifndef TESTS_SUPPORT_DEMOPAGEVIEW_H
#define TESTS_SUPPORT_DEMOPAGEVIEW_H

#include "webpane/vxdonateservices.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxwebpage.h"

#include "eventwait.h"

#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

// Keeps what the page's script reports: uncaught errors and console output.
template <typename Base>
class RecordingPage : public Base
{
public:
    using Base::Base;
    QStringList messages;

protected:
    void javaScriptConsoleMessage(const QString &message, int line, const QString &source) override
    {
        messages << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
};

// A demo page in a web view, as a pane shows it or as a browser would. With
// the bridge the page is the views' own, which shows trusted pages only and
// trusts the embedded pages the add-on shows; without, a plain page.
struct DemoPageView
{
    QWebView view;
    QStringList *messages = nullptr;
    VxFeedbackJsApi *bridge = nullptr;

    explicit DemoPageView(bool withBridge)
    {
        if (withBridge) {
            auto *page = new RecordingPage<VxWebPage>(&view);
            messages = &page->messages;
            view.setPage(page);
            bridge = new VxFeedbackJsApi(&view, &view, nullptr);
            // As in the pane: the donate panel learns its services here.
            new VxDonateServices(&view);
        } else {
            auto *page = new RecordingPage<QWebPage>(&view);
            messages = &page->messages;
            view.setPage(page);
        }
    }

    bool load(const QUrl &url)
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.load(url);
        return finished.wait(eventWaitMs) && finished.first().at(0).toBool();
    }
    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }
    QString text(const QString &id)
    {
        return eval(QStringLiteral("document.getElementById('%1').textContent").arg(id)).toString();
    }
    void click(const QString &id) { eval(QStringLiteral("document.getElementById('%1').click()").arg(id)); }
    QString errors() const { return messages->join(QLatin1Char('\n')); }
};

#endif
