#pragma once

#include <QString>

// What a line segment may hold wherever the input pages load or store one.

// A segment is 5 to 20 km long: a longer one counts as 20, a shorter one as 5.
constexpr double kShortestSegment = 5.0; // km
constexpr double kLongestSegment = 20.0; // km
double heldSegmentLength(double km);
// The iced stretch lies within the segment: 0 to its length.
double heldIcedLength(double iced, double segmentLength);
// Wires per phase are a whole number from 1; false for any other text.
bool readWiresPerPhase(const QString &text, int &wires);
