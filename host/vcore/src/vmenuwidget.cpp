#include <vcore/vmenuwidget.h>

#include "vmenurows.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vdpiscale.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vmenuwidgetgroupitem.h>
#include <vcore/vmenuwidgetitem.h>
#include <vcore/vmenuwidgetpopupitem.h>
#include <vcore/vmenuwidgettriggeritem.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vtriggercommand.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Rows in display order: group rows stand for their entries.
void collectRows(const QList<VMenuWidgetItem *> &rows, bool selectableOnly, QList<VMenuWidgetItem *> *out)
{
    for (VMenuWidgetItem *row : rows) {
        if (row->isHidden())
            continue;
        if (auto *group = qobject_cast<VMenuWidgetGroupItem *>(row))
            collectRows(group->entries(), selectableOnly, out);
        else if (!selectableOnly || row->isSelectable())
            out->append(row);
    }
}

// The window to hide for the menu: its popup, or the menu itself when it
// is a window of its own. A menu embedded in some other window has none.
QWidget *holdingWindow(VMenuWidget *menu)
{
    QWidget *window = menu->window();
    if (window == menu || qobject_cast<VPopupWidget *>(window))
        return window;
    return nullptr;
}

} // namespace

VMenuWidget::VMenuWidget(VCommand *command, QWidget *parent)
    : VCommandWidgetBridge<QWidget>(command, parent)
    , m_layout(nullptr)
    , m_scrollArea(new QScrollArea(this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scrollArea);

    // A search may list hundreds of commands: the rows scroll inside a menu
    // that never grows past the screen. The menu keeps the keyboard focus
    // and paints the background behind the rows.
    auto *body = new QWidget(m_scrollArea);
    m_layout = new QVBoxLayout(body);
    m_layout->setContentsMargins(0, dpiScaledLength(4), 0, dpiScaledLength(4));
    m_layout->setSpacing(0);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // An expanding area would make the popup pad itself to a default size.
    m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(body);
    // setWidget() turns filling on; the menu's own background must show.
    body->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);

    if (auto *list = qobject_cast<VAbstractListCommand *>(command)) {
        // Entries that come before the first sizing are made by ensureItems().
        connect(list, &VAbstractListCommand::commandInserted, this, [this](int index, VCommand *entry) {
            if (m_itemsCreated)
                onCommandInserted(index, entry);
        });
        connect(list, &VAbstractListCommand::commandRemoved, this,
                [this](int, VCommand *entry) { VMenuRows::removeRowsOf(&m_items, m_layout, entry); });
    }
}

VMenuWidget::~VMenuWidget()
{
    // The items are our children and die after this object's members.
    for (VMenuWidgetItem *item : qAsConst(m_items))
        item->disconnect(this);
}

void VMenuWidget::insertItem(int index, VMenuWidgetItem *item)
{
    if (!item || m_items.contains(item))
        return;
    VMenuRows::insert(&m_items, m_layout, index, item, this);
}

QList<VMenuWidgetItem *> VMenuWidget::items() const
{
    return m_items;
}

QList<VMenuWidgetItem *> VMenuWidget::selectableItems() const
{
    QList<VMenuWidgetItem *> rows;
    collectRows(m_items, true, &rows);
    return rows;
}

VMenuWidgetItem *VMenuWidget::currentItem() const
{
    return m_current.data();
}

void VMenuWidget::setCurrentItem(VMenuWidgetItem *item)
{
    if (item == m_current.data())
        return;
    if (item && !selectableItems().contains(item))
        return;
    makeCurrent(item);
}

void VMenuWidget::makeCurrent(VMenuWidgetItem *item)
{
    if (item == m_current.data())
        return;
    QPointer<VMenuWidgetItem> previous = m_current;
    m_current = item;
    if (previous)
        previous->update();
    if (item) {
        item->update();
        m_scrollArea->ensureWidgetVisible(item, 0, 0);
        // The keyboard stays with the menu; a screen reader follows the
        // current row as the menu's focused child. Before the menu has the
        // focus the row is not focused yet: focusInEvent() tells then.
        if (hasFocus())
            announceCurrent();
    }
    Q_EMIT currentItemChanged(item);
}

void VMenuWidget::announceCurrent()
{
    VMenuWidgetItem *item = m_current.data();
    if (!item || !hasFocus())
        return;
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(item, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void VMenuWidget::focusInEvent(QFocusEvent *event)
{
    VCommandWidgetBridge<QWidget>::focusInEvent(event);
    // Qt tells of the menu's own focus once this returns; the row has to
    // come after it, or the reader ends on the menu and never names the
    // row that Enter would run.
    QMetaObject::invokeMethod(this, &VMenuWidget::announceCurrent, Qt::QueuedConnection);
}

VMenuWidgetItem *VMenuWidget::getFirstEnableItem() const
{
    return selectableItems().value(0, nullptr);
}

VMenuWidgetItem *VMenuWidget::createDefaultItem(VCommand *command, VMenuWidget *menu)
{
    if (!command)
        return nullptr;
    if (auto *trigger = qobject_cast<VTriggerCommand *>(command))
        return new VMenuWidgetTriggerItem(trigger, menu);
    if (auto *list = qobject_cast<VAbstractListCommand *>(command)) {
        if (list->isExtensible())
            return new VMenuWidgetPopupItem(list, menu);
        return new VMenuWidgetGroupItem(list, menu);
    }
    return new VMenuWidgetItem(command, menu);
}

void VMenuWidget::ensureItems()
{
    if (m_itemsCreated)
        return;
    // Set first: a subclass's onCommandInserted() may size the menu again.
    m_itemsCreated = true;
    VCommand *list = command();
    if (!list)
        return;
    const int entries = list->count();
    for (int i = 0; i < entries; ++i)
        onCommandInserted(i, list->subCommand(i));
}

void VMenuWidget::closeMenu()
{
    QList<VMenuWidgetItem *> rows;
    collectRows(m_items, false, &rows);
    for (VMenuWidgetItem *row : qAsConst(rows)) {
        auto *popupRow = qobject_cast<VMenuWidgetPopupItem *>(row);
        if (popupRow && popupRow->subMenuPopup() && popupRow->subMenuPopup()->isVisible())
            popupRow->subMenuPopup()->hide();
    }

    QWidget *window = holdingWindow(this);
    if (!window || !window->isVisible())
        return;
    QWidget *opener = window->parentWidget();
    window->hide();
    if (auto *openerRow = qobject_cast<VMenuWidgetPopupItem *>(opener)) {
        if (VMenuWidget *parentMenu = openerRow->menu())
            parentMenu->closeMenu();
    }
}

QSize VMenuWidget::sizeHint() const
{
    // The popup sizes itself from this before it shows the menu.
    const_cast<VMenuWidget *>(this)->ensureItems();
    QSize hint = m_scrollArea->widget()->sizeHint();
    hint.setWidth(qMax(hint.width(), dpiScaledLength(160)));
    QScreen *screen = this->screen();
    const int maxHeight = screen ? screen->availableGeometry().height() * 3 / 4 : dpiScaledLength(600);
    if (hint.height() > maxHeight) {
        hint.setHeight(maxHeight);
        hint.rwidth() += m_scrollArea->verticalScrollBar()->sizeHint().width();
    }
    return hint;
}

void VMenuWidget::onCommandInserted(int idx, VCommand *cmd)
{
    if (VMenuWidgetItem *item = createDefaultItem(cmd, this))
        insertItem(idx, item);
}

void VMenuWidget::showEvent(QShowEvent *event)
{
    ensureItems();
    VCommandWidgetBridge<QWidget>::showEvent(event);
}

void VMenuWidget::keyPressEvent(QKeyEvent *event)
{
    VMenuWidgetItem *current = currentItem();
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(-1);
        break;
    case Qt::Key_Down:
        moveCurrent(1);
        break;
    case Qt::Key_Home:
        moveCurrentTo(0);
        break;
    case Qt::Key_End:
        moveCurrentTo(selectableItems().size() - 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int at = selectableItems().indexOf(current);
        const int step = event->key() == Qt::Key_PageUp ? -pageStep() : pageStep();
        moveCurrentTo(at < 0 ? (step > 0 ? 0 : selectableItems().size() - 1) : at + step);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current)
            current->activate();
        break;
    case Qt::Key_Right:
        if (qobject_cast<VMenuWidgetPopupItem *>(current))
            current->activate();
        break;
    case Qt::Key_Left:
    case Qt::Key_Escape:
        if (QWidget *window = holdingWindow(this))
            window->hide();
        else
            event->ignore();
        break;
    default:
        VCommandWidgetBridge<QWidget>::keyPressEvent(event);
        break;
    }
}

void VMenuWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), VDrawHelpFunc::getColorFromTheme(QStringLiteral("VMenuWidget"),
                                                              QStringLiteral("background"),
                                                              palette().color(QPalette::Base)));
}

void VMenuWidget::moveCurrent(int step)
{
    const QList<VMenuWidgetItem *> rows = selectableItems();
    if (rows.isEmpty())
        return;
    int index = rows.indexOf(currentItem());
    if (index < 0)
        index = step > 0 ? 0 : rows.size() - 1;
    else
        index = (index + step + rows.size()) % rows.size();
    // Taken from the selectable rows just now: no need to check it again.
    makeCurrent(rows.at(index));
}

void VMenuWidget::moveCurrentTo(int index)
{
    const QList<VMenuWidgetItem *> rows = selectableItems();
    if (rows.isEmpty())
        return;
    makeCurrent(rows.at(qBound(0, index, rows.size() - 1)));
}

int VMenuWidget::pageStep() const
{
    const QList<VMenuWidgetItem *> rows = selectableItems();
    const int rowHeight = rows.isEmpty() ? 0 : rows.first()->height();
    if (rowHeight <= 0)
        return 1;
    return qMax(1, m_scrollArea->viewport()->height() / rowHeight - 1);
}
