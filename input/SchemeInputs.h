#pragma once

#include <QString>

// The inputs of the settings page that a melting scheme needs, and whether
// its segment table (with the specific reactances) is shown.
struct SchemeInputs
{
    bool xSys1 = false;
    bool rSys1 = false;
    bool uLin1 = false;
    bool xReak1 = false;
    bool rZaz1 = false;
    bool xSys2 = false;
    bool rSys2 = false;
    bool uLin2 = false;
    bool xReak2 = false;
    bool rZaz2 = false;
    bool rUd = false;
    bool segmentTable = false;
};

// False for a key of no scheme (an empty key, say); inputs is then unchanged.
bool schemeInputs(const QString &key, SchemeInputs &inputs);
