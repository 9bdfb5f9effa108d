#ifndef CMDSEARCH_VXTEXTSET_H
#define CMDSEARCH_VXTEXTSET_H

#include <QString>
#include <QVector>

#include <vector>

// A set of texts, compared exactly, made for the number of texts expected.
// The texts' characters are copied one after another into one buffer, so
// adding a text neither allocates (until the buffer must grow) nor keeps
// the text, whose reference count is then not touched again long after,
// when its memory has left the cache. A small bit table answers most
// questions alone: a clear bit says no text of that class of hashes is in.
// The open-addressing table behind it is brought up to date only when a
// bit is set, for all texts added since at once. The search's duplicate
// test adds one caption per candidate, most of them new, and looks up
// ids of which most are in no filter list; a QSet paid for each caption
// with a node allocation and a kept string.
class VxTextSet
{
public:
    explicit VxTextSet(int expected = 0);

    // Empties the set for the number of texts expected next, keeping the
    // memory it has, so that a set used again allocates nothing once it
    // has grown.
    void clear(int expected);
    // Adds text; false when an equal text is in already.
    bool insert(const QString &text);
    bool contains(const QString &text) const;
    int size() const;
    bool isEmpty() const;

private:
    // The slot that holds text, or the empty one where it would go.
    int slotOf(const QString &text, uint hash) const;
    bool holds(int index, const QString &text) const;
    bool mayHold(uint hash) const;
    void mark(uint hash);
    // Puts the texts added since the last time into the table.
    void place() const;
    void grow();

    // A text's number in each used slot, -1 in the others; at most half
    // are used. Kept up to date by place(), which questions run too.
    mutable QVector<int> m_slots;
    mutable int m_placed = 0;
    // Eight bits for each slot of the table.
    QVector<quint64> m_bits;
    // Text i is m_units from m_ends[i - 1] (0 for the first) to m_ends[i],
    // with the hash m_hashes[i].
    std::vector<ushort> m_units;
    std::vector<int> m_ends;
    std::vector<uint> m_hashes;
    uint m_seed;
};

#endif
