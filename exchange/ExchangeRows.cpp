#include "exchange/ExchangeRows.h"

#include <QSet>

namespace {

// Calls visit for every element below `top`, in document order, without recursion.
template <typename Visit>
void forEachElementBelow(const QDomElement &top, Visit visit)
{
    QDomElement element = top.firstChildElement();
    while (!element.isNull()) {
        visit(element);
        QDomElement next = element.firstChildElement();
        if (next.isNull()) {
            // Climb until a following sibling turns up or the top is reached.
            QDomElement up = element;
            while (!up.isNull() && up != top) {
                next = up.nextSiblingElement();
                if (!next.isNull())
                    break;
                up = up.parentNode().toElement();
            }
            if (up.isNull() || up == top)
                next = QDomElement();
        }
        element = next;
    }
}

} // namespace

ExchangeRow::ExchangeRow(const QDomElement &element)
{
    forEachElementBelow(element, [this](const QDomElement &child) {
        const QString name = child.tagName();
        for (const auto &known : qAsConst(m_values))
            if (known.first == name)
                return;
        m_values.append(qMakePair(name, child.text()));
    });
}

QString ExchangeRow::value(const QString &column) const
{
    for (const auto &known : m_values)
        if (known.first == column)
            return known.second;
    return QString();
}

QString ExchangeRow::identity() const
{
    QString text;
    for (const auto &known : m_values) {
        // Separators that XML text cannot hold keep the parts apart.
        text += known.first;
        text += QChar(1);
        text += known.second;
        text += QChar(2);
    }
    return text;
}

ExchangeRows::ExchangeRows(const QDomElement &root)
{
    if (root.isNull())
        return;
    forEachElementBelow(root, [this](const QDomElement &element) { m_elements[element.tagName()].append(element); });
}

QVector<ExchangeRow> ExchangeRows::rows(const QString &element) const
{
    QVector<ExchangeRow> rows;
    const QVector<QDomElement> elements = m_elements.value(element);
    rows.reserve(elements.size());
    for (const QDomElement &e : elements)
        rows.append(ExchangeRow(e));
    return rows;
}

QVector<ExchangeRow> ExchangeRows::distinctRows(const QString &element) const
{
    QVector<ExchangeRow> distinct;
    QSet<QString> seen;
    for (const ExchangeRow &row : rows(element)) {
        const QString identity = row.identity();
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        distinct.append(row);
    }
    return distinct;
}
