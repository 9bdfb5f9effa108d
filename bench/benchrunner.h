#ifndef BENCH_BENCHRUNNER_H
#define BENCH_BENCHRUNNER_H

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <algorithm>

// Runs a program that prints one number on its last line, several times,
// each in a fresh process, and gives the median.
class BenchRunner
{
public:
    static double median(QVector<double> values)
    {
        if (values.isEmpty())
            return -1;
        std::sort(values.begin(), values.end());
        const int n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    // A file of size bytes whose contents neither compress nor repeat
    // within a block; false when it cannot be written.
    static bool writeFile(const QString &path, qint64 size)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 2654435761u >> 24);
        for (qint64 left = size; left > 0; left -= block.size()) {
            if (file.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
                return false;
        }
        return true;
    }

    static QVector<double> run(const QString &program, const QStringList &arguments, int runs)
    {
        QVector<double> values;
        for (int i = 0; i < runs; ++i) {
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForFinished(60000) || process.exitCode() != 0) {
                QTextStream(stderr) << program << " failed: " << process.readAllStandardError() << '\n';
                continue;
            }
            const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
            bool ok = false;
            const double value = lines.last().trimmed().toDouble(&ok);
            if (ok)
                values << value;
        }
        return values;
    }
};

#endif
