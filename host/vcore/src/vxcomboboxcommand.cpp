/*
 * Holds a list of texts and a selected index, and mirrors both into the combo boxes it creates.
 * Changes run both ways: changed() refreshes the boxes, and a pick in one of them goes back
 * through setCurrentIndex(), which in turn updates the others.
 */
#include <vcore/vxcomboboxcommand.h>

#include <QComboBox>
#include <QSignalBlocker>

VxComboBoxCommand::VxComboBoxCommand(QObject *host, QObject *parent)
    : VCommand(host, parent)
{
}

VxComboBoxCommand::~VxComboBoxCommand() = default;

QStringList VxComboBoxCommand::items() const
{
    return m_items;
}

void VxComboBoxCommand::setItems(const QStringList &items)
{
    if (items == m_items)
        return;
    m_items = items;
    const int oldIndex = m_currentIndex;
    // The selection is kept by position, not by text: index 2 survives a new list of three items,
    // while a list of two resets it to -1. It is settled before changed() goes out, so listeners
    // see a valid pair.
    if (m_currentIndex >= m_items.size())
        m_currentIndex = -1;
    Q_EMIT changed();
    if (m_currentIndex != oldIndex)
        Q_EMIT currentIndexChanged(m_currentIndex);
}

int VxComboBoxCommand::currentIndex() const
{
    return m_currentIndex;
}

void VxComboBoxCommand::setCurrentIndex(int index)
{
    // Like QComboBox: an index that names no item means "no selection".
    if (index < 0 || index >= m_items.size())
        index = -1;
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT changed();
    Q_EMIT currentIndexChanged(index);
}

QWidget *VxComboBoxCommand::createPocketWidget(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    const auto sync = [this, box] {
        // clear() and addItems() move the box's own index; unblocked, those signals would
        // overwrite m_currentIndex before it is applied below.
        const QSignalBlocker blocker(box);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        if (shown != m_items) {
            box->clear();
            box->addItems(m_items);
        }
        box->setCurrentIndex(m_currentIndex);
        box->setEnabled(isEnabled());
        box->setToolTip(toolTip());
    };
    sync();
    connect(this, &VCommand::changed, box, sync);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VxComboBoxCommand::setCurrentIndex);
    return box;
}
