#pragma once

#include "tests/support/NetworkGenerator.h"

// The database the exchange benchmarks work on, made once per run on the test
// server: the demonstration data plus 10 networks × 10 substations × 10 lines
// × 10 segments (every fifth segment of a user wire type) and one task per line
// with two transformers and a tower. Gives the keys of the generated networks,
// substations and lines in export-tree order; null when the server cannot be
// reached (the reason is printed).
using ExchangeBenchDatabase = GeneratedKeys;

const ExchangeBenchDatabase *exchangeBenchDatabase();

// Connects g_dbConnection to that database again (a benchmark that made
// databases of its own took it elsewhere); false when that fails.
bool connectExchangeBenchDatabase();
