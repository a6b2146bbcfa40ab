#include "exchange/ExchangeRows.h"

#include "exchange/ExchangeDocument.h"

#include <QHash>

#include <algorithm>

namespace {

// The first element of each name below the row, in document order: the
// elements the row's values are read from. `seenBy` holds, for each name, the
// stamp of the last call that met it; each call brings a new stamp.
QVector<int> valueElements(const ExchangeDocument &document, int row, QVector<int> &seenBy, int stamp)
{
    QVector<int> elements;
    const int end = document.subtreeEnd(row);
    for (int e = row + 1; e < end; ++e) {
        int &seen = seenBy[document.nameOf(e)];
        if (seen != stamp) {
            seen = stamp;
            elements.append(e);
        }
    }
    return elements;
}

quint64 mixed(quint64 hash, quint64 value)
{
    hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

quint64 valuesHash(const ExchangeDocument &document, const QVector<int> &elements)
{
    quint64 hash = 0;
    for (const int e : elements) {
        hash = mixed(hash, quint64(document.nameOf(e)));
        hash = mixed(hash, quint64(document.text(e).size()));
        hash = mixed(hash, document.textHash(e));
    }
    return hash;
}

bool sameValues(const ExchangeDocument &document, const QVector<int> &a, const QVector<int> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (document.nameOf(a.at(i)) != document.nameOf(b.at(i)) || document.text(a.at(i)) != document.text(b.at(i)))
            return false;
    return true;
}

} // namespace

ExchangeRow::ExchangeRow(const ExchangeDocument &document, int element)
    : m_document(&document)
    , m_element(element)
{
}

QString ExchangeRow::value(const QString &column) const
{
    if (!m_document)
        return QString();
    const int name = m_document->nameId(column);
    if (name < 0)
        return QString();
    // The elements of a name stand in document order, and those below the row
    // right after it.
    const ExchangeDocument::Range named = m_document->elementsNamed(name);
    const auto first = std::upper_bound(named.begin(), named.end(), m_element);
    if (first == named.end() || *first >= m_document->subtreeEnd(m_element))
        return QString();
    const QStringView text = m_document->text(*first);
    return text.isEmpty() ? QString() : text.toString();
}

ExchangeRows::ExchangeRows(const ExchangeDocument &document)
    : m_document(document)
{
}

QVector<ExchangeRow> ExchangeRows::rows(const QString &element) const
{
    QVector<ExchangeRow> rows;
    const int name = m_document.nameId(element);
    if (name < 0)
        return rows;
    const ExchangeDocument::Range elements = m_document.elementsNamed(name);
    rows.reserve(elements.size());
    // The root (element 0) is the document, no row.
    for (const int e : elements)
        if (e > 0)
            rows.append(ExchangeRow(m_document, e));
    return rows;
}

QVector<ExchangeRow> ExchangeRows::distinctRows(const QString &element) const
{
    QVector<ExchangeRow> distinct;
    QVector<int> seenBy(m_document.nameCount(), -1);
    int stamp = 0;
    QHash<quint64, QVector<int>> distinctByHash; // positions in `distinct`
    for (const ExchangeRow &row : rows(element)) {
        const QVector<int> values = valueElements(m_document, row.m_element, seenBy, stamp++);
        QVector<int> &sameHash = distinctByHash[valuesHash(m_document, values)];
        const bool repeated = std::any_of(sameHash.begin(), sameHash.end(), [&](int k) {
            return sameValues(m_document, values,
                              valueElements(m_document, distinct.at(k).m_element, seenBy, stamp++));
        });
        if (repeated)
            continue;
        sameHash.append(distinct.size());
        distinct.append(row);
    }
    return distinct;
}
