/*
 * Maps tree entries to resource icon paths, choosing a line's pole picture from its voltage cut to
 * whole kilovolts.
 */
#include "handbook/NetworkTreeIcons.h"

QString networkIconPath()
{
    return QStringLiteral(":/powersubstation.png");
}

QString segmentIconPath()
{
    return QStringLiteral(":/linedown.png");
}

QString lineIconPath(double voltageKv)
{
    if (voltageKv < 2)
        return QStringLiteral(":/powerlinepole1.png");
    if (!(voltageKv < 1151)) // beyond every drawn class, or no number at all
        return QStringLiteral(":/powerlinepole.png");
    // Truncation means that 10.5 kV becomes 10 and gets the 10 kV pole.
    const int kv = static_cast<int>(voltageKv); // toward zero
    switch (kv) {
    case 6:
    case 10:
    case 35:
    case 110:
    case 150:
    case 220:
    case 330:
    case 400:
    case 500:
    case 800:
    case 1150:
        // The class number fills the path: 110 gives :/powerlinepole110.png.
        return QStringLiteral(":/powerlinepole%1.png").arg(kv);
    case 20:
        return QStringLiteral(":/powerlinepole35.png");
    case 700:
        return QStringLiteral(":/powerlinepole800.png");
    default:
        return QStringLiteral(":/powerlinepole.png");
    }
}
