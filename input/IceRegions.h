#pragma once

#include <QList>
#include <QString>

// One ice region of the normative classification of overhead lines.
struct IceRegion
{
    QString name;     // the region as a Roman numeral
    double thickness; // normative ice-wall thickness, mm
};

// Regions I to VII, 10 to 40 mm.
extern const QList<IceRegion> g_iceRegions;
