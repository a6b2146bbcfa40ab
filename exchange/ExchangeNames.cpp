/*
 * Keeps each distinct name once in one shared text and numbers the names in first-met order.
 * intern and find both look the name up through slotOf, which probes an open-addressing table of
 * numbers slot by slot from the hash. grow rebuilds that table from the stored hashes, so no name
 * is hashed again.
 */
#include "exchange/ExchangeNames.h"

int ExchangeNames::intern(QStringView name)
{
    const quint64 hash = m_hash.of(name);
    // The first name finds no table, so grow builds one.
    const int slot = m_slots.isEmpty() ? -1 : slotOf(name, hash);
    if (slot >= 0 && m_slots.at(slot) >= 0)
        return m_slots.at(slot);
    const int id = count();
    m_starts.append(m_text.size());
    m_text.append(name.data(), int(name.size()));
    m_ends.append(m_text.size());
    m_hashes.append(hash);
    // At most half full, so that a look-up soon meets an empty slot.
    if (2 * count() > m_slots.size())
        grow();
    else
        m_slots[slot] = id;
    return id;
}

int ExchangeNames::find(QStringView name) const
{
    return m_slots.isEmpty() ? -1 : m_slots.at(slotOf(name, m_hash.of(name)));
}

QStringView ExchangeNames::name(int id) const
{
    return QStringView(m_text.constData() + m_starts.at(id), m_ends.at(id) - m_starts.at(id));
}

int ExchangeNames::slotOf(QStringView name, quint64 hash) const
{
    const int mask = m_slots.size() - 1;
    // This ends, since at least half the slots are empty.
    for (int slot = int(hash) & mask;; slot = (slot + 1) & mask) {
        const int id = m_slots.at(slot);
        if (id < 0 || (m_hashes.at(id) == hash && this->name(id) == name))
            return slot;
    }
}

void ExchangeNames::grow()
{
    int size = 16;
    while (size < 4 * count())
        size *= 2;
    m_slots.fill(-1, size);
    const int mask = m_slots.size() - 1;
    for (int id = 0; id < count(); ++id) {
        int slot = int(m_hashes.at(id)) & mask;
        while (m_slots.at(slot) >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = id;
    }
}
