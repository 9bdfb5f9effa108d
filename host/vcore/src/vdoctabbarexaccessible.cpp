/*
 * Presents the tab bar to assistive technology as a tab list whose children are the tabs, then the
 * two scroll buttons, then the search widget if there is one. childCount(), child() and
 * indexOfChild() all rely on that order. The tabs are painted and have no object, so child() makes
 * an interface for a tab when first asked, registers it with Qt and keeps its id in m_tabs by
 * index. Such an interface stands for whichever tab is at its index now, not for a particular
 * document.
 */
#include "vdoctabbarexaccessible.h"

#include <vcore/vdoctabbarex.h>

#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QWindow>

namespace {

// Qt names the scroll buttons it makes for a tab bar.
const char *const scrollButtonNames[] = {"ScrollLeftButton", "ScrollRightButton"};
// Has to match the length of scrollButtonNames, as it bounds the indexes into it.
constexpr int scrollButtonCount = 2;

QString tabName(const QTabBar *bar, int index)
{
    QString name = bar->accessibleTabName(index);
    if (name.isEmpty()) {
        name = bar->tabText(index);
        // Drops each '&' that is not followed by another: "&File" becomes "File", and "A && B"
        // becomes "A & B".
        name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }
    return name;
}

// One tab, which the bar paints: kept by index as Qt keeps its own.
class DocTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DocTabAccessible(VDocTabbarEx *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    // False once the bar is gone or has fewer tabs than the index needs; it turns true again if a
    // tab comes to that index.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    // indexOfChild() relies on this null to tell a tab from the child widgets.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return tabName(m_bar, m_index);
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // tabRect() is in the bar's coordinates, while accessibility clients expect screen
        // coordinates.
        const QRect local = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        state.disabled = !m_bar->isTabEnabled(m_index);
        state.selectable = true;
        state.selected = m_bar->currentIndex() == m_index;
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        // The bar holds the keyboard focus for its tabs, so the current tab is reported as the
        // focused one.
        state.focused = state.selected && m_bar->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the press action only through this cast.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return QStringList{pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (isValid() && actionName == pressAction())
            m_bar->setCurrentIndex(m_index);
    }

    QStringList keyBindingsForAction(const QString &) const override { return QStringList(); }

    int index() const { return m_index; }

private:
    // Guarded, as a client may still ask about the tab after the bar is deleted.
    QPointer<VDocTabbarEx> m_bar;
    int m_index;
};

} // namespace

VDocTabbarExAccessible::VDocTabbarExAccessible(VDocTabbarEx *bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList)
{
}

VDocTabbarExAccessible::~VDocTabbarExAccessible()
{
    // The tabs were registered without an object, so Qt has no object whose end would remove them;
    // they have to be deleted by id.
    for (QAccessible::Id id : qAsConst(m_tabs))
        QAccessible::deleteAccessibleInterface(id);
}

VDocTabbarEx *VDocTabbarExAccessible::bar() const
{
    // The cast holds because the constructor accepts only a VDocTabbarEx.
    return static_cast<VDocTabbarEx *>(widget());
}

QWidget *VDocTabbarExAccessible::scrollButton(int which) const
{
    // Direct children only, so that a button inside the search widget is not taken for a scroll
    // button. Null when there is no such button.
    return bar()->findChild<QToolButton *>(QLatin1String(scrollButtonNames[which]), Qt::FindDirectChildrenOnly);
}

QString VDocTabbarExAccessible::text(QAccessible::Text t) const
{
    // Named after the current document, as Qt names a tab bar.
    if (t == QAccessible::Name && bar()->currentIndex() >= 0)
        return tabName(bar(), bar()->currentIndex());
    return QAccessibleWidget::text(t);
}

int VDocTabbarExAccessible::childCount() const
{
    // The scroll buttons count even while hidden, which keeps the search widget's index steady.
    // Three tabs and a search widget make 6 children: tabs 0 to 2, buttons 3 and 4, the widget 5.
    return bar()->count() + scrollButtonCount + (bar()->commandSearchWidget() ? 1 : 0);
}

QAccessibleInterface *VDocTabbarExAccessible::child(int index) const
{
    const int tabs = bar()->count();
    if (index < 0)
        return nullptr;
    if (index < tabs) {
        // value() gives 0 for an index not asked for before, and 0 is not an id Qt hands out.
        if (QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new DocTabAccessible(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    if (index < tabs + scrollButtonCount)
        return QAccessible::queryAccessibleInterface(scrollButton(index - tabs));
    if (index == tabs + scrollButtonCount)
        return QAccessible::queryAccessibleInterface(bar()->commandSearchWidget());
    return nullptr;
}

int VDocTabbarExAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const int tabs = bar()->count();
    if (QObject *object = child->object()) {
        for (int i = 0; i < scrollButtonCount; ++i) {
            if (object == scrollButton(i))
                return tabs + i;
        }
        if (object == bar()->commandSearchWidget())
            return tabs + scrollButtonCount;
        return -1;
    }
    // Both tests come before the cast: a tab interface whose parent is this one was made by
    // child(), so it is a DocTabAccessible.
    if (child->role() == QAccessible::PageTab && child->parent() == this) {
        const int index = static_cast<const DocTabAccessible *>(child)->index();
        // An interface kept from when there were more tabs has no place among the children now.
        return index < tabs ? index : -1;
    }
    return -1;
}

QAccessibleInterface *VDocTabbarExAccessible::childAt(int x, int y) const
{
    // The search widget and the scroll buttons lie over the tabs' row:
    // what is on top answers first.
    const int count = childCount();
    // Walking backwards meets the search widget first, then the buttons, then the tabs. Hidden
    // buttons are passed over, so the tab beneath can answer.
    for (int i = count - 1; i >= 0; --i) {
        QAccessibleInterface *face = child(i);
        if (face && face->isValid() && !face->state().invisible && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}
