// The file key of a 10 MiB file (streaming MD5) against md5sum of the same
// file, both on a warm page cache.
//
// filekey_vs_md5sum: median key time over median md5sum time (a process
//   each, as a user would run it).
// filekey_ms, md5sum_ms: the two medians.

#include "benchrunner.h"

#include "pageservices/vxstorageprotocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = 21;
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1String("/key.bin");
    if (!BenchRunner::writeFile(path, 10 * 1024 * 1024))
        return 1;

    QString key;
    QVector<double> ours, md5sum;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer timer;
        timer.start();
        key = VxStorageProtocol::fileKey(path);
        const double ms = timer.nsecsElapsed() / 1e6;

        QProcess process;
        timer.restart();
        process.start(QStringLiteral("md5sum"), {path});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            QTextStream(stderr) << "bench_filekey: md5sum failed\n";
            return 1;
        }
        const double theirs = timer.nsecsElapsed() / 1e6;
        if (!process.readAllStandardOutput().startsWith(key.left(32).toLatin1())) {
            QTextStream(stderr) << "bench_filekey: the digests differ\n";
            return 1;
        }
        if (i > 0) {
            ours << ms;
            md5sum << theirs;
        }
    }
    const double oursMs = BenchRunner::median(ours);
    const double theirsMs = BenchRunner::median(md5sum);
    QTextStream out(stdout);
    out << "filekey_ms: " << oursMs << " ms\n";
    out << "md5sum_ms: " << theirsMs << " ms\n";
    out << "filekey_vs_md5sum: " << oursMs / theirsMs << " x\n";
    return 0;
}
