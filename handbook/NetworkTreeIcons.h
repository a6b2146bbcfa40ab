#pragma once

#include <QString>

// The pictures of the network tree's entries (resource paths).
QString networkIconPath();    // electric networks and substations
QString segmentIconPath();    // line segments
// A line's picture by the whole kilovolts of its voltage class (0.4 kV counts
// as below 2, 20 kV is drawn as 35, 700 kV as 800); other classes get the
// general pole.
QString lineIconPath(double voltageKv);
