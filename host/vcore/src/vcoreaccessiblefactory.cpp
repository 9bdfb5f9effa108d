#include "vcoreaccessiblefactory.h"

#include "vdoctabbarexaccessible.h"
#include "vmenuwidgetaccessible.h"
#include "vmenuwidgetitemaccessible.h"

#include <vcore/vdoctabbarex.h>
#include <vcore/vmenuwidget.h>
#include <vcore/vmenuwidgetitem.h>

#include <QAccessible>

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
