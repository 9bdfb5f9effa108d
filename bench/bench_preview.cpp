// preview_first_show_ms: a result link of the help-search page calls
// external.previewLink, up to the article shown in the new preview window,
// all from the local Q&A service. preview_next_show_ms: the same for the
// next link, when the window exists already. Each run is a fresh process.

#include "benchrunner.h"
#include "testenvironment.h"

#include "platform/platformsettings.h"
#include "qanda/vtpqandapreviewwidget.h"
#include "qandademoservice.h"
#include "resources/bundledata.h"
#include "webpane/vtransparentwebview.h"
#include "webpane/vxfeedback.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QResource>
#include <QTimer>
#include <QWebFrame>

namespace {

// Runs the event loop until done() holds or ten seconds pass.
template <typename Done>
bool waitFor(Done done)
{
    // The condition is tested before the clock, so one that already holds returns true without
    // running the loop.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QEventLoop loop;
        // Ends each nested loop after about 1 ms, so done() is tested again even when no other
        // event arrives. This also sets how finely the preview times can resolve.
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// One preview of the answer at index, timed from the page's call.
double timePreview(VxFeedback *pane, int index)
{
    // Returns milliseconds, or -1 when there is no preview widget or the article does not show in
    // time.
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    QElapsedTimer clock;
    clock.start();
    frame->evaluateJavaScript(
        QStringLiteral("qandaPreview(document.getElementsByClassName('result-link')[%1])").arg(index));
    // Fetched only after the page's call, because the first call is what brings the preview window
    // up.
    auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(pane->previewWidget());
    if (!preview)
        return -1;
    const QString wanted = frame->evaluateJavaScript(
        QStringLiteral("document.getElementsByClassName('result-link')[%1].getAttribute('data-url')").arg(index)).toString();
    // In the second preview the window may still be visible with the earlier article on page 1, so
    // only the address tells the new article from the old one.
    if (!waitFor([&] {
            return preview->isVisible() && preview->currentPage() == 1 && preview->mainWebView()->url() == QUrl(wanted);
        }))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// One timed run in a child process. With next set, the first preview is only preparation and the
// second one's time is printed.
int once(int argc, char *argv[], bool next)
{
    TestEnvironment environment;
    VxApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    QResource::registerResource(BundleData::tellbox());

    QAndADemoService service;
    if (!service.listen(0))
        return 1;
    // Set before the pane asks for qandaPageUrl(), so that the search goes to the local service.
    PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("urlqanda"),
                               QString(service.baseUrl().toString() + QStringLiteral("/search/task_pane")));

    VxMainWindow window;
    window.setGeometry(0, 0, 1200, 800);
    window.show();
    auto *pane = new VxFeedback(nullptr, &window);
    pane->setUrl(VxServiceSettings::qandaPageUrl() + QStringLiteral("?appname=zefro&keyword=table"));
    QWebFrame *frame = pane->mainWebView()->page()->mainFrame();
    // The links must be in the page as well, since timePreview picks them by index.
    if (!waitFor([&] { return pane->currentPage() == 1 && frame->toHtml().contains(QStringLiteral("result-link")); })) {
        QTextStream(stderr) << "the search page did not load\n";
        return 1;
    }

    double ms = timePreview(pane, 0);
    // Index 2 is a different link from index 0. A failed first preview skips this and keeps its
    // -1.
    if (next && ms >= 0)
        ms = timePreview(pane, 2);
    if (ms < 0) {
        QTextStream(stderr) << "the preview did not show the article\n";
        return 1;
    }
    QTextStream(stdout) << QString::number(ms, 'f', 3) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // A mode flag makes this process a child; without one it falls through and starts the children
    // itself.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--first" || argument == "--next")
            return once(argc, argv, argument == "--next");
    }

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 11;
    const double first = BenchRunner::median(BenchRunner::run(self, {QStringLiteral("--first")}, runs));
    const double next = BenchRunner::median(BenchRunner::run(self, {QStringLiteral("--next")}, runs));
    QTextStream out(stdout);
    out << "preview_first_show_ms: " << QString::number(first, 'f', 1) << " ms\n";
    out << "preview_next_show_ms: " << QString::number(next, 'f', 1) << " ms\n";
    // A median is -1 when no run gave a value, so either measurement failing completely makes the
    // exit code 1.
    return first < 0 || next < 0;
}
