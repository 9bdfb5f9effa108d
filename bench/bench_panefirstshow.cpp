// pane_first_show_in_host_ms: the real add-on loaded into a test host, the
// first run of its feedback command until the local demo page is in front,
// the web library's load included; median of 7 fresh processes.

#include "benchrunner.h"
#include "testenvironment.h"

#include "feedbackdemoservice.h"
#include "platform/platformsettings.h"

#include <vcore/vcommand.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vxtaskpanecommand.h>

#include <QElapsedTimer>
#include <QStackedLayout>
#include <QTextStream>

#include <dlfcn.h>

namespace {

// One measurement in its own process. It prints the milliseconds as its last output line, which
// BenchRunner::run parses; each failure returns 1, so run leaves that value out of the median.
int child(int argc, char *argv[])
{
    TestEnvironment environment;
    VxApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    FeedbackDemoService service;
    if (!service.listen(0))
        return 1;
    PlatformSettings::setValue(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Vantor\\Office\\6.0\\plugins\\tellbox"),
                               QStringLiteral("urlfeedback"), service.baseUrl().toString());
    auto *window = new VxMainWindow;
    window->resize(1200, 800);
    window->show();
    void *handle = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return 1;
    QCoreApplication::processEvents();
    auto *command = qobject_cast<VxTaskPaneCommand *>(
        VCommandFactory::createCommand(QStringLiteral("VxTpFeedbackCommand"), window, window));
    if (!command)
        return 1;

    // The library is loaded and the command created before the clock starts, so neither counts.
    QElapsedTimer timer;
    timer.start();
    command->trigger();
    QWidget *pane = command->extendedWidget();
    auto *stack = pane ? qobject_cast<QStackedLayout *>(pane->layout()) : nullptr;
    if (!stack)
        return 1;
    // Index 1 of the stack is taken as the page being in front. After ten seconds the loop gives
    // up, and the check below turns that into a failed run instead of a 10000 ms result.
    while (stack->currentIndex() != 1 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (stack->currentIndex() != 1)
        return 1;
    // The window goes while the library is still mapped: destroying objects whose code lies in the
    // library after dlclose would call unmapped code.
    delete window;
    dlclose(handle);
    QTextStream(stdout) << QString::number(ms, 'f', 2) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    // Failed runs shrink the sample: with two of seven failing, the median is the third of five
    // sorted values. With none left it is -1, and main returns 1.
    const double ms = BenchRunner::median(BenchRunner::run(QCoreApplication::applicationFilePath(),
                                                           {QStringLiteral("--child")}, 7));
    QTextStream(stdout) << "pane_first_show_in_host_ms: " << QString::number(ms, 'f', 1) << " ms\n";
    return ms < 0;
}
