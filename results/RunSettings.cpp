/*
 * Copies the configuration into a run's settings, turning three booleans into 0/1 entries of the
 * flag word.
 */
#include "results/RunSettings.h"

#include "data/CConfiguration.h"

CalcSettings runSettingsFrom(const CConfiguration &config)
{
    CalcSettings settings;
    settings.presision = config.presision;
    settings.maxTime = config.maxTime;
    settings.nominTime = config.nominTime;
    settings.maxInTime = config.maxInTime;
    settings.maxInRepit = config.maxInRepit;
    settings.flags[CalcSettings::FullResult] = config.fullResult ? 1 : 0;
    // The time-limit option lands in the AcRunMark flag.
    settings.flags[CalcSettings::AcRunMark] = config.limitMeltingTime ? 1 : 0;
    settings.flags[CalcSettings::GivenCurrent] = config.useFixedCurrent ? 1 : 0;
    settings.currentFusion = config.fixedCurrent;
    return settings;
}
