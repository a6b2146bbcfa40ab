/*
 * Keeps every pair in recorded order but indexes only the first one for each file key, so a later
 * duplicate stays in pairs() yet never answers find.
 */
#include "exchange/IdMap.h"

void IdMap::clear()
{
    m_pairs.clear();
    m_first.clear();
}

void IdMap::record(const QString &fileKey, const QString &databaseKey)
{
    if (!m_first.contains(fileKey))
        m_first.insert(fileKey, m_pairs.size());
    m_pairs.append(qMakePair(fileKey, databaseKey));
}

bool IdMap::find(const QString &fileKey, QString *databaseKey) const
{
    const auto it = m_first.constFind(fileKey);
    if (it == m_first.constEnd())
        return false;
    if (databaseKey)
        *databaseKey = m_pairs.at(*it).second;
    return true;
}
