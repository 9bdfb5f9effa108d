// The demo signer on its own, for the delayed-link benchmark
// (scripts/bench-link.sh): the feedback demo service, whose
// "/obxAuth/generate" signs storage requests, on a free port. Prints
// "port N" once it listens and ends when its standard input closes.

#include "feedbackdemoservice.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FeedbackDemoService service;
    if (!service.listen(0)) {
        QTextStream(stderr) << "linksignerrunner: cannot listen: " << service.errorString() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "port " << service.port() << '\n';
    out.flush();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    return app.exec();
}
