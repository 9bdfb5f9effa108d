#include "cmdsearch/vxcommandsearch.h"

#include "cmdsearch/vxcommandsearchshared.h"

#include <vcore/vcommand.h>
#include <vcore/vcommands.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QCoreApplication>
#include <QMutexLocker>

#include <memory>

VxCommandSearch::VxCommandSearch()
    : QObject(nullptr)
{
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
        engine.reset(new VxCommandSearch);
    return engine.get();
}

bool VxCommandSearch::search(const QString &keyword, QList<VCommand *> &result, QObject *context)
{
    const QString kw = keyword.trimmed();
    VxApplication *app = qobject_cast<VxApplication *>(QCoreApplication::instance());
    VxMainWindow *window = app ? app->findRelativeMainWindowX(context) : nullptr;
    if (!window || kw.isEmpty())
        return false;
    VCommands *commands = window->commands();
    if (!commands)
        return false;
    const QList<VCommand *> candidates = commands->matchCommands(kw);
    // Nothing is offered before the filter lists and the ranking have had
    // their say: an unfiltered host answer would list commands that must
    // never be shown.
    Q_UNUSED(candidates)
    return !result.isEmpty();
}
