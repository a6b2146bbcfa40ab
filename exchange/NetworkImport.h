#pragma once

#include "exchange/ImportRun.h"

#include <QVector>

class ExchangeRows;
class IExchangeFeedback;
struct NetworkImportChoice;

// How a network import went: rows stored per step (in step order), the rows
// skipped and why, or the reason the run failed and changed nothing.
struct NetworkImportOutcome
{
    bool failed = false;
    QString failure;
    QVector<ImportStepCount> steps;
    QVector<ImportSkip> skipped;
};

// Imports the checked networks, substations and lines of an export file with
// the reference data they need and, when asked, the archived tasks of the
// checked lines, in one transaction on g_dbConnection. The feedback, when
// given, is told the progress step by step; a stop it asks for rolls the
// import back.
NetworkImportOutcome importNetworks(const ExchangeRows &rows, const NetworkImportChoice &choice, bool withTasks,
                                    IExchangeFeedback *feedback = nullptr);
