#pragma once

#include "data/ReferenceRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class CSourceData;
struct SeriesCurves;
namespace Ui {
class CseriesTabPage;
}

// Page 4 of the main window: heats a chosen wire over time for a series of
// currents under steps of the wind speed and of the air temperature, draws
// the heating and sag curves, shows both data sets and exports them.
class CseriesTabPage : public QWidget
{
    Q_OBJECT
public:
    explicit CseriesTabPage(QWidget *parent = nullptr);
    ~CseriesTabPage() override;

    // The window that shows a data set; the main window hands it over once both exist.
    void setDataSetWindow(CSourceData *window) { m_dataSetWindow = window; }

    // A new melting task leaves the curves, their inputs and data sets as they are.
    void clear() {}
    // Reloads the wire-type cache into the combo box, whose index is then the cache index.
    void fillWireTypes();
    // Runs the wind-speed and the air-temperature series and draws them;
    // nothing happens while no wire type is chosen.
    void calculate();
    // The engine's inputs for the chosen wire type and the typed values; the
    // beta table is reloaded for "b", which is absent without a matching row.
    QMap<QString, double> engineParameters() const;

    const QList<QStringList> &windData() const { return m_windData; }
    const QList<QStringList> &temperatureData() const { return m_temperatureData; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_button4_clicked();
    void on_button5_clicked();
    void on_button6_clicked();
    void on_button7_clicked();

private:
    void drawWindRun(const QStringList &names, const SeriesCurves &curves);
    void drawTemperatureRun(const SeriesCurves &curves);
    // "v=…" or "Tв=…" legends of the four weather steps: the field's own text first.
    QStringList weatherLegends(const QString &prefix, const QString &firstText, const QString &stepText,
                               const QString &suffix) const;
    void exportWorkbook();
    void showDataSet(const QList<QStringList> *dataSet);

    Ui::CseriesTabPage *ui;
    QList<QStringList> m_windData;        // the run with the wind speed stepped
    QList<QStringList> m_temperatureData; // the run with the air temperature stepped
    QList<TypeWireRec> m_wireTypes;       // the wire types of the combo box, in its order
    CSourceData *m_dataSetWindow = nullptr;
};
