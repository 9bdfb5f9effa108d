#include "qanda/vtpqandapreviewaccessible.h"

#include "qanda/vtpqandapreviewwidget.h"

#include <QPointer>
#include <QWindow>

namespace {

int factoryUsers = 0;

QAccessibleInterface *previewFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("VTpQAndAPreviewWidget")) {
        if (auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(object))
            return new VTpQAndAPreviewAccessible(preview);
    }
    return nullptr;
}

// One of the buttons the window paints into its title bar.
class TitleButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    enum Button { MaxRestore, Close };

    TitleButtonAccessible(VTpQAndAPreviewWidget *preview, Button button)
        : m_preview(preview)
        , m_button(button)
    {
    }

    bool isValid() const override { return m_preview; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_preview ? m_preview->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_preview.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_preview)
            return QString();
        if (m_button == Close)
            return QObject::tr("Close");
        return m_preview->isPreviewMaximized() ? QObject::tr("Restore") : QObject::tr("Maximize");
    }

    QRect rect() const override
    {
        if (!m_preview)
            return QRect();
        const QRect local = m_button == Close ? m_preview->closeButtonRect() : m_preview->maxButtonRect();
        return QRect(m_preview->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_preview || !m_preview->isVisible()) {
            state.invisible = true;
            return state;
        }
        const int hover = m_preview->currentHoverState();
        if (m_button == Close) {
            state.pressed = hover == VTpQAndAPreviewWidget::ClosePressed;
            state.hotTracked = hover == VTpQAndAPreviewWidget::CloseHovered;
        } else {
            state.pressed = hover == VTpQAndAPreviewWidget::MaxPressed || hover == VTpQAndAPreviewWidget::RestorePressed;
            state.hotTracked = hover == VTpQAndAPreviewWidget::MaxHovered || hover == VTpQAndAPreviewWidget::RestoreHovered;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return QStringList{pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !m_preview)
            return;
        if (m_button == Close)
            m_preview->close();
        else
            m_preview->setPreviewMaximized(!m_preview->isPreviewMaximized());
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction() && m_button == Close)
            return QStringList{QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)};
        return QStringList();
    }

private:
    QPointer<VTpQAndAPreviewWidget> m_preview;
    Button m_button;
};

} // namespace

VTpQAndAPreviewAccessible::VTpQAndAPreviewAccessible(VTpQAndAPreviewWidget *preview)
    : QAccessibleWidget(preview, QAccessible::Dialog)
{
}

VTpQAndAPreviewAccessible::~VTpQAndAPreviewAccessible()
{
    for (QAccessible::Id id : m_buttons) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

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

QAccessibleInterface *VTpQAndAPreviewAccessible::button(int index) const
{
    // Made on first use and kept by id, as Qt keeps those of a tab bar's
    // tabs; they go with this interface, which goes with the window.
    if (!m_buttons[index]) {
        auto which = index == 0 ? TitleButtonAccessible::MaxRestore : TitleButtonAccessible::Close;
        auto *face = new TitleButtonAccessible(static_cast<VTpQAndAPreviewWidget *>(widget()), which);
        m_buttons[index] = QAccessible::registerAccessibleInterface(face);
    }
    return QAccessible::accessibleInterface(m_buttons[index]);
}

int VTpQAndAPreviewAccessible::childCount() const
{
    return buttonCount + QAccessibleWidget::childCount();
}

QAccessibleInterface *VTpQAndAPreviewAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < buttonCount)
        return button(index);
    return QAccessibleWidget::child(index - buttonCount);
}

int VTpQAndAPreviewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < buttonCount; ++i) {
        if (m_buttons[i] && QAccessible::accessibleInterface(m_buttons[i]) == child)
            return i;
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + buttonCount;
}

QAccessibleInterface *VTpQAndAPreviewAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < buttonCount; ++i) {
        QAccessibleInterface *face = button(i);
        if (face && face->rect().contains(x, y))
            return face;
    }
    return QAccessibleWidget::childAt(x, y);
}
