#include <vcore/vmenuwidgetgroupitem.h>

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
    painter.setPen(themeColor(QStringLiteral("disabledText")));
    const QRect header(0, 0, width(), height);
    painter.drawText(header.adjusted(dpiScaledLength(8), 0, -dpiScaledLength(12), 0),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextHideMnemonic, command()->text());
}

void VMenuWidgetGroupItem::insertEntry(int index, VCommand *entryCommand)
{
    VMenuWidgetItem *entry = VMenuWidget::createDefaultItem(entryCommand, menu());
    if (!entry)
        return;
    index = qBound(0, index, m_entries.size());
    m_entries.insert(index, entry);
    static_cast<QVBoxLayout *>(layout())->insertWidget(index, entry);
    connect(entry, &QObject::destroyed, this, [this](QObject *object) {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (static_cast<QObject *>(m_entries.at(i)) == object) {
                m_entries.removeAt(i);
                break;
            }
        }
    });
    // Rows added while the group is on screen do not show by themselves.
    if (!entry->testAttribute(Qt::WA_WState_ExplicitShowHide))
        entry->show();
}

void VMenuWidgetGroupItem::removeEntry(VCommand *entryCommand)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        VMenuWidgetItem *entry = m_entries.at(i);
        if (entry->command() != entryCommand)
            continue;
        m_entries.removeAt(i);
        layout()->removeWidget(entry);
        entry->hide();
        entry->deleteLater();
    }
}

int VMenuWidgetGroupItem::headerHeight() const
{
    if (!command() || command()->text().trimmed().isEmpty())
        return 0;
    return qMax(dpiScaledLength(24), fontMetrics().height() + dpiScaledLength(6));
}
