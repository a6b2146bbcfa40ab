/*
 * Lets the result window and the report writers query and update the task through IResultsHost
 * without seeing MainWindow itself. Each override forwards to the window's fields or pages, so
 * every answer follows the window's current state.
 */
#pragma once

#include "results/IResultsHost.h"

class MainWindow;

// The main window as the result window and the report writers see it.
class MainWindowResultsHost : public IResultsHost
{
public:
    explicit MainWindowResultsHost(MainWindow &window) : m_window(window) {}

    QString calcKind() const override;
    QString reportMode() const override;
    void setReportMode(const QString &mode) override;
    void clearUnitMarks() override;
    void markUnit(int unit) override;
    bool isUnitMarked(int unit) const override;
    CalcSettings runSettings() const override;
    TransformatorRec meltingTransformer1() const override;
    TransformatorRec meltingTransformer2() const override;
    std::array<SchemeRec, 2> schemePair() const override;

    QString lineVoltage() const override;
    QString lineText() const override;
    QString schemeText() const override;
    QStringList segmentNames() const override;
    double lineLength() const override;
    double icedLength() const override;
    bool rectifierRun() const override;

    bool loadSheetWanted() const override;
    double spanLength() const override;
    double sag() const override;
    QVector<std::array<double, 6>> loadResults() const override;

    bool saveTaskToArchive(const QString &reportPath) override;

private:
    // Held by reference: the window owns this host as a member built with itself, so the host
    // never outlives it.
    MainWindow &m_window;
};
