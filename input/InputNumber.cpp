/*
 * Converts between field text and numbers for the input pages, and folds every failed or
 * non-finite parse to 0.
 */
#include "input/InputNumber.h"

#include "data/UserNumber.h"

#include <cmath>

double inputNumber(const QString &text)
{
    bool ok = false;
    const double value = parseUserNumber(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}
