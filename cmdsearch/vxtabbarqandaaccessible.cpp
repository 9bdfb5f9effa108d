/*
 * Describes the search box and the no-match panel to assistive technology. A shared factory,
 * installed while its user count is above zero, picks the interface by class name. The box's
 * interface stores nothing itself: each query reads the box's current keyword, state or shortcut,
 * and a press goes back to the box through activate().
 */
#include "cmdsearch/vxtabbarqandaaccessible.h"

#include "cmdsearch/vxtabbarqandawidget.h"

#include <QWidget>

namespace {

int factoryUsers = 0;

QAccessibleInterface *commandSearchFactory(const QString &className, QObject *object)
{
    QWidget *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("VxTabbarQAndAWidget")) {
        if (auto *box = qobject_cast<VxTabbarQAndAWidget *>(widget))
            return new VxTabbarQAndAAccessible(box);
    }
    if (className == QLatin1String("VxTabbarNoMatchWidget"))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    // Null leaves the object to other factories or to Qt's lookup under its base class name.
    return nullptr;
}

} // namespace

VxTabbarQAndAAccessible::VxTabbarQAndAAccessible(VxTabbarQAndAWidget *box)
    : QAccessibleWidget(box, QAccessible::Button)
{
}

VxTabbarQAndAAccessible::~VxTabbarQAndAAccessible() = default;

void VxTabbarQAndAAccessible::retainFactory()
{
    // Only the step from 0 to 1 installs; a panel opened beside a box makes the count 2 and
    // installs nothing more.
    if (factoryUsers++ == 0)
        QAccessible::installFactory(commandSearchFactory);
}

void VxTabbarQAndAAccessible::releaseFactory()
{
    // Testing the count first keeps a surplus release from taking it below zero.
    if (factoryUsers > 0 && --factoryUsers == 0)
        QAccessible::removeFactory(commandSearchFactory);
}

VxTabbarQAndAWidget *VxTabbarQAndAAccessible::box() const
{
    return static_cast<VxTabbarQAndAWidget *>(widget());
}

QString VxTabbarQAndAAccessible::text(QAccessible::Text t) const
{
    // Read when asked, so that they follow the interface language.
    switch (t) {
    case QAccessible::Name:
        return QObject::tr("Find Commands");
    case QAccessible::Description:
        return QObject::tr("Enter a feature name to find relative commands.");
    case QAccessible::Value:
        // Empty while the box is idle or being edited.
        return box()->shownKeyword();
    case QAccessible::Accelerator:
        return box()->activationShortcut().toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State VxTabbarQAndAAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.busy = box()->m_state == VxTabbarQAndAWidget::Searching;
    state.pressed = box()->m_state == VxTabbarQAndAWidget::Editing;
    return state;
}

QStringList VxTabbarQAndAAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void VxTabbarQAndAAccessible::doAction(const QString &actionName)
{
    // activate() starts no editing while the box is hidden, disabled or searching.
    if (actionName == pressAction())
        box()->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList VxTabbarQAndAAccessible::keyBindingsForAction(const QString &actionName) const
{
    const QString keys = box()->activationShortcut().toString(QKeySequence::NativeText);
    // Without a shortcut the base class answers, rather than a list holding one empty string.
    if (actionName == pressAction() && !keys.isEmpty())
        return QStringList{keys};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void *VxTabbarQAndAAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must name the interface type: it is the second base, so its address differs from
    // this, and a void pointer cannot be adjusted later.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant VxTabbarQAndAAccessible::currentValue() const
{
    return box()->shownKeyword();
}

void VxTabbarQAndAAccessible::setCurrentValue(const QVariant &value)
{
    Q_UNUSED(value)
}

// Invalid variants here and below, since a text has no range or step.
QVariant VxTabbarQAndAAccessible::maximumValue() const
{
    return QVariant();
}

QVariant VxTabbarQAndAAccessible::minimumValue() const
{
    return QVariant();
}

QVariant VxTabbarQAndAAccessible::minimumStepSize() const
{
    return QVariant();
}
