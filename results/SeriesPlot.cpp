#include "results/SeriesPlot.h"

#include <QFontMetrics>
#include <qcustomplot.h>

void setUpSeriesPlot(QCustomPlot *plot)
{
    const QFont font(QFont().family(), 11);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
    }
    plot->legend->setFont(font);

    auto *legendRow = new QCPLayoutGrid;
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, legendRow);
    legendRow->setMargins(QMargins(5, 0, 5, 5));
    legendRow->addElement(0, 0, plot->legend);
    plot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    // The legend row takes only the height its entries need.
    plot->plotLayout()->setRowStretchFactor(0, 0.00001);
    plot->addGraph();
}

void drawSeriesPlot(QCustomPlot *plot, const QString &bottomLabel, const QString &leftLabel,
                    const SeriesCurves &curves, const QVector<PlotCurve> &graphs)
{
    plot->clearGraphs();
    plot->legend->setVisible(true);
    for (const PlotCurve &curve : graphs) {
        QCPGraph *graph = plot->addGraph();
        graph->setPen(QPen(curve.colour));
        graph->setName(curve.name);
        graph->setData(curves.series[curve.keys], curves.series[curve.values]);
    }
    plot->xAxis->setLabel(bottomLabel);
    plot->yAxis->setLabel(leftLabel);
    // The left title runs along the axis: the axes stay tall enough to show it
    // whole, and a page too low for that scrolls instead of cutting it off.
    const QFontMetrics title(plot->yAxis->labelFont());
    plot->axisRect()->setMinimumSize(0, title.horizontalAdvance(leftLabel) + title.height());
    plot->updateGeometry();
    plot->rescaleAxes();
    plot->replot(QCustomPlot::rpQueuedReplot);
}
