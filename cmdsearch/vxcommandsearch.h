#ifndef CMDSEARCH_VXCOMMANDSEARCH_H
#define CMDSEARCH_VXCOMMANDSEARCH_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include "cmdsearch/vxtextset.h"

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

    // The ids of the filter list called name as read at construction;
    // empty when the list was missing or held no usable line.
    QSet<QString> filterList(const QString &name) const;

    // Where the bundle keeps the filter list called name.
    static QString filterListPath(const QString &name);
    // The ids of one filter list file; empty when it cannot be opened.
    static QSet<QString> readFilterList(const QString &fileName);
    // How well command fits keyword, 0 to 38; offered commands are sorted
    // by it, highest first.
    static int scoreFor(const VCommand *command, const QString &keyword);

private:
    VxCommandSearch(const QString &forbiddenListName, const QString &exceptionListName);

    void loadFilterLists(const QString &forbiddenListName, const QString &exceptionListName);
    void loadFilterList(const QString &name);

    int m_filterListsLoaded = 0;
    QHash<QString, QSet<QString>> m_filterLists;
    // The ids of both lists together: either list drops a candidate and
    // has no other effect, so one lookup answers both tests.
    VxTextSet m_listedIds;
    // What a search works in, kept for the next one so that searches stop
    // allocating once it has grown. A search holds it while it runs; one
    // that starts inside another (a command's update() may run anything)
    // finds none and makes its own.
    struct SearchBuffers;
    std::unique_ptr<SearchBuffers> m_spareBuffers;
};

#endif
