/*
 * Describes the preview window and its two painted title bar buttons to assistive technology.
 * While at least one user holds the factory, Qt asks it for an interface and gets one of the two
 * classes here. Names and pressed or hovered states are read from the window on each call, so
 * nothing is cached. Counting, indexing and hit testing all rest on children(), so they agree on
 * the order.
 */
#include "qanda/vtpqandapreviewaccessible.h"

#include "qanda/vtpqandapreviewtitlebutton.h"
#include "qanda/vtpqandapreviewwidget.h"

#include <QPointer>
#include <QWindow>

namespace {

// Counts retainFactory() calls not yet released. The factory is installed on the step from 0 to 1
// and removed on the step back to 0.
int factoryUsers = 0;

// One of the buttons the window paints into its title bar, as the
// keyboard's button over it: named for what it does now, pressed and hot
// as painted.
class TitleButtonAccessible : public QAccessibleWidget
{
public:
    explicit TitleButtonAccessible(VTpQAndAPreviewTitleButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Null when the parent is no preview window; the base class then supplies the text.
        VTpQAndAPreviewWidget *window = preview();
        if (t != QAccessible::Name || !window)
            return QAccessibleWidget::text(t);
        if (button()->kind() == VTpQAndAPreviewTitleButton::Close)
            return QObject::tr("Close");
        return window->isPreviewMaximized() ? QObject::tr("Restore") : QObject::tr("Maximize");
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        VTpQAndAPreviewWidget *window = preview();
        if (!window || !window->isVisible()) {
            state.invisible = true;
            return state;
        }
        // The window holds one hover state for both buttons, so ClosePressed sets pressed on the
        // close button and leaves its hotTracked and both flags of the other button false.
        const int hover = window->currentHoverState();
        if (button()->kind() == VTpQAndAPreviewTitleButton::Close) {
            state.pressed = hover == VTpQAndAPreviewWidget::ClosePressed;
            state.hotTracked = hover == VTpQAndAPreviewWidget::CloseHovered;
        } else {
            state.pressed = hover == VTpQAndAPreviewWidget::MaxPressed || hover == VTpQAndAPreviewWidget::RestorePressed;
            state.hotTracked = hover == VTpQAndAPreviewWidget::MaxHovered || hover == VTpQAndAPreviewWidget::RestoreHovered;
        }
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()}; }

    void doAction(const QString &actionName) override
    {
        // Goes through click(), so this press runs the same handlers as one from the keyboard.
        if (actionName == pressAction() && preview())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName != pressAction())
            return QStringList();
        if (button()->kind() == VTpQAndAPreviewTitleButton::Close)
            return QStringList{QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)};
        QStringList keys;
        for (const QKeySequence &sequence : VTpQAndAPreviewWidget::maximizeKeys())
            keys << sequence.toString(QKeySequence::NativeText);
        return keys;
    }

private:
    // The cast holds because the constructor takes no other type.
    VTpQAndAPreviewTitleButton *button() const { return static_cast<VTpQAndAPreviewTitleButton *>(widget()); }
    VTpQAndAPreviewWidget *preview() const { return qobject_cast<VTpQAndAPreviewWidget *>(widget()->parentWidget()); }
};

QAccessibleInterface *previewFactory(const QString &className, QObject *object)
{
    // Qt offers an object's class name and, if that yields nothing, the names of its base classes.
    // A null result leaves the object to other factories.
    if (className == QLatin1String("VTpQAndAPreviewWidget")) {
        if (auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(object))
            return new VTpQAndAPreviewAccessible(preview);
    }
    if (className == QLatin1String("VTpQAndAPreviewTitleButton")) {
        if (auto *button = qobject_cast<VTpQAndAPreviewTitleButton *>(object))
            return new TitleButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

VTpQAndAPreviewAccessible::VTpQAndAPreviewAccessible(VTpQAndAPreviewWidget *preview)
    : QAccessibleWidget(preview, QAccessible::Dialog)
{
}

VTpQAndAPreviewAccessible::~VTpQAndAPreviewAccessible() = default;

void VTpQAndAPreviewAccessible::retainFactory()
{
    if (factoryUsers++ == 0)
        QAccessible::installFactory(previewFactory);
}

void VTpQAndAPreviewAccessible::releaseFactory()
{
    if (factoryUsers > 0 && --factoryUsers == 0)
        QAccessible::removeFactory(previewFactory);
}

QString VTpQAndAPreviewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString title = static_cast<VTpQAndAPreviewWidget *>(widget())->getTitle();
        return title.isEmpty() ? QObject::tr("Preview") : title;
    }
    return QAccessibleWidget::text(t);
}

QList<QWidget *> VTpQAndAPreviewAccessible::children() const
{
    // The title bar's buttons first, then the views.
    auto *preview = static_cast<VTpQAndAPreviewWidget *>(widget());
    QList<QWidget *> list{preview->maxRestoreButton(), preview->closeButton()};
    const QList<QWidget *> widgets = preview->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The buttons are direct children too, so contains() keeps them from being listed twice. A
    // child that is a window of its own is left out.
    for (QWidget *child : widgets) {
        if (!child->isWindow() && !list.contains(child))
            list << child;
    }
    return list;
}

int VTpQAndAPreviewAccessible::childCount() const
{
    return children().size();
}

QAccessibleInterface *VTpQAndAPreviewAccessible::child(int index) const
{
    // An index out of range, -1 included, gives a null widget and so a null interface.
    return QAccessible::queryAccessibleInterface(children().value(index, nullptr));
}

int VTpQAndAPreviewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // By identity: a view's interface may come from the web engine's own
    // accessibility code.
    if (!child)
        return -1;
    const QList<QWidget *> list = children();
    for (int i = 0; i < list.size(); ++i) {
        if (QAccessible::queryAccessibleInterface(list.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *VTpQAndAPreviewAccessible::childAt(int x, int y) const
{
    // The buttons lie over the title bar; the views below it.
    const QList<QWidget *> list = children();
    // x and y are screen coordinates. The hidden one of the stacked views can cover the same area
    // as the shown one, so isVisible() decides between them.
    for (QWidget *child : list) {
        if (child->isVisible() && QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(child);
    }
    return nullptr;
}
