#ifndef VCORE_VMENUROWS_H
#define VCORE_VMENUROWS_H

#include <QList>

class QBoxLayout;
class QObject;
class VCommand;
class VMenuWidgetItem;

// The row bookkeeping that a menu and its inline groups share: a list of
// rows kept in step with the layout that shows them.
class VMenuRows
{
public:
    // Inserts row at index (bounded) into both, and drops it from the list
    // when it is destroyed; context owns that connection.
    static void insert(QList<VMenuWidgetItem *> *rows, QBoxLayout *layout, int index, VMenuWidgetItem *row,
                       QObject *context);
    // Takes out and deletes (later: one may be running its command) every
    // row that shows command.
    static void removeRowsOf(QList<VMenuWidgetItem *> *rows, QBoxLayout *layout, const VCommand *command);
};

#endif
