// startup_ratio: the sample host's time from main() to its first event-loop
// pass with the add-on over the same without it. Runs alternate, so both
// see the same machine state.

#include "benchrunner.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString zefro = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zefro");
    const QStringList common = {QStringLiteral("--print-startup-ms"), QStringLiteral("--quit-after"), QStringLiteral("0")};
    QVector<double> with, without;
    for (int i = 0; i < 15; ++i) {
        with += BenchRunner::run(zefro, common, 1);
        without += BenchRunner::run(zefro, common + QStringList{QStringLiteral("--no-addon")}, 1);
    }
    const double a = BenchRunner::median(with);
    const double b = BenchRunner::median(without);
    QTextStream out(stdout);
    out << "startup_with_addon_ms: " << QString::number(a, 'f', 2) << " ms\n";
    out << "startup_without_addon_ms: " << QString::number(b, 'f', 2) << " ms\n";
    out << "startup_ratio: " << QString::number(b > 0 ? a / b : -1, 'f', 3) << " x\n";
    return a < 0 || b < 0;
}
