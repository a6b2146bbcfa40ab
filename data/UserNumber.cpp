#include "data/UserNumber.h"

double parseUserNumber(const QString &text, bool *ok)
{
    QString normalized = text;
    return normalized.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
}
