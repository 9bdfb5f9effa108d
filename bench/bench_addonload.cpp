// addon_static_init_ms: dlopen of the add-on into a process that already
// has the host framework and the Qt libraries it links, up to the end of its
// static initialisation (dlopen returns after it). addon_dependency_load_ms:
// the same into a process with only QtCore/QtGui/QtWidgets, minus the first.

#include "benchrunner.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const int runs = 21;
    const double hostLoaded = BenchRunner::median(BenchRunner::run(dir + QStringLiteral("/bench_addonload_hostloaded"), {}, runs));
    const double qtOnly = BenchRunner::median(BenchRunner::run(dir + QStringLiteral("/bench_addonload_qtonly"), {}, runs));
    QTextStream out(stdout);
    out << "addon_static_init_ms: " << QString::number(hostLoaded, 'f', 3) << " ms\n";
    out << "addon_dependency_load_ms: " << QString::number(qtOnly - hostLoaded, 'f', 3) << " ms\n";
    return hostLoaded < 0 || qtOnly < 0;
}
