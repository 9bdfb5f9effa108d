#ifndef CMDSEARCH_VXCOMMANDSEARCH_H
#define CMDSEARCH_VXCOMMANDSEARCH_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class VCommand;

// Turns a keyword into the host commands that the search box offers. One
// engine per process, made on the first search and destroyed when the
// library unloads, before the rest of the library's static data.
class VxCommandSearch : public QObject
{
    Q_OBJECT
public:
    ~VxCommandSearch() override;

    // The engine, created on the first call under the creation lock of
    // VxCommandSearchShared; null when that data does not exist.
    static VxCommandSearch *instance();

    // Appends the offered commands for keyword, best first, to result
    // (which the caller passes empty) and returns whether there are any.
    // context is any object inside the main window to search in.
    bool search(const QString &keyword, QList<VCommand *> &result, QObject *context);

private:
    VxCommandSearch();

    int m_filterListsLoaded = 0;
    QHash<QString, QSet<QString>> m_filterLists;
};

#endif
