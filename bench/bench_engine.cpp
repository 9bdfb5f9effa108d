// The command search engine on a large registry.
//
// engine_ns_per_candidate: one search over 5,000 commands of mixed kinds of
//   which 2,000 match the keyword, per matched candidate (median of runs).
// engine_floor_ns_per_candidate: the least any search must do on the same
//   registry: ask it for the matches, then read each one's "id" (the two
//   list tests need it), call update() and read isVisible() and text().
// engine_bare_pass_ns_per_candidate: the same without the "id" read.
// engine_match_ns_per_candidate: the registry's matching alone, which all
//   of the above include.
// engine_over_floor: the engine over the floor, medians of the same runs;
//   engine_over_bare_pass: the engine over the bare pass.
// engine_cost_*_ns_per_candidate: where the engine's time above the floor
//   goes, from passes that add its steps one at a time to the floor: the
//   list lookup, the kinds and the list test, the duplicate set, the
//   scores, and the sort with the result list. Each is the difference of
//   the medians of two neighbouring passes, so they are estimates.
// first_search_ms: the first search in a fresh process, filter lists
//   included (median of child processes).

#include "benchrunner.h"

#include "cmdsearch/vxcommandkinds.h"
#include "cmdsearch/vxcommandsearch.h"
#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxsearchkeyword.h"
#include "cmdsearch/vxtextset.h"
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
#include <QSet>
#include <QtAlgorithms>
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
// candidate's id read, brought up to date and read.
int floorPass(VCommands *commands)
{
    const QList<VCommand *> candidates = commands->matchCommands(keyword());
    int visible = 0;
    for (VCommand *candidate : candidates) {
        const QString id = candidate->property("id").toString();
        candidate->update();
        if (candidate->isVisible() && !candidate->text().isEmpty() && !id.isEmpty())
            ++visible;
    }
    return visible;
}

// The floor as it was first measured, without the id.
int barePass(VCommands *commands)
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

// The engine's steps added to the floor one at a time, up to stage (1 to
// 5), to see what each costs. The same host calls as the engine's, in the
// same order; only the ranking's final form differs from the engine's.
enum Stage { Lookups = 1, Kinds, Duplicates, Scores, Sort };

struct Ranked
{
    int score;
    VCommand *command;
};

// Kept from pass to pass, as the engine keeps its own.
struct StageBuffers
{
    VxTextSet accepted;
    QVector<Ranked> ranked;
};

int stagedPass(VCommands *commands, const VxTextSet &listed, int stage, StageBuffers &buffers,
               QList<VCommand *> &result)
{
    const QString kw = keyword();
    const VxSearchKeyword folded(kw);
    const QList<VCommand *> candidates = commands->matchCommands(kw);
    VxTextSet &accepted = buffers.accepted;
    if (stage >= Duplicates)
        accepted.clear(candidates.size());
    VxCommandKinds::Cache kindsCache;
    QVector<Ranked> &ranked = buffers.ranked;
    ranked.resize(0);
    ranked.reserve(candidates.size());
    int kept = 0;
    for (VCommand *candidate : candidates) {
        const QString id = candidate->property("id").toString();
        if (stage >= Lookups && listed.contains(id))
            continue;
        candidate->update();
        if (!candidate->isVisible())
            continue;
        const QString text = candidate->text();
        unsigned kinds = 0;
        if (stage >= Kinds) {
            kinds = kindsCache.of(candidate);
            if (kinds & VxCommandKinds::List) {
                if (text.trimmed().isEmpty())
                    continue;
                const int count = candidate->count();
                if (count == 0 && !(kinds & VxCommandKinds::Gallery))
                    continue;
                if (count > 0) {
                    const VCommand *first = candidate->subCommand(0);
                    if (!first || first->text().isEmpty())
                        continue;
                }
            }
        }
        if (stage >= Duplicates && !accepted.insert(text))
            continue;
        if (kinds & VxCommandKinds::ComboBox)
            continue;
        if ((kinds & VxCommandKinds::Proxy)
            && static_cast<const VProxyCommand *>(candidate)->status() != VProxyCommand::StatusReady)
            continue;
        int score = 0;
        if (stage >= Scores) {
            const int weight = candidate->isEnabled() ? 2 : 1;
            const unsigned match = folded.matchOf(text);
            if (match & VxSearchKeyword::Equal)
                score = 10 * weight;
            if (match & VxSearchKeyword::Prefix)
                score += 5 * weight;
            if (kinds & VxCommandKinds::Trigger)
                score += 3 * weight;
            if (!candidate->icon().isNull())
                score += weight;
        }
        ranked.append(Ranked{score, candidate});
        ++kept;
    }
    if (stage >= Sort) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        qSort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) { return a.score > b.score; });
#pragma GCC diagnostic pop
        result.reserve(ranked.size());
        for (const Ranked &entry : qAsConst(ranked))
            result.append(entry.command);
    }
    return kept;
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

    // Both lists in one set, as the engine keeps them.
    VxTextSet listed;
    for (const QString &name : {QStringLiteral("exception"), QStringLiteral("forbidden")}) {
        for (const QString &id : engine->filterList(name))
            listed.insert(id);
    }

    // Every pass in each run, in an order that turns from run to run, so
    // that none always meets a cache the one before warmed.
    StageBuffers stageBuffers;
    enum Pass { EnginePass, FloorPass, BarePass, MatchPass, FirstStage };
    const int passCount = FirstStage + Sort;
    QVector<QVector<double>> ns(passCount);
    int offered = 0;
    int kept = 0;
    for (int run = -10; run < runs; ++run) {
        for (int i = 0; i < passCount; ++i) {
            const int pass = (i + (run + 10)) % passCount;
            QList<VCommand *> result;
            QElapsedTimer timer;
            timer.start();
            int matches = matchingCount;
            switch (pass) {
            case EnginePass:
                engine->search(keyword(), result, &window);
                offered = result.size();
                break;
            case FloorPass:
                kept = floorPass(commands);
                break;
            case BarePass:
                barePass(commands);
                break;
            case MatchPass:
                matches = commands->matchCommands(keyword()).size();
                break;
            default:
                stagedPass(commands, listed, pass - FirstStage + 1, stageBuffers, result);
                break;
            }
            const qint64 elapsed = timer.nsecsElapsed();
            if (run >= 0 && matches == matchingCount)
                ns[pass] << double(elapsed) / matchingCount;
        }
    }
    QResource::unregisterResource(BundleData::tellbox());

    const QVector<double> firstSearch =
        BenchRunner::run(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(childFlag)}, childRuns);

    QVector<double> medians;
    for (const QVector<double> &values : qAsConst(ns))
        medians << BenchRunner::median(values);
    const double engineMedian = medians[EnginePass];
    const double floorMedian = medians[FloorPass];
    const double bareMedian = medians[BarePass];
    auto ns1 = [](double value) { return QString::number(value, 'f', 1); };
    auto ratio = [](double a, double b) { return QString::number(b > 0 ? a / b : -1, 'f', 3); };
    QTextStream out(stdout);
    out << "engine_ns_per_candidate: " << ns1(engineMedian) << " ns\n";
    out << "engine_floor_ns_per_candidate: " << ns1(floorMedian) << " ns\n";
    out << "engine_bare_pass_ns_per_candidate: " << ns1(bareMedian) << " ns\n";
    out << "engine_match_ns_per_candidate: " << ns1(medians[MatchPass]) << " ns\n";
    out << "engine_over_floor: " << ratio(engineMedian, floorMedian) << " x\n";
    out << "engine_over_bare_pass: " << ratio(engineMedian, bareMedian) << " x\n";
    const char *const stageNames[] = {"lookups", "kinds_and_lists", "duplicates", "scores", "sort"};
    double before = floorMedian;
    for (int stage = 0; stage < Sort; ++stage) {
        const double at = medians[FirstStage + stage];
        out << "engine_cost_" << stageNames[stage] << "_ns_per_candidate: " << ns1(at - before) << " ns\n";
        before = at;
    }
    out << "engine_offered_commands: " << offered << " commands\n";
    out << "engine_visible_candidates: " << kept << " commands\n";
    out << "first_search_ms: " << QString::number(BenchRunner::median(firstSearch), 'f', 3) << " ms\n";
    return firstSearch.isEmpty();
}
