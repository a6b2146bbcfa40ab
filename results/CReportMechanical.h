#pragma once

#include "results/CReportBase.h"

// The sheet "Механические параметры" that every report adds when the settings
// page asks for the iced-wire load: per segment the ice and wire data, the
// span and sag, and the six results of the load calculation.
class CReportMechanical : public CReportBase
{
public:
    explicit CReportMechanical(const IResultsHost &host) : CReportBase(host) {}

    // Adds the sheet to the report's workbook and selects "Отчет" again. A
    // segment without a load result keeps its load cells empty.
    void addSheet(CReportLayout &sheet, int count, const SegmentCalcData *segments) const;
};
