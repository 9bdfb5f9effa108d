#include "cmdsearch/vxcommandsearch.h"

#include "cmdsearch/vxcommandkinds.h"
#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxsearchkeyword.h"
#include "cmdsearch/vxtextset.h"

#include <vcore/vcommand.h>
#include <vcore/vcommands.h>
#include <vcore/vproxycommand.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QFile>
#include <QMutexLocker>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <QtAlgorithms>

#include <memory>

// The order among equal scores is the one Qt's old quicksort leaves, so
// the ranking must keep using it; a build that drops it must not compile.
#if !QT_DEPRECATED_SINCE(5, 2)
#error "The command ranking needs qSort: keep QT_DISABLE_DEPRECATED_BEFORE below 5.2"
#endif

namespace {

using FilterLists = QHash<QString, QSet<QString>>;

// What one call of search() carries from candidate to candidate.
struct SearchContext
{
    explicit SearchContext(VxTextSet &acceptedTexts)
        : acceptedTexts(acceptedTexts)
    {
    }

    VxTextSet &acceptedTexts;
    VxCommandKinds::Cache kindsCache;
    // The candidate's caption and kinds, read once after its update().
    QString text;
    unsigned kinds = 0;
};

struct RankedCommand
{
    int score;
    VCommand *command;
};

const QSet<QString> *findList(const FilterLists &lists, const QString &name)
{
    const FilterLists::const_iterator it = lists.constFind(name);
    return it == lists.constEnd() ? nullptr : &it.value();
}

int scoreOf(const VCommand *command, unsigned kinds, const QString &text, const VxSearchKeyword &keyword)
{
    const int weight = command->isEnabled() ? 2 : 1;
    int score = 0;
    const unsigned match = keyword.matchOf(text);
    if (match & VxSearchKeyword::Equal)
        score = 10 * weight;
    if (match & VxSearchKeyword::Prefix)
        score += 5 * weight;
    if (kinds & VxCommandKinds::Trigger)
        score += 3 * weight;
    if (!command->icon().isNull())
        score += weight;
    return score;
}

// A list is offered only when the menu has something to show for it; an
// empty gallery still opens its picker.
bool isUnusableList(VCommand *command, SearchContext &context)
{
    if (!(context.kinds & VxCommandKinds::List))
        return false;
    if (context.text.trimmed().isEmpty())
        return true;
    const int count = command->count();
    if (count == 0)
        return !(context.kinds & VxCommandKinds::Gallery);
    if (count > 0) {
        const VCommand *first = command->subCommand(0);
        return !first || first->text().isEmpty();
    }
    return false;
}

// Records the text before the later tests run, so that a combo box or an
// unready proxy still hides a later command with the same caption.
bool isDuplicate(VCommand *, SearchContext &context)
{
    return !context.acceptedTexts.insert(context.text);
}

bool isComboBox(VCommand *, SearchContext &context)
{
    return (context.kinds & VxCommandKinds::ComboBox) != 0;
}

bool isUnreadyProxy(VCommand *command, SearchContext &context)
{
    return (context.kinds & VxCommandKinds::Proxy)
        && static_cast<const VProxyCommand *>(command)->status() != VProxyCommand::StatusReady;
}

using CandidateTest = bool (*)(VCommand *command, SearchContext &context);

// A fixed table of tests, run in its order; the first that holds drops the
// candidate. Fixed at compile time, so that the calls are direct.
template <CandidateTest... tests>
struct CandidateTests
{
    static bool drop(VCommand *command, SearchContext &context) { return (tests(command, context) || ...); }
};

// Run after the visibility test.
using LaterTests = CandidateTests<isUnusableList, isDuplicate, isComboBox, isUnreadyProxy>;

} // namespace

struct VxCommandSearch::SearchBuffers
{
    VxTextSet acceptedTexts;
    QVector<RankedCommand> ranked;
};

VxCommandSearch::VxCommandSearch(const QString &forbiddenListName, const QString &exceptionListName)
    : QObject(nullptr)
{
    loadFilterLists(forbiddenListName, exceptionListName);
}

VxCommandSearch::~VxCommandSearch() = default;

VxCommandSearch *VxCommandSearch::instance()
{
    VxCommandSearchShared *shared = VxCommandSearchShared::current();
    if (!shared)
        return nullptr;
    QMutexLocker locker(shared->creationLock());
    // Made on first use, so its destructor is queued after every static of
    // the start-up and runs first when the library unloads.
    static std::unique_ptr<VxCommandSearch> engine;
    if (!engine)
        engine.reset(new VxCommandSearch(shared->forbiddenListName(), shared->exceptionListName()));
    return engine.get();
}

bool VxCommandSearch::search(const QString &keyword, QList<VCommand *> &result, QObject *context)
{
    const QString kw = keyword.trimmed();
    VxApplication *app = VxApplication::instance();
    VxMainWindow *window = app ? app->findRelativeMainWindowX(context) : nullptr;
    if (!window || kw.isEmpty())
        return false;
    VCommands *commands = window->commands();
    if (!commands)
        return false;
    const QList<VCommand *> candidates = commands->matchCommands(kw);

    std::unique_ptr<SearchBuffers> buffers = std::move(m_spareBuffers);
    if (!buffers)
        buffers.reset(new SearchBuffers);
    buffers->acceptedTexts.clear(candidates.size());
    QVector<RankedCommand> &ranked = buffers->ranked;
    // Emptied without giving up its memory.
    ranked.resize(0);
    ranked.reserve(candidates.size());

    const VxSearchKeyword folded(kw);
    SearchContext searchContext(buffers->acceptedTexts);
    for (VCommand *candidate : candidates) {
        if (!candidate)
            continue;
        if (!m_listedIds.isEmpty() && m_listedIds.contains(candidate->property("id").toString()))
            continue;
        candidate->update();
        if (!candidate->isVisible())
            continue;
        searchContext.text = candidate->text();
        searchContext.kinds = searchContext.kindsCache.of(candidate);
        if (!LaterTests::drop(candidate, searchContext))
            ranked.append(RankedCommand{scoreOf(candidate, searchContext.kinds, searchContext.text, folded), candidate});
    }

    // A score depends only on the command and the keyword, so sorting the
    // precomputed scores makes exactly the swaps that comparing commands
    // by score would. A lambda rather than a function pointer lets the
    // comparison be inlined into the sort; the algorithm stays Qt's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qSort(ranked.begin(), ranked.end(), [](const RankedCommand &a, const RankedCommand &b) { return a.score > b.score; });
#pragma GCC diagnostic pop

    result.reserve(result.size() + ranked.size());
    for (const RankedCommand &entry : qAsConst(ranked))
        result.append(entry.command);
    m_spareBuffers = std::move(buffers);
    return !result.isEmpty();
}

QSet<QString> VxCommandSearch::filterList(const QString &name) const
{
    return m_filterLists.value(name);
}

QString VxCommandSearch::filterListPath(const QString &name)
{
    return QStringLiteral(":/tellbox/filteredcmds/%1.txt").arg(name);
}

QSet<QString> VxCommandSearch::readFilterList(const QString &fileName)
{
    QSet<QString> ids;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ids;
    QTextStream in(&file);
    for (;;) {
        const QString line = in.readLine();
        // Only the text between the quotes counts, exactly as written:
        // ids may hold blanks, and a third quote makes the line unusable.
        const QStringList parts = line.trimmed().split(QLatin1Char('"'), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() == 3)
            ids.insert(parts.at(1));
        if (line.isNull())
            break;
    }
    return ids;
}

int VxCommandSearch::scoreFor(const VCommand *command, const QString &keyword)
{
    return command ? scoreOf(command, VxCommandKinds::of(command), command->text(), VxSearchKeyword(keyword)) : 0;
}

void VxCommandSearch::loadFilterLists(const QString &forbiddenListName, const QString &exceptionListName)
{
    if (m_filterListsLoaded)
        return;
    loadFilterList(forbiddenListName);
    loadFilterList(exceptionListName);
    int listed = 0;
    for (const QSet<QString> &ids : qAsConst(m_filterLists))
        listed += ids.size();
    m_listedIds = VxTextSet(listed);
    for (const QString &name : {exceptionListName, forbiddenListName}) {
        if (const QSet<QString> *ids = findList(m_filterLists, name)) {
            for (const QString &id : *ids)
                m_listedIds.insert(id);
        }
    }
    m_filterListsLoaded = 1;
}

void VxCommandSearch::loadFilterList(const QString &name)
{
    QSet<QString> ids = readFilterList(filterListPath(name));
    // A list with no usable line stays absent, like a missing one.
    if (ids.isEmpty())
        return;
    const FilterLists::iterator it = m_filterLists.find(name);
    if (it == m_filterLists.end())
        m_filterLists.insert(name, ids);
    else
        it->unite(ids);
}
