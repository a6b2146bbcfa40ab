#pragma once

#include "calc/SeriesCurves.h"

#include <QColor>
#include <QString>
#include <QVector>

class QCustomPlot;

// One graph of a curves-page plot: the pair of series it draws, its pen
// colour and its legend text.
struct PlotCurve
{
    int keys;
    int values;
    QColor colour;
    QString name;
};

// Tick, axis and legend fonts of 11 points; the legend in a row of its own
// above the axes with its entries side by side; one empty graph.
void setUpSeriesPlot(QCustomPlot *plot);

// Replaces the plot's graphs by the given curves, labels the axes, rescales
// them to the data and queues one repaint for the next pass of the event loop.
void drawSeriesPlot(QCustomPlot *plot, const QString &bottomLabel, const QString &leftLabel,
                    const SeriesCurves &curves, const QVector<PlotCurve> &graphs);
