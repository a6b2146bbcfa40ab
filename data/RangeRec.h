#pragma once

#include <QString>

// One row of RANGES: the admissible range and default of one input parameter.
struct RangeRec
{
    int id = 0;
    double defaultZnach = 0.0;
    double maxZnach = 0.0;
    double minZnach = 0.0;
    QString sname;    // parameter code, such as "Ang" or "gamma"
    QString parametr; // caption
};
