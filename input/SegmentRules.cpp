/*
 * Keeps segment lengths, iced lengths and wires per phase within the bounds the input pages allow.
 */
#include "input/SegmentRules.h"

#include <algorithm>

double heldSegmentLength(double km)
{
    return std::clamp(km, kShortestSegment, kLongestSegment);
}

double heldIcedLength(double iced, double segmentLength)
{
    // For example, an iced 7 km on a 5 km segment becomes 5, and a negative segment length caps it
    // at 0.
    return std::clamp(iced, 0.0, std::max(0.0, segmentLength));
}

bool readWiresPerPhase(const QString &text, int &wires)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 2 " reads as 2, while "2.5" or "0" are refused and
    // wires stays unchanged.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return false;
    wires = value;
    return true;
}
