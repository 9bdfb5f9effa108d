// Find Commands used over and over, with the real library loaded into a
// host: click into the box, type, press Enter, and close the result popup
// as soon as it shows.
//
// search_cycle_rss_growth_kib: how much the resident memory grew from
//   cycle 1,000 to cycle 10,000 of that; the first thousand warm the caches.
// search_cycle_ms: the mean time of one cycle over the measured ones.

#include <vcore/vdoctabbarex.h>
#include <vcore/vinfocollector.h>
#include <vcore/vmdiarea.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <dlfcn.h>

namespace {

const int warmCycles = 1000;
const int cycles = 10000;

double residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

VPopupWidget *openPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *popup = qobject_cast<VPopupWidget *>(widget))
            if (popup->isVisible())
                return popup;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VxApplication app(argc, argv);
    VInfoCollector::setLogFile(QStringLiteral("/dev/null"));
    QTextStream err(stderr);

    auto *window = new VxMainWindow;
    const char *const captions[] = {"Table Properties", "Insert Table", "Table Style", "Draw Table", "Bold"};
    int n = 0;
    for (const char *caption : captions) {
        auto *command = new VTriggerCommand(window, window);
        command->setText(QString::fromLatin1(caption));
        window->commands()->addCommand(QStringLiteral("cmd%1").arg(++n), command);
    }
    auto *document = new QLineEdit;
    window->getMdiArea()->addDocument(document, QStringLiteral("Document 1"));
    window->show();

    void *library = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        err << dlerror() << '\n';
        return 1;
    }
    QCoreApplication::processEvents();
    auto *bar = qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx());
    QPointer<QWidget> box = bar ? bar->commandSearchWidget() : nullptr;
    if (!box) {
        err << "no search box\n";
        return 1;
    }

    // Closes every popup the moment it shows, inside its own event loop.
    int closed = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&closed] {
        if (VPopupWidget *popup = openPopup()) {
            popup->hide();
            ++closed;
        }
    });
    closer.start();

    double rssWarm = 0;
    QElapsedTimer timer;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        // Back to editing with the last keyword selected, then a new search.
        document->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(40, box->height() / 2));
        auto *edit = box->findChild<QLineEdit *>();
        if (!edit) {
            err << "no line edit\n";
            return 1;
        }
        edit->setText(QStringLiteral("table"));
        QTest::keyClick(edit, Qt::Key_Return);
        QElapsedTimer wait;
        wait.start();
        // One pass at a time: the closer's timer always has an event
        // pending, so a pass with a time limit would use all of it.
        while (closed < cycle && wait.elapsed() < 10000)
            QCoreApplication::processEvents();
        if (closed < cycle) {
            err << "no popup in cycle " << cycle << '\n';
            return 1;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (cycle == warmCycles) {
            rssWarm = residentKib();
            timer.start();
        }
    }
    const double elapsedMs = timer.nsecsElapsed() / 1e6;
    const double rssEnd = residentKib();

    closer.stop();
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlclose(library);

    QTextStream out(stdout);
    out << "search_cycle_rss_growth_kib: " << QString::number(rssEnd - rssWarm, 'f', 0) << " KiB\n";
    out << "search_cycle_ms: " << QString::number(elapsedMs / (cycles - warmCycles), 'f', 3) << " ms\n";
    return 0;
}
