#pragma once

#include "data/RangeRec.h"

#include <QList>
#include <QString>

class QLineEdit;

// The admissible-range check of typed values: the first RANGES record of a
// code, the warning for a value outside it, and the field colour.

// The first record whose code equals code, or null when there is none.
const RangeRec *findRange(const QList<RangeRec> &ranges, const QString &code);
// Both bounds count as inside.
bool isOutsideRange(const RangeRec &range, double value);
// "Число не входит в диапазон допустимых значений: от <min> до <max>".
QString outOfRangeText(const RangeRec &range);
// Red for a value outside its range, black otherwise. Through the palette, so
// that a disabled field keeps looking disabled.
void colourRangeValue(QLineEdit *field, bool outside);
