#pragma once

#include "tests/support/NetworkGenerator.h"

#include <QByteArray>

// The database the exchange benchmarks work on, made once per run on the test
// server: the demonstration data plus 10 networks × 10 substations × 10 lines
// × 10 segments (every fifth segment of a user wire type) and one task per line
// with two transformers and a tower. Gives the keys of the generated networks,
// substations and lines in export-tree order; null when the server cannot be
// reached (the reason is printed).
using ExchangeBenchDatabase = GeneratedKeys;

// The shape of those networks: that many networks of 10 substations of 10
// lines of 10 segments, three user wire types, a task per line.
NetworkSpec exchangeBenchSpec(const QString &prefix, int networks);

const ExchangeBenchDatabase *exchangeBenchDatabase();

// Connects g_dbConnection to that database again (a benchmark that made
// databases of its own took it elsewhere); false when that fails.
bool connectExchangeBenchDatabase();

// The generated networks exported with their lines' tasks (about 12 MB), made
// once; empty when the database cannot be had.
const QByteArray &exportedWithTasks();
