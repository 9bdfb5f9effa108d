// The sample host: starts like an office program, loads the add-on once its
// main window is up and unloads it after everything the add-on made for the
// host is gone.

#include "addonloader.h"
#include "commandcatalogue.h"
#include "launchoptions.h"
#include "sampleapplication.h"
#include "samplemainwindow.h"

#include <vcore/vapptranslators.h>
#include <vcore/vinfocollector.h>
#include <vcore/vzefrostyle.h>

#include <localservices.h>
#include <objectstoragedemo.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void runScriptedSteps(SampleMainWindow *window, const LaunchOptions &options, const QElapsedTimer &startup,
                      const bool &quitRequested)
{
    if (options.printStartup)
        QTextStream(stdout) << QString::number(startup.nsecsElapsed() / 1e6, 'f', 3) << Qt::endl;

    QPointer<SampleMainWindow> guard(window);
    for (const QString &id : options.triggers) {
        // A command may open a dialog with its own event loop, and the
        // window may be gone when it returns.
        if (!guard || quitRequested)
            break;
        if (!guard->triggerCommand(id))
            err() << QCoreApplication::applicationName() << ": no command with the id \"" << id << "\"" << Qt::endl;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer startup;
    startup.start();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (LaunchOptions::asksForHelp(arguments)) {
        QCoreApplication core(argc, argv);
        LaunchOptions help;
        if (help.parse(core.arguments()) == LaunchOptions::HelpRequested) {
            QTextStream(stdout) << help.helpText();
            return 0;
        }
    }

    // The screen's scale decides the font DPI, which cannot change once the
    // application object exists. A bad command line is reported below.
    LaunchOptions early;
    SampleApplication::prepareScreenScale(early.parse(arguments) == LaunchOptions::Ok ? early.scale : 0);

    SampleApplication app(argc, argv);
    LaunchOptions options;
    switch (options.parse(app.arguments())) {
    case LaunchOptions::HelpRequested:
        QTextStream(stdout) << options.helpText();
        return 0;
    case LaunchOptions::Error:
        err() << QFileInfo(app.arguments().value(0)).fileName() << ": " << options.errorText() << Qt::endl;
        return 2;
    case LaunchOptions::Ok:
        break;
    }

    app.setProgram(options.appName);
    auto *style = new VZefroStyle;
    style->setAddonHint(options.addonHint ? 1 : 0);
    app.setStyle(style);
    if (!options.language.isEmpty() && app.translator())
        app.translator()->setLanguage(options.language);
    SampleApplication::installTranslation();
    if (!options.statsLog.isEmpty())
        VInfoCollector::setLogFile(options.statsLog);
    app.setDarkTheme(options.theme == QLatin1String("dark"));

    CommandCatalogue catalogue;
    const bool loaded = options.commandsFile.isEmpty() ? catalogue.loadBuiltIn()
                                                       : catalogue.loadFile(options.commandsFile);
    if (!loaded) {
        err() << options.appName << ": " << catalogue.errorString() << Qt::endl;
        return 1;
    }

    // The pages the add-on's panes show by default, served from here so
    // that the host runs offline. A port someone else holds is left to them.
    LocalServices services;
    if (!options.noServices) {
        services.start();
        for (LocalServices::Service service : {LocalServices::Feedback, LocalServices::QAndA}) {
            if (services.state(service) != LocalServices::Running)
                err() << options.appName << ": " << services.describe(service) << Qt::endl;
        }
        if (ObjectStorageDemo *storage = services.storage()) {
            if (storage->state() != ObjectStorageDemo::Starting && storage->state() != ObjectStorageDemo::Running)
                err() << options.appName << ": " << storage->describe() << Qt::endl;
        }
    }

    QPointer<SampleMainWindow> window = new SampleMainWindow(catalogue);
    window->setEmbeddingMode(options.embedding);
    window->addDemoServicesToggle(&services);
    window->show();

    if (!options.screenshotFile.isEmpty()) {
        QObject::connect(&app, &QCoreApplication::aboutToQuit, [&options, &window] {
            if (window && !window->grab().save(options.screenshotFile))
                err() << options.appName << ": cannot write " << options.screenshotFile << Qt::endl;
        });
    }

    AddonLoader addon;
    if (!options.noAddon) {
        const QString path = options.addonPath.isEmpty() ? AddonLoader::defaultPath() : options.addonPath;
        if (addon.load(path))
            window->installAddonCommands();
        else
            err() << options.appName << ": " << addon.errorString() << Qt::endl;
    }

    bool quitRequested = false;
    // Posted after the add-on's own start-up call (queued while it loaded),
    // then once more, so that what that first pass queued has run as well.
    QMetaObject::invokeMethod(
        &app,
        [&] {
            QMetaObject::invokeMethod(
                &app,
                [&] {
                    if (options.quitAfterMs >= 0) {
                        QTimer::singleShot(options.quitAfterMs, &app, [&quitRequested] {
                            quitRequested = true;
                            QCoreApplication::quit();
                        });
                    }
                    runScriptedSteps(window, options, startup, quitRequested);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);

    const int result = app.exec();

    // The add-on's code must still be there while its objects die: windows
    // (with the commands and panes it made) first, then its library.
    // A window the user closed has asked about its documents; one still
    // open when a script quits the program does not ask.
    for (VxMainWindow *open : app.mainWindows()) {
        if (auto *sample = qobject_cast<SampleMainWindow *>(open))
            sample->setAskToSave(false);
        open->close();
        delete open;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    addon.unload();
    services.stop();
    return result;
}
