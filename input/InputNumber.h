#pragma once

#include <QString>

// A number typed on the input pages or stored with a task: "," or "." as the
// decimal mark; an empty text, one that is no number, or an infinite or NaN
// value reads as 0.
double inputNumber(const QString &text);

// A number as the input pages write it into a field: general format, six significant digits.
QString numberText(double value);
