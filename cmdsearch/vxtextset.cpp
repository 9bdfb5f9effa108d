#include "cmdsearch/vxtextset.h"

#include <QHash>

namespace {

// At most half the slots are used, so that probes stay short.
int tableSizeFor(int count)
{
    int size = 16;
    while (size < 2 * count && size < (1 << 29))
        size *= 2;
    return size;
}

} // namespace

VxTextSet::VxTextSet(int expected)
    : m_seed(uint(qGlobalQHashSeed()))
{
    m_slots.fill(Slot{0, -1}, tableSizeFor(expected));
    m_bits.fill(0, m_slots.size() / 16);
    m_texts.reserve(expected);
}

// The bit for a hash, from bits other than the slot index's.
inline bool VxTextSet::mayHold(uint hash) const
{
    const uint bit = (hash * 0x9E3779B1u) >> 8;
    const uint word = (bit >> 6) & uint(m_bits.size() - 1);
    return m_bits.constData()[word] & (quint64(1) << (bit & 63));
}

inline void VxTextSet::mark(uint hash)
{
    const uint bit = (hash * 0x9E3779B1u) >> 8;
    const uint word = (bit >> 6) & uint(m_bits.size() - 1);
    m_bits.data()[word] |= quint64(1) << (bit & 63);
}

int VxTextSet::slotOf(const QString &text, uint hash) const
{
    const Slot *slots = m_slots.constData();
    const uint mask = uint(m_slots.size()) - 1;
    for (uint i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots[i];
        if (slot.index < 0 || (slot.hash == hash && *m_texts.at(slot.index) == text))
            return int(i);
    }
}

bool VxTextSet::insert(const QString *text)
{
    if (2 * (m_texts.size() + 1) > m_slots.size())
        grow();
    const uint hash = qHash(*text, m_seed);
    int at;
    if (mayHold(hash)) {
        at = slotOf(*text, hash);
        if (m_slots.at(at).index >= 0)
            return false;
    } else {
        const Slot *slots = m_slots.constData();
        const uint mask = uint(m_slots.size()) - 1;
        uint i = hash & mask;
        while (slots[i].index >= 0)
            i = (i + 1) & mask;
        at = int(i);
        mark(hash);
    }
    m_slots[at] = Slot{hash, m_texts.size()};
    m_texts.append(text);
    return true;
}

bool VxTextSet::contains(const QString &text) const
{
    const uint hash = qHash(text, m_seed);
    return mayHold(hash) && m_slots.at(slotOf(text, hash)).index >= 0;
}

int VxTextSet::size() const
{
    return m_texts.size();
}

bool VxTextSet::isEmpty() const
{
    return m_texts.isEmpty();
}

void VxTextSet::grow()
{
    const QVector<Slot> old = m_slots;
    m_slots.fill(Slot{0, -1}, tableSizeFor(m_texts.size() + 1));
    m_bits.fill(0, m_slots.size() / 16);
    const uint mask = uint(m_slots.size()) - 1;
    Slot *slots = m_slots.data();
    for (const Slot &slot : old) {
        if (slot.index < 0)
            continue;
        uint i = slot.hash & mask;
        while (slots[i].index >= 0)
            i = (i + 1) & mask;
        slots[i] = slot;
        mark(slot.hash);
    }
}
