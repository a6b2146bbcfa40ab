#pragma once

#include "calc/CalcInputs.h"

class CConfiguration;

// The run settings as every run takes them from the configuration, in their
// order: the five CONFIG values, the flag word and the given current.
CalcSettings runSettingsFrom(const CConfiguration &config);
