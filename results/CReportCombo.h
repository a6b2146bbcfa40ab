#pragma once

#include "calc/EngineResults.h"
#include "results/CReportBase.h"

#include <QVector>

// The report of combined AC melting: the two schemes of the pair side by
// side, each in the seven columns of the AC report (from A and from J) with
// its own supply rows, segment blocks and problems.
class CReportCombo : public CReportBase
{
public:
    // What the two runs of a combined AC calculation leave, entry k for the
    // k-th scheme of the pair; each list must hold both entries (names: key
    // and description of each). Only the first melting set-up is read.
    struct Runs
    {
        int count = 0;
        QVector<QVector<SegmentCalcData>> segments;
        const MeltingParams *params = nullptr;
        QVector<AcResults> results;
        QVector<QString> schemeNames;
        QVector<QVector<int>> stops; // units stopped by the user, counted from 1
    };

    CReportCombo(const IResultsHost &host, const Runs &runs);

    bool write(const QString &path, QString &error) const;

private:
    void writeBlock(CReportLayout &sheet, int k) const;

    const Runs m_runs;
    const int m_count;
};
