#ifndef TESTS_SUPPORT_QUITWHENINPUTCLOSES_H
#define TESTS_SUPPORT_QUITWHENINPUTCLOSES_H

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

// A service runner lives as long as the test that started it keeps its
// standard input open: the runner quits when it closes, also when the test
// dies.
inline void quitWhenInputCloses(QCoreApplication *app)
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, app);
    QObject::connect(input, &QSocketNotifier::activated, app, [app] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app->quit();
    });
}

#endif
