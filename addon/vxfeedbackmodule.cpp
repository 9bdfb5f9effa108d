#include "addon/vxfeedbackmodule.h"

#include "cmdsearch/vxtabbarqandacommand.h"
#include "platform/platformmodule.h"
#include "webpane/vxtpfeedbackcommand.h"

#include <vcore/vapptranslators.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QMetaObject>
#include <QStringList>

namespace {

// Any function of this library will do: its address names the file the
// library was loaded from, not the host executable.
void libraryAnchor()
{
}

VAppTranslators *hostTranslator()
{
    VApplication *app = VApplication::instance();
    return app ? app->translator() : nullptr;
}

} // namespace

VxFeedbackModule::VxFeedbackModule()
    : QObject(nullptr)
{
    if (VAppTranslators *translator = hostTranslator())
        translator->installTranslation(translationDirectory(), QStringList{QStringLiteral("tellbox.qm")});
    // The library is loaded before the host has its main window and tab
    // bar; the first pass of the event loop comes after both exist.
    QMetaObject::invokeMethod(this, "onDelayInit", Qt::QueuedConnection);
}

VxFeedbackModule::~VxFeedbackModule()
{
    if (VAppTranslators *translator = hostTranslator())
        translator->uninstallTranslation(translationDirectory());
    delete m_tabbarCommand;
    m_tabbarCommand = nullptr;
}

VxTabbarQAndACommand *VxFeedbackModule::tabbarCommand() const
{
    return m_tabbarCommand;
}

QString VxFeedbackModule::translationDirectory()
{
    return PlatformModule::directory(reinterpret_cast<const void *>(&libraryAnchor)) + QStringLiteral("/mui/");
}

void VxFeedbackModule::onDelayInit()
{
    if (VxTpFeedbackCommand::styleWantsAddonOut())
        return;

    VxApplication *app = VxApplication::instance();
    if (!app)
        return;

    VDocTabbarEx *tabBar = nullptr;
    VxMainWindow *window = app->currentMainWindow();
    if (window && !window->isEmbedding() && window->getMdiArea())
        tabBar = qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx());

    window = app->currentMainWindow();
    if (window && window->isEmbedding())
        return;

    if (tabBar && window && !m_tabbarCommand) {
        m_tabbarCommand = new VxTabbarQAndACommand(window, this);
        tabBar->setCommandSearch(m_tabbarCommand);
    }
}
