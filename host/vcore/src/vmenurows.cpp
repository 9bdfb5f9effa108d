/*
 * Keeps a list of menu rows and a box layout in the same order, so that one index serves both. A
 * row leaves the list through removeRowsOf() or when it is destroyed.
 */
#include "vmenurows.h"

#include <vcore/vmenuwidgetitem.h>

#include <QBoxLayout>

void VMenuRows::insert(QList<VMenuWidgetItem *> *rows, QBoxLayout *layout, int index, VMenuWidgetItem *row,
                       QObject *context)
{
    index = qBound(0, index, rows->size());
    rows->insert(index, row);
    layout->insertWidget(index, row);
    // The lambda holds the bare list pointer, so the list's owner has to disconnect its rows from
    // context before the list dies.
    QObject::connect(row, &QObject::destroyed, context, [rows](QObject *object) {
        for (int i = 0; i < rows->size(); ++i) {
            if (static_cast<QObject *>(rows->at(i)) == object) {
                rows->removeAt(i);
                return;
            }
        }
    });
    // Rows added while the menu is on screen do not show by themselves.
    if (!row->testAttribute(Qt::WA_WState_ExplicitShowHide))
        row->show();
}

void VMenuRows::removeRowsOf(QList<VMenuWidgetItem *> *rows, QBoxLayout *layout, const VCommand *command)
{
    // From the back, so that removing a row does not shift those still to be checked.
    for (int i = rows->size() - 1; i >= 0; --i) {
        VMenuWidgetItem *row = rows->at(i);
        if (row->command() != command)
            continue;
        rows->removeAt(i);
        layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
}
