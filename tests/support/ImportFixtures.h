#pragma once

#include "exchange/NetworkImport.h"
#include "exchange/NetworkReferenceImport.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ExchangeDocument;
class TestDatabase;

// Small network export files written in a test, and imports of them.
namespace ImportFixtures {

using Columns = QList<QPair<QString, QString>>;

// One row element with its column elements, values escaped as XML text.
QString row(const QString &element, const Columns &columns);
QByteArray document(const QStringList &rows);

// A network of one substation and one line of 220 kV with one segment, and
// wire data equal to the seeded catalogue (class 2, mark "АС", beta 2,
// "АС-300/48"), so that only the network, its substation, line and segment
// are new to a restored database.
QStringList baseRows();
// A task of line 100 with every column filled; `changes` replaces columns.
QString task(const Columns &changes = {});

// Every network, substation and line the file offers, as a user checking
// every network would choose them.
NetworkImportChoice everything(const QByteArray &file);
NetworkImportChoice everything(const ExchangeDocument &document);
// Only the listed ids ("S:1" networks, "P:10" substations, "L:100" lines),
// with the names the file gives them.
NetworkImportChoice only(const QByteArray &file, const QStringList &ids);

// Reads the file and imports it into the database g_dbConnection serves.
NetworkImportOutcome importFile(const QByteArray &file, const NetworkImportChoice &choice, bool withTasks);

// Rows stored per step, and the skipped rows as "TABLE «name»: reason".
QList<int> storedCounts(const NetworkImportOutcome &outcome);
QStringList skipLines(const NetworkImportOutcome &outcome);

// Rows of every table an import writes, by table name.
QMap<QString, int> tableCounts(const TestDatabase &db);

} // namespace ImportFixtures
