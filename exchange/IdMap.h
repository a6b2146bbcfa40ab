#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

// Which key of this database each key of an imported file became, for one
// table during one import run: ordered pairs of texts. A value is looked up by
// exact text comparison with the file keys, and the first pair that matches
// answers; a value without a pair has no key here.
class IdMap
{
public:
    void clear();
    void record(const QString &fileKey, const QString &databaseKey);
    // The database key of the first pair whose file key equals the value.
    bool find(const QString &fileKey, QString *databaseKey) const;
    bool contains(const QString &fileKey) const { return m_first.contains(fileKey); }
    const QVector<QPair<QString, QString>> &pairs() const { return m_pairs; }

private:
    QVector<QPair<QString, QString>> m_pairs;
    QHash<QString, int> m_first; // file key -> index of its first pair
};
