#include "cmdsearch/vxcommandsearch.h"

#include "cmdsearch/vxcommandkinds.h"
#include "cmdsearch/vxcommandsearchshared.h"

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
    QSet<QString> acceptedTexts;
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

int scoreOf(const VCommand *command, unsigned kinds, const QString &text, const QString &keyword)
{
    const int weight = command->isEnabled() ? 2 : 1;
    int score = 0;
    // Qt compares case-insensitively one code unit against one, so only a
    // text of the keyword's length can equal it.
    if (text.size() == keyword.size() && QString::compare(text, keyword, Qt::CaseInsensitive) == 0)
        score = 10 * weight;
    if (text.startsWith(keyword, Qt::CaseInsensitive))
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
    const int before = context.acceptedTexts.size();
    context.acceptedTexts.insert(context.text);
    return context.acceptedTexts.size() == before;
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

// Run in this order after the visibility test; the first that holds drops
// the candidate.
const CandidateTest candidateTests[] = {isUnusableList, isDuplicate, isComboBox, isUnreadyProxy};

bool ranksHigher(const RankedCommand &a, const RankedCommand &b)
{
    return a.score > b.score;
}

} // namespace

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

    SearchContext searchContext;
    searchContext.acceptedTexts.reserve(candidates.size());

    QVector<RankedCommand> ranked;
    ranked.reserve(candidates.size());
    for (VCommand *candidate : candidates) {
        if (!candidate)
            continue;
        if (!m_listedIds.isEmpty() && m_listedIds.contains(candidate->property("id").toString()))
            continue;
        candidate->update();
        if (!candidate->isVisible())
            continue;
        searchContext.text = candidate->text();
        searchContext.kinds = VxCommandKinds::of(candidate);
        bool dropped = false;
        for (CandidateTest test : candidateTests) {
            if (test(candidate, searchContext)) {
                dropped = true;
                break;
            }
        }
        if (!dropped)
            ranked.append(RankedCommand{scoreOf(candidate, searchContext.kinds, searchContext.text, kw), candidate});
    }

    // A score depends only on the command and the keyword, so sorting the
    // precomputed scores makes exactly the swaps that comparing commands
    // by score would.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qSort(ranked.begin(), ranked.end(), ranksHigher);
#pragma GCC diagnostic pop

    result.reserve(result.size() + ranked.size());
    for (const RankedCommand &entry : qAsConst(ranked))
        result.append(entry.command);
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
    return command ? scoreOf(command, VxCommandKinds::of(command), command->text(), keyword) : 0;
}

void VxCommandSearch::loadFilterLists(const QString &forbiddenListName, const QString &exceptionListName)
{
    if (m_filterListsLoaded)
        return;
    loadFilterList(forbiddenListName);
    loadFilterList(exceptionListName);
    for (const QString &name : {exceptionListName, forbiddenListName}) {
        if (const QSet<QString> *ids = findList(m_filterLists, name))
            m_listedIds.unite(*ids);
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
