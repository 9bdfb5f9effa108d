/*
 * Hands pane calls to a table of function pointers, either registered through setBuiltIn() or
 * fetched from a shared library on first use. Both pane calls get the table from api(), which
 * keeps the outcome, good or bad, in the variables below. unload() resets that outcome but leaves
 * a registered table in place.
 */
#include "webpane/vxwebpanes.h"

#include "platform/platformmodule.h"

#include <QFile>
#include <QWidget>

#include <dlfcn.h>

namespace {

const VxWebPanes::Api *builtIn = nullptr;
const VxWebPanes::Api *loadedApi = nullptr;
void *handle = nullptr;
bool loadFailed = false;

} // namespace

QString VxWebPanes::libraryPath()
{
    return PlatformModule::directory(reinterpret_cast<const void *>(&VxWebPanes::libraryPath))
           + QStringLiteral("/libtellbox_web.so");
}

const char *VxWebPanes::apiSymbol()
{
    return "tellbox_web_panes";
}

void VxWebPanes::setBuiltIn(const Api *api)
{
    builtIn = api;
}

const VxWebPanes::Api *VxWebPanes::api()
{
    if (builtIn)
        return builtIn;
    if (loadedApi || loadFailed)
        return loadedApi;
    // Tried once: a missing library does not cost every later pane a search.
    loadFailed = true;
    // RTLD_NOW makes unresolved functions fail here, not in a later pane call; RTLD_LOCAL keeps
    // the library's symbols from resolving references in libraries loaded afterwards.
    handle = dlopen(QFile::encodeName(libraryPath()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    using Entry = const Api *(*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, apiSymbol()));
    loadedApi = entry ? entry() : nullptr;
    if (!loadedApi) {
        dlclose(handle);
        handle = nullptr;
        return nullptr;
    }
    loadFailed = false;
    return loadedApi;
}

QWidget *VxWebPanes::createFeedbackWidget(VxTpFeedbackCommand *owner, QWidget *parent)
{
    const Api *panes = api();
    return panes ? panes->createFeedbackWidget(owner, parent) : nullptr;
}

void VxWebPanes::setFeedbackUrl(QWidget *pane, const QString &url)
{
    if (const Api *panes = pane ? api() : nullptr)
        panes->setFeedbackUrl(pane, url);
}

bool VxWebPanes::isLoaded()
{
    // Stays false with a built-in table, since api() then returns before dlopen.
    return handle != nullptr;
}

void VxWebPanes::unload()
{
    loadedApi = nullptr;
    // Lets the next api() call try again, even after a failed load.
    loadFailed = false;
    if (handle) {
        dlclose(handle);
        handle = nullptr;
    }
}
