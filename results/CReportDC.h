#pragma once

#include "calc/DcResult.h"
#include "calc/EngineResults.h"
#include "results/CReportBase.h"

#include <QVector>

#include <optional>

// The report of a DC melting run, straight from the supply ("DC") or through
// the rectifier units ("UP"): the inputs and supply powers, the currents of
// every melting cycle, the instant values, one column pair per segment, the
// wire temperatures and melting times per cycle and the problems found; for a
// rectifier run also the sheet of the melting power over time.
class CReportDC : public CReportBase
{
public:
    // What a DC run leaves for its report. unit1 and unit2 are the rectifier
    // regimes of the run at both substations; messages the run's two entries
    // ("" and the rectifier's error text), empty after a plain DC run.
    struct Run
    {
        int count = 0;
        const SegmentCalcData *segments = nullptr;
        const MeltingParams *params = nullptr; // only the first is read; must hold it even without segments
        const CycleState *state = nullptr;
        const CycleTotals *totals = nullptr;
        const QVector<double> *p = nullptr; // W, per minute of the second pass
        const RectifierPowerList *q = nullptr;
        const RectifierPowerList *s = nullptr;
        QVector<QString> messages;
        DcResult unit1;
        DcResult unit2;
        QVector<int> stops; // the segments (from 1) the user stopped in this run
    };

    // A run laid out as one block of the automatic-choice report: the layout
    // one row lower and moved right to firstColumn, its caption in row 3.
    // The run's own segments give the lengths, the scheme is named here, the
    // instant current per wire is the initial one, only cycle 1 is tested
    // for over time, and no row is collapsed for the DC powers.
    struct Block
    {
        int firstColumn = 1;
        QString caption;
        QString schemeText; // the scheme's description
        int scheme = 0;     // its code; the set-ups hold the last scheme run
    };

    CReportDC(const IResultsHost &host, const Run &run, const std::optional<Block> &block = std::nullopt);

    bool write(const QString &path, QString &error) const;
    // Writes the run as its block into the current sheet.
    void writeBlock(CReportLayout &sheet) const;

    // The rectifier's error text ends the report; a run with a rectifier
    // regime shows its powers, any other the DC powers.
    enum class Variant { Error, Rectifier, Dc };
    static Variant variantOf(const Run &run);

    // Per segment with a fault, one list: its heading, then one line per fault
    // (stopped by the user in this run, current above the admissible one, not
    // freed within maxTime).
    QVector<QStringList> problemsBySegment() const;

    // The supply rows from row 7 + shift on: the voltages' labels and the
    // reactances, and for an earthed scheme the gap resistances.
    void writeSupply(CReportLayout &sheet, int shift, bool earthed) const;
    // The powers of the rectifier or of the DC supply below them, the
    // voltages at the units, the second one when secondEnd; nothing for the error variant.
    void writePowers(CReportLayout &sheet, int shift, bool secondEnd) const;

    // One cycle block from row r: the caption with number, the wire
    // temperatures per phase and the melting times of cycle (from 0), the
    // segments' cells in cellFormat.
    void writeCycleBlock(CReportLayout &sheet, int r, int number, int cycle, const CXlsxFormat &cellFormat) const;
    // The instant block from row r: the initial currents, per wire either
    // the initial rectified ones or the largest cycle current over the wires;
    // an earth row without current collapses to earthRowHeight.
    enum class PerWire { Initial, LargestCycle };
    void writeInstantValues(CReportLayout &sheet, int r, PerWire perWire, double earthRowHeight) const;

    // Column A of the segment block, one label per row.
    static QStringList segmentLabels(double nominTime);

    // On paper a layout wider than its page breaks only between the segments'
    // column pairs, after the labels and supply values (columns A to I).
    static void keepSegmentColumns(CReportLayout &sheet, int count);

    // Merges the column pair of segment k on row and writes value into it.
    static void pairNumber(CReportLayout &sheet, int row, int k, double value, const CXlsxFormat &mergeFormat,
                           const CXlsxFormat &valueFormat);
    static void pairText(CReportLayout &sheet, int row, int k, const QString &text, const CXlsxFormat &format);

private:

    void fill(CReportLayout &sheet) const;
    // Widths and rows 1 to 3; the rest (writeBody) lies one row lower in a block.
    void writeHeadRows(CReportLayout &sheet) const;
    void writeBody(CReportLayout &sheet) const;
    void writeSecondEndVoltage(CReportLayout &sheet, int row) const;
    // Sums of the segments' lengths and iced lengths, km.
    double lineLength() const;
    double icedLength() const;
    // Segment k (from 1) took longer than the maximum time to melt.
    bool overTime(int k) const;
    void writeInputs(CReportLayout &sheet) const;
    void writeRectifierPowers(CReportLayout &sheet, int shift, bool secondEnd) const;
    void writeDcPowers(CReportLayout &sheet, int shift, bool secondEnd) const;
    void writeSteadyValues(CReportLayout &sheet) const;
    void writeSegments(CReportLayout &sheet, int b) const;
    void writeCycles(CReportLayout &sheet, int b) const;
    void writeProblems(CReportLayout &sheet) const;
    void writePowerTable(CReportLayout &sheet) const;

    const Run m_run;
    const std::optional<Block> m_block;
    const int m_count;
    const int m_cycles;
    const int m_scheme;
    const Variant m_variant;
    const double m_nominTime;
};
