// Screenshots and picked files as the page learns of them: the cache
// directory, the grab command's answers, the dialog and the
// announcements.

#include "testmain.h"

#include "demohttpserver.h"
#include "httprequest.h"
#include "httpresponse.h"

#include "screengrabcommand.h"

#include "pageservices/vxfeedbackcache.h"
#include "pageservices/vxfilechooser.h"
#include "pageservices/vxstorageprotocol.h"
#include "platform/platformpaths.h"
#include "platform/platformsettings.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vtriggercommand.h>

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QCryptographicHash>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A grab command that answers as told: with a picture, cancelled, or not
// at all.
class FakeGrabCommand : public VTriggerCommand
{
    Q_OBJECT
public:
    // Cancel and Silent leave the clipboard as it was, so a picture from an earlier grab is still
    // there when they are used. EmptyClipboard reports success with nothing to fetch.
    enum Answer { Picture, EmptyClipboard, Cancel, Silent };

    explicit FakeGrabCommand(QObject *parent = nullptr)
        : VTriggerCommand(nullptr, parent)
    {
    }

    Answer answer = Picture;
    // 17 bytes: the hex escape ends after 89 because P is no hex digit. They only begin like a PNG
    // and cannot be decoded, so tests compare them as plain bytes.
    QByteArray png = "\x89PNG fake picture";
    int triggered = 0;
    // What happens while the grab runs, before it answers (its own event
    // loop, in a real host).
    std::function<void()> meanwhile;

public Q_SLOTS:
    // The hook runs before answer is read, so whatever it does to the page has happened by the
    // time accept is emitted. The signal goes out from inside trigger(), not from a later event.
    void trigger() override
    {
        ++triggered;
        if (meanwhile)
            meanwhile();
        switch (answer) {
        case Picture: {
            // The clipboard takes ownership of the mime data, so it is not deleted here.
            auto *data = new QMimeData;
            data->setData(QStringLiteral("PNG"), png);
            QGuiApplication::clipboard()->setMimeData(data);
            emit accept(true);
            break;
        }
        case EmptyClipboard:
            QGuiApplication::clipboard()->clear();
            emit accept(true);
            break;
        case Cancel:
            emit accept(false);
            break;
        case Silent:
            break;
        }
    }

Q_SIGNALS:
    void accept(bool accepted);
};

// Gives the 32 lower-case hex digits that the tests expect as a file's key: the announced address
// is the storage base address, this digest of the content, then the file's suffix.
QString md5Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

} // namespace

// A test builds its page with makeBridge(), calls a slot of the bridge directly or through the
// page's external object, lets queued events run, and then reads what the page recorded with
// calls(). The file chooser is static state shared by all tests, so a test that sets one puts the
// empty chooser back.
class TestVxFeedbackJsApiFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWebView> view;
    std::unique_ptr<VxTpFeedbackCommand> owner;
    // Set by makeBridge() and not cleared by cleanup(), so a test has to call makeBridge() before
    // it uses this pointer.
    VxFeedbackJsApi *bridge = nullptr;
    // Lives as long as the test object, so files of earlier tests and data rows are still there.
    // Writing the same name again replaces the content.
    QTemporaryDir files;

    // Runs in whatever document the main frame holds now. After a page has been replaced, this
    // asks the new page and not the one that made the request.
    QVariant eval(const QString &script) { return view->page()->mainFrame()->evaluateJavaScript(script); }

    // Builds a fresh view, command and bridge. A null grab stands for a host that offers no grab
    // command; tests that only pick files pass null as well.
    void makeBridge(VCommand *grab)
    {
        view.reset(new QWebView);
        owner.reset(new VxTpFeedbackCommand(nullptr, nullptr));
        owner->setScreenGrabCmd(grab);
        bridge = new VxFeedbackJsApi(view.get(), view.get(), owner.get());
        // The address only gives the document its origin; the page fetches nothing from it.
        // setHtml() loads the markup at once, so the calls array is ready when this returns. The
        // slice call turns the arguments object into a real array, which reaches C++ as a list.
        view->setHtml(QStringLiteral("<script>var calls = [];"
                                     "function announced() { calls.push(Array.prototype.slice.call(arguments)); }"
                                     "</script>"),
                      QUrl(QStringLiteral("http://127.0.0.1:9701/files-test")));
    }

    // The announcements so far, one list of texts each.
    QList<QStringList> calls()
    {
        // Numbers become text here, so sizes are compared as strings. A page has to declare calls
        // itself, because a missing array also reads as an empty list.
        QList<QStringList> result;
        for (const QVariant &call : eval(QStringLiteral("calls")).toList())
            result << call.toStringList();
        return result;
    }

    // The name goes into the path as it is, including quotes, backslashes and line breaks. The
    // path is returned even if the file could not be opened.
    QString makeFile(const QString &name, const QByteArray &content)
    {
        const QString path = files.path() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    // Stands in for a person: the chooser returns the given paths at once, and an empty list means
    // the dialog was cancelled. The empty chooser set at the end brings back the real dialog for
    // later tests.
    void pick(const QStringList &paths)
    {
        VxFileChooser::setChooser([paths](QWidget *, const QString &, const QString &, const QString &) { return paths; });
        bridge->selectFile(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        VxFileChooser::setChooser(VxFileChooser::Chooser());
    }

    // Ends in a slash, so a file name can be appended directly.
    static QString cacheDirectory() { return PlatformPaths::userDataDirectory() + QLatin1String("/feedback/cache/"); }

private Q_SLOTS:
    // Removes what an earlier test or run left, including the plain file that
    // unwritableCacheAnnouncesNothing() puts in the place of the cache directory. Tests can
    // therefore check that a directory was created or was not.
    void init()
    {
        QDir(PlatformPaths::userDataDirectory() + QLatin1String("/feedback")).removeRecursively();
    }

    // Runs after every test and data row. The view goes before the command, since the bridge was
    // built with both and belongs to the page side.
    void cleanup()
    {
        view.reset();
        owner.reset();
    }

    // The dialog and the grab run event loops of their own: the page that
    // asked can be replaced meanwhile, also by another page of a trusted
    // origin. What was picked is then nobody's: no announcement in the new
    // page, and nothing it could upload.
    void announcementsBelongToTheAskingPage_data()
    {
        QTest::addColumn<bool>("grab");
        QTest::addColumn<QString>("nextBase");
        // Ports 9701 and 9702 on the same host are two different origins, so the rows cover a new
        // page of the same origin and one of another.
        QTest::newRow("file dialog, same site") << false << "http://127.0.0.1:9701/next";
        QTest::newRow("file dialog, other trusted origin") << false << "http://127.0.0.1:9702/next";
        QTest::newRow("grab, same site") << true << "http://127.0.0.1:9701/next";
        QTest::newRow("grab, other trusted origin") << true << "http://127.0.0.1:9702/next";
    }

    void announcementsBelongToTheAskingPage()
    {
        QFETCH(bool, grab);
        QFETCH(QString, nextBase);
        FakeGrabCommand grabCommand;
        makeBridge(&grabCommand);
        const QByteArray content("picked while the page went");
        const QString path = makeFile(QStringLiteral("picked.txt"), content);
        // The new page defines a function with the same name as the asking page's. An announcement
        // sent to the wrong page would therefore be recorded instead of failing unnoticed. done()
        // collects the answers to the upload below.
        const auto replacePage = [this, nextBase] {
            view->setHtml(QStringLiteral("<script>var calls = [], answers = [];"
                                         "function announced() { calls.push(Array.prototype.slice.call(arguments)); }"
                                         "function done(ok) { answers.push(ok); }</script>"),
                          QUrl(nextBase));
        };
        if (grab) {
            // The fake calls this before it emits accept, so the accepted picture arrives when the
            // new page is already in place.
            grabCommand.meanwhile = replacePage;
            bridge->screenGrab(QStringLiteral("announced"));
            QCoreApplication::processEvents(); // the answer comes once the call has returned
        } else {
            // Capturing by reference works because the chooser is taken away again before these
            // locals end.
            VxFileChooser::setChooser([&](QWidget *, const QString &, const QString &, const QString &) {
                replacePage();
                return QStringList{path};
            });
            bridge->selectFile(QStringLiteral("announced"));
            QCoreApplication::processEvents(); // the answer comes once the call has returned
            VxFileChooser::setChooser(VxFileChooser::Chooser());
        }
        // Makes sure the page really was replaced; otherwise an empty list of announcements would
        // prove nothing.
        QCOMPARE(view->url().toString(), nextBase);
        QCOMPARE(calls(), QList<QStringList>());
        // Nothing was registered for the new page either.
        const QString url = VxServiceSettings::storageBaseUrl() + md5Of(grab ? grabCommand.png : content)
                            + (grab ? QLatin1String(".png") : QLatin1String(".txt"));
        // Asks for the address the file would have had if it had been registered. The answer is
        // read straight after the call, so the refusal has to arrive before eval() returns, and
        // exactly once.
        eval(QStringLiteral("external.uploadFile('%1', 'done')").arg(url));
        QCOMPARE(eval(QStringLiteral("answers")).toList(), QVariantList{false});
    }

    void sizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        // 10 MiB is 10 * 1024 * 1024 = 10485760 bytes, and the limit itself is already refused:
        // 10485759 is the largest size accepted here. An empty file is accepted too.
        QTest::newRow("one byte under 10 MiB") << 10485759 << true;
        QTest::newRow("10 MiB") << 10485760 << false;
        QTest::newRow("one byte over") << 10485761 << false;
        QTest::newRow("empty") << 0 << true;
    }

    void sizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        makeBridge(nullptr);
        const QByteArray content(size, 'z');
        const QString path = makeFile(QStringLiteral("sized.dat"), content);
        pick({path});
        // A file that is too large is still announced with its name and size, but illegalFile
        // takes the place of the address.
        const QString url = accepted ? VxServiceSettings::storageBaseUrl() + md5Of(content) + QLatin1String(".dat")
                                     : QStringLiteral("illegalFile");
        QCOMPARE(calls(), (QList<QStringList>{{QStringLiteral("sized.dat"), QString::number(size), url}}));
    }

    void threeFilesInDialogOrder()
    {
        makeBridge(nullptr);
        QString seenTitle, seenDirectory, seenFilter;
        // The order c, a, b is neither ascending nor descending, so sorting in either direction
        // would show in the checks below.
        const QStringList paths{makeFile(QStringLiteral("c.txt"), "c"), makeFile(QStringLiteral("a.txt"), "a"),
                                makeFile(QStringLiteral("b.txt"), "b")};
        VxFileChooser::setChooser([&](QWidget *, const QString &title, const QString &directory, const QString &filter) {
            seenTitle = title;
            seenDirectory = directory;
            seenFilter = filter;
            return paths;
        });
        bridge->selectFile(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        VxFileChooser::setChooser(VxFileChooser::Chooser());
        QCOMPARE(seenTitle, QStringLiteral("Upload File"));
        QCOMPARE(seenFilter, QStringLiteral("All File(*.*)"));
        // The test's home has no desktop directory yet.
        QCOMPARE(seenDirectory, QDir::homePath());
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Has to come after the first dialog, which needs the desktop directory to be missing.
        // Once it exists, the next dialog is expected to open there.
        QVERIFY(QDir().mkpath(desktop));
        VxFileChooser::setChooser([&](QWidget *, const QString &, const QString &directory, const QString &) {
            seenDirectory = directory;
            // An empty choice announces nothing, so the count of three below still belongs to the
            // first dialog alone.
            return QStringList();
        });
        bridge->selectFile(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        VxFileChooser::setChooser(VxFileChooser::Chooser());
        QCOMPARE(seenDirectory, desktop);
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].first(), QStringLiteral("c.txt"));
        QCOMPARE(seen[1].first(), QStringLiteral("a.txt"));
        QCOMPARE(seen[2].first(), QStringLiteral("b.txt"));
        QCOMPARE(seen[1].last(), VxServiceSettings::storageBaseUrl() + md5Of("a") + QLatin1String(".txt"));
    }

    // The real dialog, asked for by a page's inline script while the
    // engine still parses the page; meanwhile the page goes, its load is
    // stopped, or nothing happens; then the person picks a file.
    void inlineSelectFileWithTheRealDialog_data()
    {
        // Stopping the load keeps the asking document, so its announcement is still due. The last
        // two rows put another document in its place, and then nothing may be announced.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("announced");
        QTest::newRow("page unchanged") << QStringLiteral("nothing") << true;
        QTest::newRow("load stopped") << QStringLiteral("stop") << true;
        QTest::newRow("page replaced") << QStringLiteral("replace") << false;
        QTest::newRow("pane's time-out: error page") << QStringLiteral("error page") << false;
    }

    void inlineSelectFileWithTheRealDialog()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, announced);
        VxFileChooser::setChooser(VxFileChooser::Chooser());
        makeBridge(nullptr);
        // In the folder the dialog opens in, as a person would pick it.
        QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The desktop directory exists if threeFilesInDialogOrder() ran earlier; when this test
        // runs alone, the home directory is used. This is the same choice that test expects of the
        // dialog.
        if (!QFileInfo(start).isDir())
            start = QDir::homePath();
        const QString path = start + QStringLiteral("/chosen.txt");
        QFile chosen(path);
        QVERIFY(chosen.open(QIODevice::WriteOnly));
        chosen.write("chosen");
        chosen.close();
        bool dialogSeen = false;
        QString nextPage;
        // The dialog blocks its caller in an event loop of its own, and the timer keeps firing
        // inside that loop. This is how the test can act while selectFile() has not yet returned.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            QFileDialog *dialog = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *candidate = qobject_cast<QFileDialog *>(widget); candidate && candidate->isVisible())
                    dialog = candidate;
            }
            if (!dialog)
                return;
            // One dialog is handled once; further ticks would choose again.
            poll.stop();
            dialogSeen = true;
            // The choice may be made much later, after a page load, when the dialog could already
            // be gone. The guarded pointer turns null in that case and choose() does nothing.
            const QPointer<QFileDialog> open(dialog);
            const auto choose = [open, path] {
                if (!open)
                    return;
                // As a person types it into the name field.
                if (auto *name = open->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                else
                    open->selectFile(path);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog *>(open.data())->accept();
            };
            if (meanwhile == QLatin1String("stop"))
                view->stop();
            else if (meanwhile == QLatin1String("replace"))
                view->load(QUrl(nextPage));
            else if (meanwhile == QLatin1String("error page"))
                view->load(QUrl(QStringLiteral("qrc:/tellbox/Resources/404.html")));
            if (announced) {
                choose();
                return;
            }
            // A new document is there before the person chooses.
            const QUrl asking = view->url();
            // Serves as the connection's context: deleting it disconnects the lambda, so the
            // choice is made once. A loadFinished that still reports the asking page's address is
            // passed over, because the new document is not there yet.
            auto *once = new QObject(view.get());
            connect(view.get(), &QWebView::loadFinished, once, [this, once, choose, asking] {
                if (view->url() == asking)
                    return;
                delete once;
                choose();
            });
        });
        poll.start();
        // Served, so that the engine parses it as it arrives.
        DemoHttpServer site;
        QVERIFY(site.listen());
        // The server's port is known only after listen(), so the setting is written here, before
        // the page is loaded. It is removed at the end so that later tests do not see it.
        PlatformSettings::setValue(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"),
                                   QStringLiteral("127.0.0.1:%1").arg(site.port()));
        // The page notes the value of returned with each announcement. It becomes true only after
        // external.selectFile() has come back, so the text "true" shows that the announcement did
        // not arrive during the call.
        site.route(QStringLiteral("/inline"), [](const HttpRequest &) {
            return HttpResponse::html(QStringLiteral("<script>var calls = [], returned = false;"
                                                     "function announced(name) { calls.push([name, String(returned)]); }</script>"
                                                     "<script>external.selectFile('announced'); returned = true;</script>"
                                                     "<p>after the call</p>%1").arg(QString(4096, QLatin1Char(' '))));
        });
        // The timer's lambda captured nextPage by reference, so it sees this value although it was
        // connected earlier.
        if (meanwhile == QLatin1String("replace"))
            nextPage = site.baseUrl().toString() + QStringLiteral("/next");
        view->load(QUrl(site.baseUrl().toString() + QStringLiteral("/inline")));
        QTRY_VERIFY(dialogSeen);
        if (announced) {
            // After the call had returned to the page.
            QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("chosen.txt"), QStringLiteral("true")}}));
        } else {
            // The late choice is what closes the dialog. Waiting for that, and then running the
            // remaining events, gives a wrong announcement the time to appear before the check.
            const auto dialogOpen = [] {
                const QWidgetList widgets = QApplication::topLevelWidgets();
                return std::any_of(widgets.begin(), widgets.end(),
                                   [](QWidget *w) { return qobject_cast<QFileDialog *>(w) && w->isVisible(); });
            };
            QTRY_VERIFY(!dialogOpen());
            QCoreApplication::processEvents();
            QVERIFY(calls().isEmpty());
        }
        PlatformSettings::remove(VxServiceSettings::keyPath(), QStringLiteral("trustedhosts"));
        // This file lies in the desktop or home directory, outside the temporary directory, so
        // nothing else would remove it.
        QFile::remove(path);
    }

    void cancelledOrMissing()
    {
        makeBridge(nullptr);
        pick({});
        // The chooser names a path that does not exist; like a cancelled dialog, it must lead to
        // no announcement.
        pick({files.path() + QLatin1String("/no such file.txt")});
        QVERIFY(calls().isEmpty());
    }

    void namesArriveUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds something that would change or break a script if it were pasted in
        // unescaped: quotes end a string, a backslash starts an escape, and a raw line break is
        // not allowed inside one.
        QTest::newRow("apostrophe") << "team's notes.txt";
        QTest::newRow("quote") << "say \"hi\".txt";
        QTest::newRow("backslash") << "back\\slash.txt";
        QTest::newRow("line break") << "two\nlines.txt";
        // Inside a double-quoted argument this would close the string and the call, run alert(1),
        // and open a new string for the rest.
        QTest::newRow("script") << "\");alert(1);(\".txt";
        // U+2028 counts as a line end in older JavaScript, so it would break a string literal just
        // as a newline does.
        QTest::newRow("line separator") << QString::fromUtf8("a\u2028b.txt");
        QTest::newRow("non-ASCII") << QString::fromUtf8("反馈.txt");
    }

    void namesArriveUnchanged()
    {
        QFETCH(QString, name);
        makeBridge(nullptr);
        pick({makeFile(name, "x")});
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0], (QStringList{name, QStringLiteral("1"),
                                       VxServiceSettings::storageBaseUrl() + md5Of("x") + QLatin1String(".txt")}));
    }

    // The key comes from the content, so picking one file twice gives two equal announcements and
    // not one merged entry.
    void sameFileTwiceSameKey()
    {
        makeBridge(nullptr);
        const QString path = makeFile(QStringLiteral("same.png"), "same");
        pick({path, path});
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], seen[1]);
    }

    void screenshot()
    {
        FakeGrabCommand grab;
        makeBridge(&grab);
        // Building the bridge must not create the cache directory; the grab does that.
        QVERIFY(!QDir(cacheDirectory()).exists());
        // The clock may pass into the next second during the grab. If it starts at 12:00:00.9 and
        // ends at 12:00:01.1, the name may end in 120000 or 120001, and both are accepted below.
        const QDateTime before = QDateTime::currentDateTime();
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(grab.triggered, 1);
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 1);
        const QString name = seen[0][0];
        // Named by the local time of the grab.
        const QString format = QStringLiteral("yyyyMMddhhmmss");
        QVERIFY2(name == QLatin1String("ZefroScreenshot") + before.toString(format) + QLatin1String(".png")
                     || name == QLatin1String("ZefroScreenshot") + after.toString(format) + QLatin1String(".png"),
                 qPrintable(name));
        QCOMPARE(seen[0][1], QString::number(grab.png.size()));
        QCOMPARE(seen[0][2], VxServiceSettings::storageBaseUrl() + md5Of(grab.png) + QLatin1String(".png"));
        // The cache holds the clipboard's exact bytes under the announced name, without encoding
        // them again.
        QFile file(cacheDirectory() + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), grab.png);
        QCOMPARE(VxFeedbackCache::pathOf(name), cacheDirectory() + name);
    }

    // Names are exact only to the second, so both grabs get the same one and the second picture
    // replaces the first. The wait leaves about half a second for the two grabs.
    void twoScreenshotsInOneSecond()
    {
        FakeGrabCommand grab;
        makeBridge(&grab);
        // Start early in a second, so that both grabs fall in it.
        while (QTime::currentTime().msec() > 500)
            QTest::qSleep(20);
        grab.png = "first";
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        grab.png = "second picture";
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0][0], seen[1][0]);
        // "second picture" has 14 bytes, so the size belongs to the new content and not to the 5
        // bytes of "first".
        QCOMPARE(seen[1][1], QStringLiteral("14"));
        QFile file(cacheDirectory() + seen[1][0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second picture"));
        QCOMPARE(QDir(cacheDirectory()).entryList(QDir::Files).size(), 1);
    }

    void grabAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("announcements");
        QTest::addColumn<QString>("size");
        // An accepted grab with an empty clipboard is still announced, with size 0. The count in
        // this column is what the second grab adds to the first.
        QTest::newRow("empty clipboard") << int(FakeGrabCommand::EmptyClipboard) << 1 << "0";
        QTest::newRow("cancelled") << int(FakeGrabCommand::Cancel) << 0 << "";
        // A command that never answers must not bring back the last one.
        QTest::newRow("no answer") << int(FakeGrabCommand::Silent) << 0 << "";
    }

    void grabAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, announcements);
        QFETCH(QString, size);
        FakeGrabCommand grab;
        makeBridge(&grab);
        // The first grab always succeeds and leaves a picture on the clipboard, so there is
        // something that a cancelled or silent second grab could wrongly announce again.
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        QCOMPARE(calls().size(), 1);
        grab.answer = FakeGrabCommand::Answer(answer);
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 1 + announcements);
        if (announcements)
            QCOMPARE(seen.last()[1], size);
    }

    void noGrabCommand()
    {
        makeBridge(nullptr);
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        QVERIFY(calls().isEmpty());
        // Without a command nothing is grabbed, so not even the directory may be created.
        QVERIFY(!QDir(cacheDirectory()).exists());
    }

    void unwritableCacheAnnouncesNothing()
    {
        FakeGrabCommand grab;
        makeBridge(&grab);
        // A file where the cache directory should be.
        const QString feedback = PlatformPaths::userDataDirectory() + QLatin1String("/feedback");
        QVERIFY(QDir().mkpath(feedback));
        // A plain file with the directory's name keeps the directory from being created, whatever
        // the user's permissions are. The next init() removes it.
        QFile blocker(feedback + QLatin1String("/cache"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        QVERIFY(calls().isEmpty());
    }

    void sampleHostGrabCommand()
    {
        // The sample host's command grabs its window and leaves PNG data
        // on the clipboard before trigger() returns.
        QWidget window;
        window.resize(120, 80);
        window.show();
        // The real command replaces the fake here, so this test covers the whole way from a shown
        // window to the cached file.
        ScreenGrabCommand grab(&window);
        makeBridge(&grab);
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        const QList<QStringList> seen = calls();
        QCOMPARE(seen.size(), 1);
        QFile file(cacheDirectory() + seen[0][0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(seen[0][1], QString::number(png.size()));
        QImage image;
        // Decoding the data shows that the file is a complete picture and not merely one with the
        // right first bytes.
        QVERIFY(image.loadFromData(png, "PNG"));
        QVERIFY(!image.isNull());
    }

    void reloadForgetsTheScreenshot()
    {
        FakeGrabCommand grab;
        makeBridge(&grab);
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        bridge->reload();
        // A script may call the slot itself; with no accepted grab since
        // the reload there is nothing to announce.
        eval(QStringLiteral("external.savePicture(false)"));
        // This grab triggers the command but gets no answer, so the picture from before the reload
        // must not come back with it.
        grab.answer = FakeGrabCommand::Silent;
        bridge->screenGrab(QStringLiteral("announced"));
        QCoreApplication::processEvents(); // the answer comes once the call has returned
        // The one entry is the announcement made before reload(); neither the script's own call
        // nor the silent grab may add another.
        QCOMPARE(calls().size(), 1);
    }
};

TELLBOX_TEST_MAIN(TestVxFeedbackJsApiFiles)
#include "tst_vxfeedbackjsapifiles.moc"
