// One measured load of libtellbox.so, printed in milliseconds on stdout.
// Built twice: with the host framework and every Qt library the add-on
// links already loaded (the normal case inside a host), and with only
// QtCore/QtGui/QtWidgets loaded, so that the difference shows what loading
// the add-on's own dependencies costs.

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#ifdef BENCH_HOST_LOADED
#include <json/json.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <QNetworkAccessManager>
#include <QWebView>
#endif

#include <dlfcn.h>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef BENCH_HOST_LOADED
    VxApplication app(argc, argv);
    VxMainWindow window;
    window.show();
    // Touch the libraries so that the linker keeps them loaded.
    QNetworkAccessManager network;
    Json::Value value(1);
    const QMetaObject *webView = &QWebView::staticMetaObject;
    Q_UNUSED(webView)
#else
    QApplication app(argc, argv);
#endif
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    void *handle = dlopen(TELLBOX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    const qint64 ns = timer.nsecsElapsed();
    if (!handle) {
        QTextStream(stderr) << "dlopen: " << dlerror() << '\n';
        return 1;
    }
    QTextStream(stdout) << QString::number(ns / 1e6, 'f', 4) << '\n';
#ifdef BENCH_HOST_LOADED
    Q_UNUSED(value)
#endif
    dlclose(handle);
    return 0;
}
