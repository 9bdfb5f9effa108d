#ifndef BENCH_BENCHPAGE_H
#define BENCH_BENCHPAGE_H

#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>

// A page with the bridge, whose callbacks count their answers.
class BenchPage
{
public:
    BenchPage()
        : bridge(new VxFeedbackJsApi(&view, &view, nullptr))
    {
        view.setHtml(QStringLiteral("<script>var answers = [], files = [];"
                                    "function done(ok) { answers.push(ok); document.title = 'a' + answers.length; }"
                                    "function announced(n, s, u) { files.push(u); }</script>"),
                     QUrl(VxServiceSettings::feedbackBaseUrl() + QStringLiteral("/bench")));
    }

    QVariant eval(const QString &script) { return view.page()->mainFrame()->evaluateJavaScript(script); }

    // Runs the event loop until the page holds more than count answers.
    // Each answer changes the page title, so nothing polls the page.
    bool waitForAnswers(int count, int timeoutMs = 120000)
    {
        QEventLoop loop;
        QObject::connect(&view, &QWebView::titleChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        while (eval(QStringLiteral("answers.length")).toInt() <= count) {
            QElapsedTimer timer;
            timer.start();
            loop.exec();
            if (timer.elapsed() >= timeoutMs)
                return false;
        }
        return true;
    }

    QWebView view;
    VxFeedbackJsApi *bridge;
};

#endif
