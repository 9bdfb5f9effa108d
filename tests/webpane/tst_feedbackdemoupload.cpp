// The demo feedback page, as a user tries it: a screenshot and picked
// files announced, then uploaded to the demo storage through the demo
// signer, with the page showing each outcome.

#include "testmain.h"

#include "feedbackdemoservice.h"
#include "objectstoragedemo.h"
#include "screengrabcommand.h"

#include "httpfetch.h"

#include "pageservices/vxfilechooser.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

// One slot carries the whole scenario, because every stage feeds the next: the settings lead the
// page to the two local servers, the clicks fill its demoFiles list, and the upload fills in the
// URLs that the last check downloads from.
class TestFeedbackDemoUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenshotAndFilesGoUp()
    {
        // On a CI machine a missing tool fails the test instead of skipping it, so the scenario
        // can't silently drop out of the automated runs.
        if (!ObjectStorageDemo::isAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("node or s3rver missing: run scripts/setup.sh");
            QSKIP("node or s3rver missing: run scripts/setup.sh");
        }
        ObjectStorageDemo storage(0);
        FeedbackDemoService feedback;
        QVERIFY(storage.start() && storage.waitUntilReady());
        QVERIFY(feedback.listen(0));
        const QString key = VxServiceSettings::keyPath();
        // Both addresses must be stored before feedbackPageUrl() is asked for the page further
        // down.
        PlatformSettings::setValue(key, QStringLiteral("urlfeedback"), feedback.baseUrl().toString());
        PlatformSettings::setValue(key, QStringLiteral("urlstorage"), storage.bucketUrl());

        QTemporaryDir dir;
        // The fill letter follows from the size: 1200 % 26 is 4, so the notes are all 'e', while
        // large.bin is all 'y'. The file object closes on return, which flushes the bytes before
        // anyone reads the path.
        const auto makeFile = [&dir](const QString &name, int size) {
            const QString path = dir.path() + QLatin1Char('/') + name;
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, char('a' + size % 26)));
            return path;
        };
        // The sizes lie on both sides of the page's limit: 7 MiB is uploaded, while 10485760
        // bytes, exactly 10 MiB, is turned down. The apostrophe in the first name would end a
        // single-quoted script string if it weren't escaped on its way to the page.
        const QStringList picked{makeFile(QStringLiteral("team's notes.txt"), 1200),
                                 makeFile(QStringLiteral("large.bin"), 7 * 1024 * 1024),
                                 makeFile(QStringLiteral("huge.bin"), 10485760)};
        // Answers in place of the file dialog, which would otherwise wait for a user.
        VxFileChooser::setChooser([picked](QWidget *, const QString &, const QString &, const QString &) {
            return picked;
        });

        QWidget window;
        window.resize(200, 120);
        window.show();
        ScreenGrabCommand grab(&window);
        VxTpFeedbackCommand owner(nullptr, nullptr);
        owner.setScreenGrabCmd(&grab);
        QWebView view;
        new VxFeedbackJsApi(&view, &view, &owner);
        // Connected before load() so that the signal can't be missed.
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl(VxServiceSettings::feedbackPageUrl()));
        QVERIFY(loaded.wait(eventWaitMs));
        QWebFrame *frame = view.page()->mainFrame();
        const auto eval = [frame](const QString &script) { return frame->evaluateJavaScript(script); };

        eval(QStringLiteral("document.getElementById('btn-screen-grab').click();"
                            "document.getElementById('btn-select-file').click();"));
        // One screenshot plus three picked files make four; the screenshot comes first, so
        // picked[i] is demoFiles[i + 1].
        QTRY_COMPARE(eval(QStringLiteral("demoFiles.length")).toInt(), 4);
        QVERIFY(eval(QStringLiteral("demoFiles[0].name")).toString().startsWith(QLatin1String("ZefroScreenshot")));
        QCOMPARE(eval(QStringLiteral("demoFiles[1].name")).toString(), QStringLiteral("team's notes.txt"));
        QCOMPARE(eval(QStringLiteral("demoFiles[3].url")).toString(), QStringLiteral("illegalFile"));

        eval(QStringLiteral("document.getElementById('btn-upload-all').click()"));
        const QString states = QStringLiteral("demoFiles.map(function (f) { return f.state; }).join()");
        // Joining the states checks all four entries in one comparison, and the refused file must
        // not stop the others. The uploads get a minute in place of the macro's short default
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(eval(states).toString(), QStringLiteral("uploaded,uploaded,uploaded,too large"),
                                  60000);
        // Entry 2 of the page is picked[1], large.bin; reading it back shows that the stored bytes
        // are right, not just the reported state.
        const QString largeUrl = eval(QStringLiteral("demoFiles[2].url")).toString();
        QFile large(picked[1]);
        QVERIFY(large.open(QIODevice::ReadOnly));
        QVERIFY(HttpFetch::get(QUrl(largeUrl)).body == large.readAll());
        VxFileChooser::setChooser(VxFileChooser::Chooser());
    }
};

TELLBOX_TEST_MAIN(TestFeedbackDemoUpload)
#include "tst_feedbackdemoupload.moc"
