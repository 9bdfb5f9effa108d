// The command search engine on a large registry.
//
// engine_ns_per_candidate: one search over 5,000 commands of mixed kinds of
//   which 2,000 match the keyword, per matched candidate (median of runs).
// engine_floor_ns_per_candidate: the least any search must do on the same
//   registry: ask it for the matches and call update(), isVisible() and
//   text() on each of them.
// engine_match_ns_per_candidate: the registry's matching alone, which both
//   of the above include.
// engine_over_floor: the first over the second, medians of the same runs.
// first_search_ms: the first search in a fresh process, filter lists
//   included (median of child processes).

#include "benchrunner.h"

#include "cmdsearch/vxcommandsearch.h"
#include "cmdsearch/vxcommandsearchshared.h"
#include "resources/bundledata.h"

#include <vcore/vcommands.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxapplication.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxmainwindow.h>

#include <QElapsedTimer>
#include <QPixmap>
#include <QRandomGenerator>
#include <QResource>

namespace {

const int registrySize = 5000;
const int matchingCount = 2000;
const int runs = 101;
const int childRuns = 15;
const char childFlag[] = "--first-search-child";

QString keyword()
{
    return QStringLiteral("table");
}

// Kinds, states, icons, listed ids and repeated captions in roughly the
// shares a word processor's registry has them, drawn independently of
// whether the caption matches.
VCommand *makeCommand(int i, bool matching, QObject *host, const QIcon &icon, QRandomGenerator &random)
{
    static const QStringList forbidden{"customcmd 1", "Text", "Cancel", "FontSize", "Curve"};
    static const QStringList exception{"AddPoint", "Format Axis", "AddAxis", "Edit_Text"};
    VCommand *command = nullptr;
    switch (random.bounded(20)) {
    case 0:
    case 1:
        command = new VCommand(host, host);
        break;
    case 2: {
        auto *proxy = new VProxyCommand(host, host);
        proxy->setStatus(random.bounded(3) ? VProxyCommand::StatusReady : 1);
        command = proxy;
        break;
    }
    case 3:
        command = new VxComboBoxCommand(host, host);
        break;
    case 4:
    case 5: {
        const bool gallery = random.bounded(2);
        VListCommand *list = gallery ? new VGalleryCommand(host, host) : new VListCommand(host, host);
        const int entries = random.bounded(3);
        for (int entry = 0; entry < entries; ++entry) {
            auto *sub = new VTriggerCommand(host, list);
            sub->setText(QStringLiteral("Entry %1").arg(entry));
            list->addSubCommand(sub);
        }
        command = list;
        break;
    }
    default:
        command = new VTriggerCommand(host, host);
        break;
    }
    QString text;
    if (matching) {
        static const char *const patterns[] = {"Table %1", "Insert table %1", "Table style %1", "Draw table %1",
                                               "Convert table to text %1"};
        const int roll = random.bounded(100);
        if (roll < 2)
            text = QStringLiteral("Table");
        else // about one caption in fifty repeats an earlier one
            text = QString::fromLatin1(patterns[random.bounded(5)]).arg(roll < 4 && i > 10 ? i - 10 : i);
    } else {
        text = QStringLiteral("Command %1").arg(i);
    }
    command->setText(text);
    command->setEnabled(random.bounded(7) != 0);
    command->setVisible(random.bounded(20) != 0);
    if (random.bounded(3) == 0)
        command->setIcon(icon);

    QString id = QStringLiteral("cmd%1").arg(i);
    const int listed = random.bounded(100);
    if (listed == 0)
        id = forbidden.at(random.bounded(forbidden.size()));
    else if (listed == 1)
        id = exception.at(random.bounded(exception.size()));
    if (auto *window = qobject_cast<VxMainWindow *>(host))
        window->commands()->addCommand(id, command);
    return command;
}

void fillRegistry(VxMainWindow *window)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    const QIcon icon(pixmap);
    QRandomGenerator random(20240);
    // Matching commands spread through the registry, as the host's are.
    for (int i = 0; i < registrySize; ++i)
        makeCommand(i, i % 5 < 2, window, icon, random);
}

// What a search cannot do without: the registry's answer, and each
// candidate brought up to date and read.
int floorPass(VCommands *commands)
{
    const QList<VCommand *> candidates = commands->matchCommands(keyword());
    int visible = 0;
    for (VCommand *candidate : candidates) {
        candidate->update();
        if (candidate->isVisible() && !candidate->text().isEmpty())
            ++visible;
    }
    return visible;
}

int firstSearchChild(int argc, char *argv[])
{
    VxApplication app(argc, argv);
    VxMainWindow window;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    const QIcon icon(pixmap);
    QRandomGenerator random(20240);
    for (int i = 0; i < 40; ++i)
        makeCommand(i, i % 2, &window, icon, random);
    VxCommandSearchShared shared;
    if (!QResource::registerResource(BundleData::tellbox()))
        return 1;

    QList<VCommand *> result;
    QElapsedTimer timer;
    timer.start();
    VxCommandSearch *engine = VxCommandSearch::instance();
    const bool found = engine && engine->search(keyword(), result, &window);
    const double ms = timer.nsecsElapsed() / 1e6;
    QResource::unregisterResource(BundleData::tellbox());
    if (!found)
        return 1;
    QTextStream(stdout) << QString::number(ms, 'f', 4) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], childFlag) == 0)
        return firstSearchChild(argc, argv);

    VxApplication app(argc, argv);
    VxCommandSearchShared shared;
    if (!QResource::registerResource(BundleData::tellbox()))
        return 1;
    VxCommandSearch *engine = VxCommandSearch::instance();
    VxMainWindow window;
    fillRegistry(&window);
    VCommands *commands = window.commands();
    const int matched = commands->matchCommands(keyword()).size();
    if (!engine || matched != matchingCount) {
        QTextStream(stderr) << "registry matches " << matched << " commands, not " << matchingCount << '\n';
        return 1;
    }

    QVector<double> engineNs, floorNs, matchNs;
    int offered = 0;
    int kept = 0;
    for (int run = -10; run < runs; ++run) {
        QElapsedTimer timer;
        QList<VCommand *> result;
        // Alternate which goes first, so neither always meets a warm cache.
        qint64 engineTime = 0, floorTime = 0;
        for (int pass = 0; pass < 2; ++pass) {
            timer.start();
            if ((pass == 0) == (run % 2 == 0)) {
                engine->search(keyword(), result, &window);
                engineTime = timer.nsecsElapsed();
            } else {
                kept = floorPass(commands);
                floorTime = timer.nsecsElapsed();
            }
        }
        timer.start();
        const int matches = commands->matchCommands(keyword()).size();
        const qint64 matchTime = timer.nsecsElapsed();
        offered = result.size();
        if (run < 0 || matches != matchingCount)
            continue;
        engineNs << double(engineTime) / matchingCount;
        floorNs << double(floorTime) / matchingCount;
        matchNs << double(matchTime) / matchingCount;
    }
    QResource::unregisterResource(BundleData::tellbox());

    const QVector<double> firstSearch =
        BenchRunner::run(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(childFlag)}, childRuns);

    const double engineMedian = BenchRunner::median(engineNs);
    const double floorMedian = BenchRunner::median(floorNs);
    QTextStream out(stdout);
    out << "engine_ns_per_candidate: " << QString::number(engineMedian, 'f', 1) << " ns\n";
    out << "engine_floor_ns_per_candidate: " << QString::number(floorMedian, 'f', 1) << " ns\n";
    out << "engine_match_ns_per_candidate: " << QString::number(BenchRunner::median(matchNs), 'f', 1) << " ns\n";
    out << "engine_over_floor: " << QString::number(floorMedian > 0 ? engineMedian / floorMedian : -1, 'f', 3)
        << " x\n";
    out << "engine_offered_commands: " << offered << " commands\n";
    out << "engine_visible_candidates: " << kept << " commands\n";
    out << "first_search_ms: " << QString::number(BenchRunner::median(firstSearch), 'f', 3) << " ms\n";
    return firstSearch.isEmpty();
}
