#include "results/CReportCombo.h"

#include "results/CReportAC.h"
#include "results/IResultsHost.h"

namespace {
// The schemes that return through the earth show both gap resistances.
bool showsGapResistances(const QString &key)
{
    static const QStringList keys = {QStringLiteral("cF_ZY"),  QStringLiteral("cF_ZD"), QStringLiteral("c3F_ZY"),
                                     QStringLiteral("c3F_ZD"), QStringLiteral("cZmY"),  QStringLiteral("cZmD")};
    return keys.contains(key);
}

// The first column of scheme k's block.
int blockColumn(int k)
{
    return 1 + 9 * k;
}
} // namespace

CReportCombo::CReportCombo(const IResultsHost &host, const Runs &runs)
    : CReportBase(host)
    , m_runs(runs)
    , m_count(qBound(0, runs.count, int(AcResults::kSlots)))
{
}

bool CReportCombo::write(const QString &path, QString &error) const
{
    // The load sheet shows the segments as the second scheme ran them.
    return writeWorkbook(
        path, m_count, m_runs.segments[1].constData(),
        [this](CReportLayout &sheet) {
            writeBlock(sheet, 0);
            writeBlock(sheet, 1);
            // Side by side the two schemes print too small on one page.
            sheet.printColumnBlocks({blockColumn(1)});
        },
        error);
}

void CReportCombo::writeBlock(CReportLayout &sheet, int k) const
{
    const int c1 = blockColumn(k);
    const int c7 = c1 + 6;
    const MeltingParams &mp = m_runs.params[0];
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда"), c1, c7, c7);

    sheet.merge(4, c1, 4, c1 + 2);
    sheet.merge(4, c1 + 3, 4, c7);
    sheet.text(4, c1, QStringLiteral("Схема плавки: "), fmt6);
    sheet.text(4, c1 + 3, m_host.schemeText());
    sheet.text(5, c1 + 3, m_host.schemePair()[k].description);
    const struct
    {
        int row;
        QString label;
        double value;
    } supply[] = {
        {6, QStringLiteral("Напряжение на шинах плавки гололеда, кВ: "), mp.uLin1},
        {7, QStringLiteral("X сис1,Ом: "), mp.xSys1},
        {8, QStringLiteral("R сис1,Ом: "), mp.rSys1},
    };
    for (const auto &row : supply) {
        sheet.merge(row.row, c1, row.row, c1 + 2);
        sheet.text(row.row, c1, row.label, fmt6);
        sheet.number(row.row, c1 + 3, row.value);
    }
    sheet.merge(9, c1, 9, c1 + 2);
    if (showsGapResistances(m_runs.schemeNames[2 * k])) {
        sheet.text(9, c1, QStringLiteral("R заз1,Ом: "), fmt6);
        sheet.number(9, c1 + 3, mp.rZaz1);
        sheet.text(9, c1 + 5, QStringLiteral("R заз2,Ом: "), fmt6);
        sheet.number(9, c7, mp.rZaz2);
    }

    // Each scheme's block reads the stops of its own run.
    const QVector<int> stops = m_runs.stops.value(k);
    CReportAC(m_host, m_count, m_runs.segments[k].constData(), m_runs.params, m_runs.results[k])
        .writeResults(sheet, 11, c1, [&stops](int i) { return stops.contains(i + 1); }, true);
}
