#include "vcoreaccessiblefactory.h"

#include "vapplicationaccessible.h"
#include "vdoctabbarexaccessible.h"
#include "vmenuwidgetaccessible.h"
#include "vmenuwidgetitemaccessible.h"

#include <vcore/vdoctabbarex.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vpopupwidget.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

namespace {

QAccessibleInterface *vcoreFactory(const QString &className, QObject *object)
{
    // Asked once per class up the object's class chain: answering for the
    // base classes covers the host's subclasses and the add-ons' alike.
    if (className == QLatin1String("VMenuWidgetItem")) {
        if (auto *row = qobject_cast<VMenuWidgetItem *>(object))
            return new VMenuWidgetItemAccessible(row);
    } else if (className == QLatin1String("VMenuWidget")) {
        if (auto *menu = qobject_cast<VMenuWidget *>(object))
            return new VMenuWidgetAccessible(menu);
    } else if (className == QLatin1String("VPopupWidget")) {
        // A window of its own, and read as one: a reader names the window
        // when the focus enters it, before the row that has the focus.
        if (auto *popup = qobject_cast<VPopupWidget *>(object))
            return new QAccessibleWidget(popup, QAccessible::Window);
    } else if (className == QLatin1String("QApplication")) {
        if (object == qApp)
            return new VApplicationAccessible;
    } else if (className == QLatin1String("VDocTabbarEx")) {
        if (auto *bar = qobject_cast<VDocTabbarEx *>(object))
            return new VDocTabbarExAccessible(bar);
    }
    return nullptr;
}

} // namespace

void VCoreAccessibleFactory::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(vcoreFactory);
}

void VCoreAccessibleFactory::registerUnderNewId(QObject *object)
{
    // While an interface made just before is still alive, Qt moves past its
    // id, to one it has never handed out.
    QWidget placeholder;
    QAccessible::queryAccessibleInterface(&placeholder);
    QAccessible::queryAccessibleInterface(object);
}

// Before anything asks for the application's interface: Qt keeps the first
// one it makes for the life of the application.
namespace {
void installAtStartup()
{
    VCoreAccessibleFactory::install();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installAtStartup)
