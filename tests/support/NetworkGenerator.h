#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the generator adds to the database g_dbConnection is connected to. Every
// name starts with the prefix, so several runs (or two databases) stay apart.
struct NetworkSpec
{
    QString prefix = QStringLiteral("Г");
    int networks = 1;
    int substationsPerNetwork = 1;
    int linesPerSubstation = 1;
    int segmentsPerLine = 1;
    // User wire types made for the run; every userSegmentEvery-th segment of a
    // line (counted from 1) takes one of them, the others a catalogue phase wire.
    int userWireTypes = 0;
    int userSegmentEvery = 0;
    int tasksPerLine = 0;
    // Melting transformers a task names (0, 1 or 2; the others are 0) and
    // whether it carries a seeded tower type or an empty tower text.
    int transformersPerTask = 2;
    bool tasksWithTowers = true;
};

// Networks "<prefix> сеть n", substations "<network> / ПС k", lines
// "<substation> / ВЛ k" and segments "<line> / уч. k", each level numbered
// from 1 in key order. Lines take the classes from 10 to 500 kV in turn,
// segments lengths with two decimals; tasks hold the encoded texts of their line's
// segments and a comment with line breaks (LF and CR LF), quotes, "&" and
// "<". Returns false with the server's message when a statement fails.
bool generateNetworks(const NetworkSpec &spec, QString *error = nullptr);

// Keys of the networks, substations and lines made with a prefix, in the order
// the export tree lists them: each level by name under its parent.
struct GeneratedKeys
{
    QStringList networks;
    QStringList substations;
    QStringList lines;
};

GeneratedKeys generatedKeys(const QString &prefix = NetworkSpec().prefix);

// The network export file, tasks included, of everything made with a prefix;
// an empty array, with the writer's message, when it cannot be written.
QByteArray exportOfGenerated(const QString &prefix, QString *error = nullptr);
