/*
 * Looks up a parameter's admissible range by code, tests a value against it, and builds the
 * warning text and field colour a form shows for a value outside it.
 */
#include "data/RangeCheck.h"

#include "data/UserNumber.h"

#include <QLineEdit>

const RangeRec *findRange(const QList<RangeRec> &ranges, const QString &code)
{
    // A linear scan in which the earliest record with a duplicate code wins; the pointer refers
    // into ranges, so it stays valid only while that list is unchanged.
    for (const RangeRec &each : ranges)
        if (each.sname == code)
            return &each;
    return nullptr;
}

bool isOutsideRange(const RangeRec &range, double value)
{
    // With min 0 and max 10, both 0 and 10 pass and 10.5 fails; a NaN compares false both ways and
    // so counts as inside.
    return value < range.minZnach || value > range.maxZnach;
}

QString outOfRangeText(const RangeRec &range)
{
    return QStringLiteral("Число не входит в диапазон допустимых значений: от ") + generalNumberText(range.minZnach)
           + QStringLiteral(" до ") + generalNumberText(range.maxZnach);
}

void colourRangeValue(QLineEdit *field, bool outside)
{
    QPalette palette = field->palette();
    const QColor colour = outside ? QColor(255, 0, 0) : QColor(0, 0, 0);
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    field->setPalette(palette);
}
