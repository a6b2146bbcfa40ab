#pragma once

#include "data/ReferenceRecords.h"

#include <QList>

// The LINESEGMENT rows of a line, read by column position, in key order, so
// that the input pages list a line's segments alike and keep each in its place
// when a segment changes. A line of another network than the user's has none.
QList<LineSegmentRec> lineSegmentsOf(int lineId);
