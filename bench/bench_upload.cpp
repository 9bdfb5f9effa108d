// A 9.9 MiB file through the whole upload chain (demo signer, s3rver on
// free ports; two parts), against the AWS SDK for JavaScript's multipart
// Upload of the same file to the same s3rver (5 MiB parts, one at a time),
// in the same run, the two taking turns.
//
// upload_chain_ms: median time from uploadFile to the page's answer.
// upload_sdk_ms: median time of the SDK's upload call alone, measured inside
//   its long-running node process (bench/sdkupload.mjs).
// upload_vs_sdk: the first over the second.
// upload_curl_ms, upload_vs_curl: one plain curl -T PUT of the same file and
//   the chain over it; for information only, since one PUT needs none of the
//   chain's round trips.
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

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

bool sameContent(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
}

// Where s3rver keeps an object of the bucket.
QString storedObject(const ObjectStorageDemo &storage, const QString &key)
{
    return storage.dataDirectory() + QLatin1String("/zefro/") + key + QLatin1String("/.dummys3_content");
}

// The SDK's uploads, one per call, in a node process that stays up.
class SdkUploader
{
public:
    static QString script() { return QStringLiteral(TELLBOX_SDK_UPLOAD_SCRIPT); }
    static bool isAvailable()
    {
        return QFileInfo::exists(QStringLiteral(TELLBOX_SOURCE_DIR "/node_modules/@aws-sdk/lib-storage/package.json"))
            && QFileInfo::exists(QStringLiteral(TELLBOX_SOURCE_DIR "/node_modules/@aws-sdk/client-s3/package.json"));
    }

    bool start(const ObjectStorageDemo &storage, const QString &key, const QString &path)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The SDK warns about the node version on every start.
        m_process.start(QStringLiteral("node"),
                        {QStringLiteral("--no-warnings"), script(),
                         QStringLiteral("http://127.0.0.1:%1").arg(storage.port()), QStringLiteral("zefro"), key, path});
        return m_process.waitForStarted(10000);
    }

    // The time the upload call took, as node measured it; negative on failure.
    double upload()
    {
        m_process.write("upload\n");
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return -1;
        }
        bool ok = false;
        const double ms = m_process.readLine().trimmed().toDouble(&ok);
        return ok ? ms : -1;
    }

    ~SdkUploader()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

private:
    QProcess m_process;
};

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
    if (!SdkUploader::isAvailable()) {
        QTextStream(stderr) << "bench_upload: the AWS SDK is missing in node_modules (scripts/setup.sh)\n";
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

    const QString sdkKey = QStringLiteral("sdk-upload.bin");
    SdkUploader sdk;
    if (!sdk.start(storage, sdkKey, path)) {
        QTextStream(stderr) << "bench_upload: node did not start " << SdkUploader::script() << '\n';
        return 1;
    }

    // The first round warms up both sides and is not counted; the chain's
    // warm-up runs on a bridge of its own, and the second round's upload,
    // on a fresh bridge, is the one whose memory counts. The two take turns
    // in both orders, so that neither always meets what the other left.
    QVector<double> chain;
    QVector<double> sdkTimes;
    double peakExtra = -1;
    QString chainKey;
    std::unique_ptr<BenchPage> warmUp(new BenchPage);
    std::unique_ptr<BenchPage> measured(new BenchPage);
    for (int i = 0; i < runs + 1; ++i) {
        const auto sdkTurn = [&]() {
            const double ms = sdk.upload();
            if (ms < 0)
                return false;
            if (i > 0)
                sdkTimes << ms;
            return true;
        };
        if (i % 2 && !sdkTurn()) {
            QTextStream(stderr) << "bench_upload: the SDK's upload failed\n";
            return 1;
        }

        BenchPage &page = i == 0 ? *warmUp : *measured;
        page.bridge->selectFile(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        const QString url = page.eval(QStringLiteral("files[files.length - 1]")).toString();
        chainKey = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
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

        if (i % 2 == 0 && !sdkTurn()) {
            QTextStream(stderr) << "bench_upload: the SDK's upload failed\n";
            return 1;
        }
    }
    // Both must have stored the file as it is, or they did not do the same
    // work: a body framed for signing or checksums would land in the object.
    if (!sameContent(path, storedObject(storage, chainKey)) || !sameContent(path, storedObject(storage, sdkKey))) {
        QTextStream(stderr) << "bench_upload: a stored object differs from the file\n";
        return 1;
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
    const double sdkMs = BenchRunner::median(sdkTimes);
    const double curlMs = BenchRunner::median(curl);
    out << "upload_chain_ms: " << chainMs << " ms\n";
    out << "upload_sdk_ms: " << sdkMs << " ms\n";
    out << "upload_vs_sdk: " << chainMs / sdkMs << " x\n";
    out << "upload_curl_ms: " << curlMs << " ms\n";
    out << "upload_vs_curl: " << chainMs / curlMs << " x\n";
    out << "upload_peak_extra_mib: " << peakExtra << " MiB\n";
    return 0;
}
