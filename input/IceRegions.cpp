#include "input/IceRegions.h"

const QList<IceRegion> g_iceRegions = {
    {QStringLiteral("I"), 10.0},  {QStringLiteral("II"), 15.0}, {QStringLiteral("III"), 20.0},
    {QStringLiteral("IV"), 25.0}, {QStringLiteral("V"), 30.0},  {QStringLiteral("VI"), 35.0},
    {QStringLiteral("VII"), 40.0}};
