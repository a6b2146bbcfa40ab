/*
 * Implements IResultsHost with public fields: each getter returns one of them and each setter
 * writes one, so a test fills in what it needs before handing the host to the results code and
 * reads the fields back afterwards. Unit marks are kept in a set, so marking a unit twice is the
 * same as marking it once. Archiving always reports success. It records each report path, together
 * with whether that file existed at the moment of the call, in two parallel lists.
 */
#pragma once

#include "results/IResultsHost.h"

#include <QFileInfo>
#include <QSet>

// The main window and input pages as plain values, for tests of the result
// window and the reports. Archiving is recorded with whether the named file
// existed at that moment.
class PlainResultsHost : public IResultsHost
{
public:
    QString calcKind() const override { return kind; }
    QString reportMode() const override { return mode; }
    void setReportMode(const QString &m) override { mode = m; }
    void clearUnitMarks() override { marks.clear(); }
    void markUnit(int unit) override { marks.insert(unit); }
    bool isUnitMarked(int unit) const override { return marks.contains(unit); }
    CalcSettings runSettings() const override { return settings; }
    TransformatorRec meltingTransformer1() const override { return tr1; }
    TransformatorRec meltingTransformer2() const override { return tr2; }
    std::array<SchemeRec, 2> schemePair() const override { return pair; }
    QString lineVoltage() const override { return voltage; }
    QString lineText() const override { return line; }
    QString schemeText() const override { return scheme; }
    QStringList segmentNames() const override { return names; }
    double lineLength() const override { return length; }
    double icedLength() const override { return iced; }
    bool rectifierRun() const override { return rectifier; }
    bool loadSheetWanted() const override { return loadSheet; }
    double spanLength() const override { return span; }
    double sag() const override { return sagValue; }
    QVector<std::array<double, 6>> loadResults() const override { return loads; }
    bool saveTaskToArchive(const QString &reportPath) override
    {
        archived << reportPath;
        // Existence is checked at the call itself, which shows whether the report file was already
        // written when archiving was asked for.
        archivedFileExisted << QFileInfo::exists(reportPath);
        return true;
    }

    QString kind;
    QString mode;
    QSet<int> marks;
    CalcSettings settings;
    TransformatorRec tr1, tr2;
    std::array<SchemeRec, 2> pair;
    // Voltage, line and scheme texts have non-empty defaults, so a report gets them without any
    // setup. The numbers default to zero and the lists start empty.
    QString voltage = QStringLiteral("110");
    QString line = QStringLiteral("Северная");
    QString scheme = QStringLiteral("3-х фазное КЗ");
    QStringList names;
    double length = 0;
    double iced = 0;
    bool rectifier = false;
    bool loadSheet = false;
    double span = 0;
    double sagValue = 0;
    QVector<std::array<double, 6>> loads;
    QStringList archived;
    // Each entry belongs to the path at the same index in archived.
    QList<bool> archivedFileExisted;
};
