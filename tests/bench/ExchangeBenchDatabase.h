#pragma once

#include <QStringList>

// The database the exchange benchmarks work on, made once per run on the test
// server: the demonstration data plus 10 networks × 10 substations × 10 lines
// × 10 segments (every fifth segment of a user wire type) and one task per line
// with two transformers and a tower. Null when the server cannot be reached
// (the reason is printed).
struct ExchangeBenchDatabase
{
    // Keys of the generated networks, substations and lines in export-tree order.
    QStringList networks;
    QStringList substations;
    QStringList lines;

    // Connects g_dbConnection to this database again (a benchmark that made
    // databases of its own took it elsewhere); false when that fails.
    bool connect() const;
};

const ExchangeBenchDatabase *exchangeBenchDatabase();
