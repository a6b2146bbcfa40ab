#pragma once

#include <QVector>

// The data series of the curves page. Pairs of (x, y) series:
//  0-7   sag curves 1-4 of weather step 0: time (min), sag (m)
//  8, 9  every time step of every run: time, admissible wire temperature
//  10-17 temperature curves 1-4 of weather step 0: time, wire temperature (°C)
//  18-25 weather steps 0-3: current (% of admissible), time to reach the admissible temperature (min)
struct SeriesCurves
{
    static constexpr int kCount = 26;
    static constexpr int kAllStepsTime = 8;
    static constexpr int kAllStepsLimit = 9;
    static constexpr int kCurveCount = 4;
    static constexpr int kWeatherSeriesSteps = 4;

    static constexpr int sagTime(int curve) { return 2 * curve; }
    static constexpr int sag(int curve) { return 2 * curve + 1; }
    static constexpr int temperatureTime(int curve) { return 10 + 2 * curve; }
    static constexpr int temperature(int curve) { return 11 + 2 * curve; }
    static constexpr int currentPercent(int step) { return 18 + 2 * step; }
    static constexpr int reachTime(int step) { return 19 + 2 * step; }

    QVector<double> series[kCount];

    void clear()
    {
        for (QVector<double> &s : series)
            s.clear();
    }
};
