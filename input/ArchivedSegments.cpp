#include "input/ArchivedSegments.h"

#include "input/InputNumber.h"

#include <QStringList>

namespace {
// An item that is missing or empty gives nothing.
std::optional<double> itemValue(const QStringList &items, int index)
{
    if (index >= items.size() || items.at(index).isEmpty())
        return std::nullopt;
    return inputNumber(items.at(index));
}
}

QList<ArchivedSegmentValues> parseArchivedSegments(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    QList<ArchivedSegmentValues> segments;
    for (int i = 0; i < parts.size() - 1; ++i) {
        const QStringList items = parts.at(i).split(QLatin1Char(';'));
        // The head "id:Vv"; the id names the wire type and is not compared.
        const QStringList head = items.at(0).split(QLatin1Char(':'));
        ArchivedSegmentValues values;
        values.Vv = itemValue(head, 1);
        values.Ang = itemValue(items, 1);
        values.Lgu = itemValue(items, 2);
        values.bg = itemValue(items, 3);
        values.gamma = itemValue(items, 4);
        values.T = itemValue(items, 5);
        segments.append(values);
    }
    return segments;
}
