/*
 * Shows a list command inline in a menu: an optional caption, then the rows of its entries. The
 * constructor makes rows for the entries already present, then follows the command's signals to
 * add and remove others. The caption is painted rather than being a widget, so the layout's top
 * margin keeps its space free; margin and painting both take their height from headerHeight() and
 * have to agree.
 */
#include <vcore/vmenuwidgetgroupitem.h>

#include "vmenurows.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vdpiscale.h>
#include <vcore/vmenuwidget.h>

#include <QPainter>
#include <QVBoxLayout>

VMenuWidgetGroupItem::VMenuWidgetGroupItem(VAbstractListCommand *command, VMenuWidget *menu)
    : VMenuWidgetItem(command, menu)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, headerHeight(), 0, 0);
    if (!command)
        return;
    for (int i = 0; i < command->count(); ++i)
        insertEntry(i, command->subCommand(i));
    connect(command, &VAbstractListCommand::commandInserted, this, &VMenuWidgetGroupItem::insertEntry);
    connect(command, &VAbstractListCommand::commandRemoved, this,
            [this](int, VCommand *removed) { removeEntry(removed); });
    // A changed text can make the caption appear or vanish, so the top margin is worked out again.
    connect(command, &VCommand::changed, this,
            [this, layout] { layout->setContentsMargins(0, headerHeight(), 0, 0); });
}

VMenuWidgetGroupItem::~VMenuWidgetGroupItem()
{
    // The entries are our children and die after this object's members.
    for (VMenuWidgetItem *entry : qAsConst(m_entries))
        entry->disconnect(this);
}

bool VMenuWidgetGroupItem::isSelectable() const
{
    // The caption is never a stop for the keyboard; the menu steps through the group's entries
    // instead.
    return false;
}

QList<VMenuWidgetItem *> VMenuWidgetGroupItem::entries() const
{
    return m_entries;
}

void VMenuWidgetGroupItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int height = headerHeight();
    if (!height || !command())
        return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // A caption, not a disabled entry: it has to be read.
    painter.setPen(themeColor(QStringLiteral("groupText")));
    const QRect header(0, 0, width(), height);
    painter.drawText(header.adjusted(dpiScaledLength(8), 0, -dpiScaledLength(12), 0),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextHideMnemonic, command()->text());
}

void VMenuWidgetGroupItem::insertEntry(int index, VCommand *entryCommand)
{
    VMenuWidgetItem *entry = VMenuWidget::createDefaultItem(entryCommand, menu());
    if (!entry)
        return;
    // The cast holds because the constructor installed a QVBoxLayout, whose items are the entry
    // rows alone, so list and layout indexes match.
    VMenuRows::insert(&m_entries, static_cast<QVBoxLayout *>(layout()), index, entry, this);
}

void VMenuWidgetGroupItem::removeEntry(VCommand *entryCommand)
{
    VMenuRows::removeRowsOf(&m_entries, static_cast<QVBoxLayout *>(layout()), entryCommand);
}

int VMenuWidgetGroupItem::headerHeight() const
{
    // Text made only of spaces counts as no caption, and the entries then start at the top edge.
    if (!command() || command()->text().trimmed().isEmpty())
        return 0;
    // The caption grows with a large font: with scaled lengths of 24 and 6, a font 15 pixels high
    // gives 24, and one 20 high gives 26.
    return qMax(dpiScaledLength(24), fontMetrics().height() + dpiScaledLength(6));
}
