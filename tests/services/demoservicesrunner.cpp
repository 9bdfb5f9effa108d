// The demo feedback and help Q&A services on free ports, for the browser
// tests: prints "feedback N" and "qanda N" once both listen, and ends when
// its standard input closes.

#include "feedbackdemoservice.h"
#include "quitwheninputcloses.h"
#include "qandademoservice.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FeedbackDemoService feedback;
    QAndADemoService qanda;
    if (!feedback.listen(0) || !qanda.listen(0)) {
        QTextStream(stderr) << "cannot listen: " << feedback.errorString() << qanda.errorString() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "feedback " << feedback.port() << '\n' << "qanda " << qanda.port() << '\n';
    out.flush();

    quitWhenInputCloses(&app);
    return app.exec();
}
