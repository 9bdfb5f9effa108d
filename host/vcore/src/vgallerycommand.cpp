/*
 * Adds a column count to a list command; values below 1 become 1, and changed() goes out only when
 * the stored count differs.
 */
#include <vcore/vgallerycommand.h>

VGalleryCommand::VGalleryCommand(QObject *host, QObject *parent)
    : VListCommand(host, parent)
{
}

VGalleryCommand::~VGalleryCommand() = default;

int VGalleryCommand::columnCount() const
{
    return m_columns;
}

void VGalleryCommand::setColumnCount(int columns)
{
    columns = qMax(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    Q_EMIT changed();
}
