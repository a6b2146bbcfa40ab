#pragma once

#include "exchange/TextHash.h"

#include <QString>
#include <QStringView>
#include <QVector>

// The element names of one exchange document, each kept once and numbered
// from 0 in the order they were first met. A file may hold a new name for
// every element, so a name costs no allocation of its own: all of them share
// one text, found again through an open-addressing table of their numbers,
// hashed so that no file can make its names collide.
class ExchangeNames
{
public:
    // The name's number, new when the name is new.
    int intern(QStringView name);
    // The name's number, -1 when it was never met.
    int find(QStringView name) const;
    int count() const { return m_starts.size(); }

private:
    QStringView name(int id) const;
    // The slot that holds the name's number, or the empty slot where it would go.
    int slotOf(QStringView name, quint64 hash) const;
    void grow();

    QString m_text;          // every name, one after the other
    QVector<int> m_starts;   // where each name starts in m_text
    QVector<int> m_ends;
    TextHash m_hash;
    QVector<quint64> m_hashes; // of each name
    QVector<int> m_slots;    // numbers of names, -1 where empty; a power of two long
};
