/*
 * Reads and rewrites the items of a task's encoded texts: item picks one piece, withItem swaps one
 * and trims the rest, and rewriteWireTypes walks l_segment and Xyd side by side so that each
 * segment's wire-type key and the Xyd item at its position change together.
 */
#include "exchange/TaskTexts.h"

#include "exchange/IdMap.h"

#include <QStringList>

namespace TaskTexts {

bool item(const QString &text, QChar separator, int n, QString *value)
{
    const QStringList items = text.split(separator);
    if (n < 0 || n >= items.size())
        return false;
    *value = items.at(n);
    return true;
}

QString withItem(const QString &text, QChar separator, int n, const QString &value, int keptItems)
{
    QStringList items = text.split(separator);
    if (n < 0 || n >= items.size())
        return text;
    items[n] = value;
    // mid keeps at most keptItems items: "a|b|c" with n 1, value "x" and keptItems 2 gives "a|x".
    return items.mid(0, keptItems).join(separator);
}

void rewriteWireTypes(QString &segments, QString &reactances, const IdMap &wireTypes, UnseparatedItems unseparated)
{
    const bool rename = unseparated == UnseparatedItems::Rename;
    QStringList segmentItems = segments.split(kSegmentSeparator);
    // Xyd is cut to the segment count here, so its extra items are dropped even when no key
    // changes.
    QStringList reactanceItems = reactances.split(kListSeparator).mid(0, segmentItems.size());
    for (int k = 0; k < segmentItems.size(); ++k) {
        QString &segment = segmentItems[k];
        const int colon = segment.indexOf(QLatin1Char(':'));
        QString key;
        if ((colon < 0 && !rename) || !wireTypes.find(colon < 0 ? segment : segment.left(colon), &key))
            continue;
        segment = colon < 0 ? key : key + segment.mid(colon);
        if (k >= reactanceItems.size())
            continue;
        QString &reactance = reactanceItems[k];
        // Only the text before the first dash is replaced, so a negative reactance survives: with
        // 5 mapped to 9, "5--0.3" becomes "9--0.3".
        const int dash = reactance.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            reactance = key + reactance.mid(dash);
        else if (rename && !reactance.isEmpty()) // an empty Xyd has no item to rename
            reactance = key;
    }
    segments = segmentItems.join(kSegmentSeparator);
    reactances = reactanceItems.join(kListSeparator);
}

} // namespace TaskTexts
