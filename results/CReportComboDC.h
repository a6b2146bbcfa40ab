#pragma once

#include "results/CReportDC.h"

#include <QVector>

// The report of combined DC melting: the DC layout one row lower, one block
// per shown cycle naming the scheme of the pair it belongs to, the segments
// as run and no power table.
class CReportComboDC : public CReportBase
{
public:
    // run.segments are the segments as run, run.state and run.totals the
    // records of the run (as the first pass left them for a rectifier run).
    CReportComboDC(const IResultsHost &host, const CReportDC::Run &run);

    bool write(const QString &path, QString &error) const;

private:
    void fill(CReportLayout &sheet) const;
    void writeInputs(CReportLayout &sheet) const;
    void writeSteadyValues(CReportLayout &sheet) const;
    void writeSegments(CReportLayout &sheet, int d) const;
    void writeCycles(CReportLayout &sheet, int d) const;
    // Merges the column pair of segment k on row and writes value into it in the same format.
    void pairNumber(CReportLayout &sheet, int row, int k, double value, const CXlsxFormat &format) const;

    const CReportDC::Run m_run;
    const int m_count;
    const int m_cycles;
    // The cycles the blocks show, counted from 1: the first, and the second or the last.
    const QVector<int> m_shown;
    const int m_scheme;
    const CReportDC::Variant m_variant;
    const bool m_pairTwoEnded;
    const bool m_pairEarthed;
    const double m_nominTime;
};
