// The demo membership service on its own, for the browser tests: prints
// "port N" once it listens and "record TEXT" for each usage record, and
// ends when its standard input closes.
//   memberdemorunner [--polls N]

#include "memberdemoservice.h"
#include "quitwheninputcloses.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MemberDemoService service;
    const QStringList args = app.arguments();
    const int polls = args.indexOf(QStringLiteral("--polls"));
    if (polls >= 0 && polls + 1 < args.size())
        service.setPollsBeforeFinish(args.at(polls + 1).toInt());
    if (!service.listen(0)) {
        QTextStream(stderr) << "cannot listen: " << service.errorString() << '\n';
        return 1;
    }

    QTextStream out(stdout);
    QObject::connect(&service, &MemberDemoService::statisticsRecorded, [&out](const QString &record) {
        out << "record " << record << '\n';
        out.flush();
    });
    out << "port " << service.port() << '\n';
    out.flush();

    quitWhenInputCloses(&app);
    return app.exec();
}
