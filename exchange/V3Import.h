#pragma once

#include "exchange/NetworkImport.h"

class ExchangeRows;
class IExchangeFeedback;

// Imports the previous version's exchange file whole, in one transaction on
// g_dbConnection: networks, substations, voltage classes, lines, wire
// classes, marks, beta coefficients, wire types and segments, then the
// archived tasks. Rows already stored are reused and keys mapped to this
// database's; a task comes in without schemes list and tower data, which the
// archive asks for when the task is repeated. The feedback, when given, is
// told the progress; a stop it asks for rolls the import back.
NetworkImportOutcome importV3File(const ExchangeRows &rows, IExchangeFeedback *feedback = nullptr);
