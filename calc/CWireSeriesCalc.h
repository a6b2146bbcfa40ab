#pragma once

#include "calc/CalcInputs.h"
#include "calc/SeriesCurves.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Heating and sag of a bare wire in its span over time, for currents above
// its admissible current under several weather steps. One object serves one
// run: the run advances its weather and wire state.
class CWireSeriesCalc
{
public:
    // Keys "dPr", "sAl", "sSt", "mAl", "mSt", "Lpr", "Tv", "v", "AngV", "dI",
    // "dP1", "dP2", "tmax", "Mt", "r20", "b", "sigmn"; an absent key counts as 0.
    CWireSeriesCalc(const QMap<QString, double> &parameters, const CalcSettings &settings);

    // mode 1 steps the air temperature, any other mode the wind speed. The
    // three outputs are emptied first; table rows have five cells.
    void buildSeriesTable(int count, QStringList &legend, SeriesCurves &curves, int mode,
                          QList<QStringList> &table);

    // Sag at the present state (m); sets the specific load.
    double computeSag();
    // Stress satisfying the state equation at the present state, or 0.
    double solveTension();
    // Residual of the state equation for the stress x (kg/mm²).
    double stateEquation(double x) const;

    double spanCoefficient() const { return m_spanCoefficient; }
    double dragCoefficient() const { return m_dragCoefficient; }
    double elasticModulus() const { return m_elasticModulus; }
    double expansionCoefficient() const { return m_expansionCoefficient; }
    // Wind coefficient at the present wind speed.
    double windCoefficient() const;

private:
    using Table = QVector<QPair<double, double>>;
    static double lookUp(const Table &table, double x);

    // Steps one current through the observation time; returns the time the
    // admissible temperature was reached, 0 when never.
    double runCurrent(double current, double limit, int curve, SeriesCurves &curves);
    // Which curve of weather step 0 current j (1-based) draws, or -1.
    int curveOf(int j) const;

    const int m_referenceTemperature = 20;
    const Table m_windTable{{20, 1.0}, {25, 0.85}, {30, 0.75}, {35, 0.7}};
    const Table m_spanTable{{50, 1.2}, {100, 1.1}, {120, 1.05}, {200, 1.0}};
    double m_weight = 0.0; // kg/m
    double m_diameter = 0.0; // cm
    double m_sAl = 0.0;      // mm²
    double m_mAl = 0.0;      // kg/km
    double m_mSt = 0.0;
    double m_sSt = 0.0;
    double m_dragCoefficient = 0.0;
    double m_span = 0.0; // m
    double m_airTemperature = 0.0;
    double m_windSpeed = 0.0;
    double m_windAngle = 0.0;
    double m_currentStep = 0.0;
    double m_airTemperatureStep = 0.0;
    double m_windSpeedStep = 0.0;
    double m_observationTime = 0.0; // min
    int m_currentCount = 0;
    double m_spanCoefficient = 0.0;
    double m_r20 = 0.0;
    double m_beta = 0.0;
    double m_elasticModulus = 0.0; // kg/mm²
    double m_expansionCoefficient = 0.0;
    const double m_steelModulus = 20000;
    const double m_aluminiumModulus = 6300;
    const double m_steelExpansion = 1.2e-5;
    const double m_aluminiumExpansion = 2.3e-5;
    double m_initialStress = 0.0; // kg/mm²
    double m_wireTemperature = 0.0;
    double m_specificLoad = 0.0; // kg/(m·mm²)
    CalcSettings m_settings;
};
