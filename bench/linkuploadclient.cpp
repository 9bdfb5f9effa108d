// The upload chain's side of the delayed-link benchmark (scripts/bench-link.sh,
// bench/linkbench.py): the real bridge and its upload chain in a page, with
// the service settings pointing at the signer and the storage on the other
// side of the link. Driven one command a line on standard input:
//
//   fresh PATH   a new page and bridge (so a new network access object),
//                PATH picked through the file chooser, then uploaded
//   again PATH   the same on the bridge of the previous command
//
// Each answers one line: "ok MS KEY" with the time from uploadFile to the
// page's answer in milliseconds and the file key, or "fail WHY". The event
// loop runs between commands, as it does in the host, so that the network
// object sees idle connections close. Ends when standard input closes.
//
//   linkuploadclient SIGNER_URL STORAGE_URL STORAGE_HOST [THINK_MS]
//
// THINK_MS: a pause between picking the file and the upload (default 0).

#include "benchpage.h"

#include "pageservices/vxfilechooser.h"
#include "platform/platformsettings.h"
#include "testenvironment.h"
#include "webpane/vxservicesettings.h"

#include <vcore/vxapplication.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

const int answerTimeoutMs = 180000;

class LinkUploadClient : public QObject
{
public:
    explicit LinkUploadClient(int thinkMs)
        : m_thinkMs(thinkMs)
        , m_input(STDIN_FILENO, QSocketNotifier::Read)
        , m_out(stdout)
    {
        VxFileChooser::setChooser([this](QWidget *, const QString &, const QString &, const QString &) {
            return QStringList{m_path};
        });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { finish(QStringLiteral("fail no answer in time")); });
        connect(&m_input, &QSocketNotifier::activated, this, &LinkUploadClient::readInput);
        m_out << "ready\n";
        m_out.flush();
    }

private:
    void readInput()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_pending.append(buffer, int(n));
        runNext();
    }

    void runNext()
    {
        int end;
        while (!m_busy && (end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (!line.isEmpty())
                run(line);
        }
    }

    void run(const QString &line)
    {
        const int space = line.indexOf(QLatin1Char(' '));
        const QString command = line.left(space);
        m_path = space < 0 ? QString() : line.mid(space + 1);
        if ((command != QLatin1String("fresh") && command != QLatin1String("again")) || m_path.isEmpty()) {
            reply(QStringLiteral("fail unknown command"));
            return;
        }
        if (command == QLatin1String("fresh") || !m_page)
            m_page.reset(new BenchPage);
        m_busy = true;
        const int known = m_page->eval(QStringLiteral("files.length")).toInt();
        m_page->bridge->selectFile(QStringLiteral("announced"));
        // The file is announced once the call has returned; the upload's
        // time starts after that.
        QElapsedTimer waited;
        waited.start();
        while (m_page->eval(QStringLiteral("files.length")).toInt() == known && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        m_url = m_page->eval(QStringLiteral("files[files.length - 1]")).toString();
        m_before = m_page->eval(QStringLiteral("answers.length")).toInt();
        if (m_url.isEmpty() || m_url == QLatin1String("illegalFile")) {
            finish(QStringLiteral("fail the file was not announced"));
            return;
        }
        if (m_thinkMs > 0)
            QTimer::singleShot(m_thinkMs, this, &LinkUploadClient::upload);
        else
            upload();
    }

    void upload()
    {
        if (!m_busy || !m_page)
            return;
        connect(&m_page->view, &QWebView::titleChanged, this, &LinkUploadClient::checkAnswer, Qt::UniqueConnection);
        m_timeout.start(answerTimeoutMs);
        m_timer.start();
        m_page->bridge->uploadFile(m_url, QStringLiteral("done"));
        // A chain may answer at once.
        checkAnswer();
    }

    void checkAnswer()
    {
        if (!m_busy || !m_page || m_page->eval(QStringLiteral("answers.length")).toInt() <= m_before)
            return;
        const double ms = m_timer.nsecsElapsed() / 1e6;
        const bool uploaded = m_page->eval(QStringLiteral("answers[answers.length - 1]")).toBool();
        const QString key = m_url.mid(m_url.lastIndexOf(QLatin1Char('/')) + 1);
        finish(uploaded ? QStringLiteral("ok %1 %2").arg(ms, 0, 'f', 3).arg(key)
                        : QStringLiteral("fail the page was answered false"));
    }

    void finish(const QString &text)
    {
        m_timeout.stop();
        m_busy = false;
        reply(text);
        // The next command starts from the event loop, not from inside the
        // page's title change.
        QTimer::singleShot(0, this, &LinkUploadClient::runNext);
    }

    void reply(const QString &text)
    {
        m_out << text << '\n';
        m_out.flush();
    }

    const int m_thinkMs;
    QSocketNotifier m_input;
    QTextStream m_out;
    QByteArray m_pending;
    std::unique_ptr<BenchPage> m_page;
    QString m_path;
    QString m_url;
    int m_before = 0;
    bool m_busy = false;
    QTimer m_timeout;
    QElapsedTimer m_timer;
};

} // namespace

int main(int argc, char *argv[])
{
    // The settings below must not land in the user's own.
    TestEnvironment environment;
    VxApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: linkuploadclient SIGNER_URL STORAGE_URL STORAGE_HOST [THINK_MS]\n";
        return 2;
    }
    const QString key = VxServiceSettings::keyPath();
    PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), args.at(1));
    PlatformSettings::setValue(key, QStringLiteral("urlstorage"), args.at(2));
    PlatformSettings::setValue(key, QStringLiteral("hoststorage"), args.at(3));
    LinkUploadClient client(args.value(4).toInt());
    return app.exec();
}
