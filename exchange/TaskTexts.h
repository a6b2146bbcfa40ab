#pragma once

#include <QChar>
#include <QString>

class IdMap;

// The encoded texts of a TASK row as imports rewrite them. "Item n" is the
// n-th piece of a text split at its separator, empty pieces kept; a text is
// never read past the items it has: a missing item is no reference.
namespace TaskTexts {

const QChar kSegmentSeparator = QLatin1Char('|');
const QChar kListSeparator = QLatin1Char(';');

// Item n of the text, when it has one.
bool item(const QString &text, QChar separator, int n, QString *value);

// The text with item n replaced and at most `keptItems` items left; a text
// without item n comes back unchanged.
QString withItem(const QString &text, QChar separator, int n, const QString &value, int keptItems);

// Rewrites the wire-type key in front of every segment of l_segment ("key:"
// then the values) through the map, and the key of the Xyd item at the same
// position ("key-" then the reactance, which may be negative and is kept
// whole). Keys without a pair stay; Xyd keeps no more items than l_segment.
// An item without its separator is no reference to the network import; to
// the previous version's import its whole text is the key, and when that has
// a pair the item becomes the new key alone (so does the Xyd item beside it
// when it lacks its "-").
enum class UnseparatedItems { Keep, Rename };
void rewriteWireTypes(QString &segments, QString &reactances, const IdMap &wireTypes,
                      UnseparatedItems unseparated = UnseparatedItems::Keep);

} // namespace TaskTexts
