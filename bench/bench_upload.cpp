// A 9.9 MiB file through the whole upload chain (demo signer, s3rver on
// free ports; two parts), against curl -T of the same file to the same
// s3rver, in the same run.
//
// upload_vs_curl: median chain time over median curl time.
// upload_chain_ms, upload_curl_ms: the two medians.
// upload_peak_extra_mib: the process's peak resident memory during one
//   upload over its resident memory just before.

#include "benchpage.h"
#include "benchrunner.h"

#include "feedbackdemoservice.h"
#include "objectstoragedemo.h"

#include "pageservices/vxfilechooser.h"
#include "testenvironment.h"
#include "platform/platformsettings.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vxapplication.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

const int runs = 7;

double statusMib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char *argv[])
{
    // The storage settings below must not land in the user's own.
    TestEnvironment environment;
    VxApplication app(argc, argv);
    QTextStream out(stdout);
    if (!ObjectStorageDemo::isAvailable()) {
        QTextStream(stderr) << "bench_upload: node or s3rver missing (scripts/setup.sh)\n";
        return 0;
    }
    ObjectStorageDemo storage(0);
    FeedbackDemoService signer;
    if (!storage.start() || !storage.waitUntilReady() || !signer.listen(0)) {
        QTextStream(stderr) << "bench_upload: services did not start\n";
        return 1;
    }
    const QString key = VxServiceSettings::keyPath();
    PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), signer.baseUrl().toString());
    PlatformSettings::setValue(key, QStringLiteral("urlstorage"), storage.bucketUrl());
    PlatformSettings::setValue(key, QStringLiteral("hoststorage"), QStringLiteral("127.0.0.1:%1").arg(storage.port()));

    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1String("/upload.bin");
    // 9.9 MiB: two parts.
    if (!BenchRunner::writeFile(path, qint64(9.9 * 1024 * 1024)))
        return 1;
    VxFileChooser::setChooser([path](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{path};
    });

    // The first upload warms up the network stack on a bridge of its own;
    // the second, on a fresh bridge, is the one whose memory counts.
    QVector<double> chain;
    double peakExtra = -1;
    std::unique_ptr<BenchPage> warmUp(new BenchPage);
    std::unique_ptr<BenchPage> measured(new BenchPage);
    for (int i = 0; i < runs + 1; ++i) {
        BenchPage &page = i == 0 ? *warmUp : *measured;
        page.bridge->selectFile(QStringLiteral("announced"));
        const QString url = page.eval(QStringLiteral("files[files.length - 1]")).toString();
        const int before = page.eval(QStringLiteral("answers.length")).toInt();
        const bool measureMemory = i == 1;
        const double rssBefore = statusMib("VmRSS:");
        if (measureMemory)
            resetPeak();
        QElapsedTimer timer;
        timer.start();
        page.bridge->uploadFile(url, QStringLiteral("done"));
        if (!page.waitForAnswers(before) || !page.eval(QStringLiteral("answers[answers.length - 1]")).toBool()) {
            QTextStream(stderr) << "bench_upload: the upload failed\n";
            return 1;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        if (measureMemory)
            peakExtra = statusMib("VmHWM:") - rssBefore;
        if (i > 0)
            chain << ms;
    }

    QVector<double> curl;
    for (int i = 0; i < runs + 1; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"),
                                               QStringLiteral("/dev/null"), QStringLiteral("-T"), path,
                                               storage.bucketUrl() + QLatin1String("curl.bin")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            QTextStream(stderr) << "bench_upload: curl failed\n";
            return 1;
        }
        if (i > 0)
            curl << timer.nsecsElapsed() / 1e6;
    }

    const double chainMs = BenchRunner::median(chain);
    const double curlMs = BenchRunner::median(curl);
    out << "upload_chain_ms: " << chainMs << " ms\n";
    out << "upload_curl_ms: " << curlMs << " ms\n";
    out << "upload_vs_curl: " << chainMs / curlMs << " x\n";
    out << "upload_peak_extra_mib: " << peakExtra << " MiB\n";
    return 0;
}
