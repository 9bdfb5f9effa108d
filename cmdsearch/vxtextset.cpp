/*
 * Keeps each distinct text once, its characters appended to one buffer, and answers membership in
 * two stages. insert() and contains() hash the text and ask the bit table first; only a set bit
 * leads on to slotOf(), which brings the slot table up to date and probes it. The bits therefore
 * have to be current whenever a question is asked, while the slots may lag behind by the texts
 * from m_placed on.
 */
#include "cmdsearch/vxtextset.h"

#include <QHash>

#include <cstring>

namespace {

// At most half the slots are used, so that probes stay short.
int tableSizeFor(int count)
{
    // A power of two, since the lookups wrap with a mask: 8 texts fit 16 slots, 9 need 32.
    int size = 16;
    while (size < 2 * count && size < (1 << 29))
        size *= 2;
    return size;
}

// Room for the captions of a search in one go, as a rule.
const int expectedUnitsPerText = 24;

} // namespace

VxTextSet::VxTextSet(int expected)
    : m_seed(uint(qGlobalQHashSeed()))
{
    clear(expected);
}

void VxTextSet::clear(int expected)
{
    m_slots.fill(-1, tableSizeFor(expected));
    m_bits.fill(0, m_slots.size() / 8);
    m_placed = 0;
    m_units.clear();
    m_ends.clear();
    m_hashes.clear();
    m_units.reserve(size_t(expected) * expectedUnitsPerText);
    m_ends.reserve(size_t(expected));
    m_hashes.reserve(size_t(expected));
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

inline bool VxTextSet::holds(int index, const QString &text) const
{
    const int begin = index ? m_ends[size_t(index - 1)] : 0;
    const int length = m_ends[size_t(index)] - begin;
    return length == text.size()
        && std::memcmp(m_units.data() + begin, text.constData(), size_t(length) * sizeof(ushort)) == 0;
}

void VxTextSet::place() const
{
    int *slots = m_slots.data();
    const uint mask = uint(m_slots.size()) - 1;
    const uint *hashes = m_hashes.data();
    const int count = int(m_hashes.size());
    for (; m_placed < count; ++m_placed) {
        uint i = hashes[m_placed] & mask;
        while (slots[i] >= 0)
            i = (i + 1) & mask;
        slots[i] = m_placed;
    }
}

int VxTextSet::slotOf(const QString &text, uint hash) const
{
    place();
    const int *slots = m_slots.constData();
    const uint mask = uint(m_slots.size()) - 1;
    // Ends at the latest at an empty slot, which insert() keeps available by growing the table in
    // time. Texts are never taken out singly, so no probe run has a gap.
    for (uint i = hash & mask;; i = (i + 1) & mask) {
        const int index = slots[i];
        if (index < 0 || (m_hashes[size_t(index)] == hash && holds(index, text)))
            return int(i);
    }
}

bool VxTextSet::insert(const QString &text)
{
    // Counts the text to come, even if it proves a duplicate: with 16 slots and 8 texts in, 2 * 9
    // exceeds 16 and the table doubles first.
    if (2 * (int(m_hashes.size()) + 1) > m_slots.size())
        grow();
    const uint hash = qHash(text, m_seed);
    if (mayHold(hash) && m_slots.at(slotOf(text, hash)) >= 0)
        return false;
    mark(hash);
    const ushort *units = reinterpret_cast<const ushort *>(text.constData());
    m_units.insert(m_units.end(), units, units + text.size());
    m_ends.push_back(int(m_units.size()));
    m_hashes.push_back(hash);
    return true;
}

bool VxTextSet::contains(const QString &text) const
{
    const uint hash = qHash(text, m_seed);
    return mayHold(hash) && m_slots.at(slotOf(text, hash)) >= 0;
}

int VxTextSet::size() const
{
    return int(m_hashes.size());
}

bool VxTextSet::isEmpty() const
{
    return m_hashes.empty();
}

void VxTextSet::grow()
{
    m_slots.fill(-1, tableSizeFor(int(m_hashes.size()) + 1));
    m_bits.fill(0, m_slots.size() / 8);
    // The next place() puts all texts into the larger table from their stored hashes. The bits
    // can't wait for that, because a clear one is taken as proof of absence.
    m_placed = 0;
    for (uint hash : m_hashes)
        mark(hash);
}
