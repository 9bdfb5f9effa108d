#ifndef CMDSEARCH_VXTEXTSET_H
#define CMDSEARCH_VXTEXTSET_H

#include <QString>
#include <QVector>

// A set of texts, compared exactly, that holds pointers to texts its user
// keeps: each must stay where it is, unchanged, while the set is in use.
// The open-addressing table is made once for the number of texts expected,
// so that adding a text neither allocates nor touches the text's reference
// count. The search's duplicate test adds one caption per candidate, which
// a QSet paid for with a node allocation and a string copy each; and most
// of the ids it looks up are in no filter list, which a small bit table
// answers without a probe.
class VxTextSet
{
public:
    explicit VxTextSet(int expected = 0);

    // Adds *text; false when an equal text is in already.
    bool insert(const QString *text);
    bool contains(const QString &text) const;
    int size() const;
    bool isEmpty() const;

private:
    // Small, so that more of the table stays in the cache.
    struct Slot
    {
        uint hash;
        // Into m_texts; -1 for an empty slot.
        int index;
    };

    // The slot that holds text, or the empty one where it would go.
    int slotOf(const QString &text, uint hash) const;
    void grow();

    bool mayHold(uint hash) const;
    void mark(uint hash);

    QVector<Slot> m_slots;
    QVector<const QString *> m_texts;
    // A bit per class of hashes, a sixteenth of the table's size: a clear
    // bit says that no text of that class is in.
    QVector<quint64> m_bits;
    uint m_seed;
};

#endif
