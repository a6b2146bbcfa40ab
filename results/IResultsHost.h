#pragma once

#include "calc/CalcInputs.h"
#include "data/ReferenceRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// What the result window and the report writers need of the main window and
// the input pages. The main window implements it; results/ includes nothing
// of the windows themselves.
class IResultsHost
{
public:
    virtual ~IResultsHost() = default;

    // --- The calculation ---
    // "AC", "DC", "UP", "TR", "AUTO", "COMBO" or "cCombo_DC"; empty before any calculation.
    virtual QString calcKind() const = 0;
    // "open" or "save": which report command is writing.
    virtual QString reportMode() const = 0;
    virtual void setReportMode(const QString &mode) = 0;
    // Interruption marks of the units of a run, unit counted from 1; a unit
    // beyond the 400 marks is never marked.
    virtual void clearUnitMarks() = 0;
    virtual void markUnit(int unit) = 0;
    virtual bool isUnitMarked(int unit) const = 0;
    // The CONFIG values as a run takes them, read afresh.
    virtual CalcSettings runSettings() const = 0;
    // Melting transformers feeding the rectifier units at substation 1 and 2 (id below 1: none).
    virtual TransformatorRec meltingTransformer1() const = 0;
    virtual TransformatorRec meltingTransformer2() const = 0;
    // The two schemes of combined melting (id -1: none).
    virtual std::array<SchemeRec, 2> schemePair() const = 0;

    // --- Texts of the report heads ---
    virtual QString lineVoltage() const = 0; // VOLTAGE name of the line's class, as "110"
    virtual QString lineText() const = 0;    // the task panel's line
    virtual QString schemeText() const = 0;  // the scheme page's scheme
    // Names of the task panel's segments, in segment order.
    virtual QStringList segmentNames() const = 0;
    // Sums over the task panel's segments: their lengths and their iced lengths, km.
    virtual double lineLength() const = 0;
    virtual double icedLength() const = 0;
    // The last DC run went through the rectifier unit.
    virtual bool rectifierRun() const = 0;

    // --- The iced-wire load ---
    // The settings page asks for the mechanical-load sheet.
    virtual bool loadSheetWanted() const = 0;
    virtual double spanLength() const = 0; // m
    virtual double sag() const = 0;        // m
    // One record of the six load values per segment, in segment order.
    virtual QVector<std::array<double, 6>> loadResults() const = 0;

    // --- The archive ---
    // Stores the task as one TASK row naming the report ("notsave" for none);
    // true when the row is stored.
    virtual bool saveTaskToArchive(const QString &reportPath) = 0;
};
