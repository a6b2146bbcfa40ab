#pragma once

#include "exchange/V3ExchangeTables.h"

#include <QList>
#include <QVariant>
#include <QVector>

#include <functional>

class CExchangeProgress;
class QListWidget;
class QWidget;

// Reads one table of the previous version's database, handing over its rows
// by position; false when the table could not be read.
using V3RowHandler = std::function<void(const QVector<QVariant> &values)>;
using V3TableReader = std::function<bool(V3Exchange::Table table, const V3RowHandler &handle)>;

// The second half of both exports, once the database is open: asks where to
// save the exchange file (output/ExportVintaro.xmlv3 offered), writes the
// twelve tables with a progress line each below row 0 of the list (a table
// that cannot be read counts 0), and tells the outcome. The file is written
// aside and put in place whole, so a failed export keeps the old one. The
// panel shows the progress while `controls` are disabled; a stop asked there
// takes effect once the table being read is done, and keeps the old file.
void exportV3File(QWidget *window, QListWidget *list, const V3TableReader &readTable, CExchangeProgress *progress,
                  const QList<QWidget *> &controls);
