#pragma once

#include "calc/CalcInputs.h"
#include "calc/DcResult.h"
#include "calc/EngineResults.h"

#include <QString>
#include <QVector>

// What a calculation leaves for its report beyond the result window's own
// copies. The Calculate commands empty the lists, the runs append copies, the
// report writers read them. A cycle run appends two DcResult records to each
// end's list and two messages, so entry 2k + 1 belongs to run k.
struct CalcResults
{
    // Per scheme of an automatic or combined calculation: its segments as run.
    QVector<QVector<SegmentCalcData>> segmentRows;
    QVector<QString> schemeNames;         // per scheme: its name, then its description
    QVector<CycleState> runStates;        // per cycle run, as its first pass left it
    QVector<CycleTotals> runTotals;       // parallel to runStates
    // Parallel to runStates: the segments (from 1) the user stopped in that run.
    QVector<QVector<int>> runStops;
    QVector<AcResults> comboAcResults;    // per AC scheme of a combined calculation
    // Parallel to comboAcResults: the units the user stopped in that scheme's run, counted from 1.
    QVector<QVector<int>> comboAcStops;
    QVector<DcResult> dcResults1;         // rectifier units at substation 1, two per DC run
    QVector<DcResult> dcResults2;         // the same at substation 2
    QVector<QString> messages;            // two per cycle run: "", then the rectifier's error text
};

extern CalcResults g_calcResults;
