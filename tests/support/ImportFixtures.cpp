/*
 * Builds the XML of small network exchange files for tests, and turns such files into import
 * choices, import runs and numbers to compare. Rows are written by row() and wrapped by
 * document(). Each of everything(file), only() and importFile() parses the bytes anew through
 * readExchangeDocument and reads them through ExchangeRows. storedCounts, skipLines and
 * tableCounts flatten an import's outcome and the database's contents into plain lists and maps
 * that a test can compare with expected values.
 */
#include "tests/support/ImportFixtures.h"

#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/NetworkImportTree.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QMap>

namespace ImportFixtures {

namespace {

// toHtmlEscaped covers &, <, > and the double quote; a carriage return becomes a character
// reference because an XML parser normalizes a literal "\r\n" in text to "\n", so "\r" would not
// come back as written.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
}

// The error text is ignored: a file that fails to read gives the caller whatever document
// readExchangeDocument left behind, not a failure.
ExchangeDocument parsed(const QByteArray &file)
{
    // QBuffer takes a pointer to a non-const QByteArray, hence the local copy of the const input.
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    readExchangeDocument(&buffer, document, error);
    return document;
}

// The tables tableCounts counts, in the order of its query's columns; each name goes into the SQL
// unquoted.
const QStringList kTables = {"STATION",   "SUBSTATION", "VOLTAGE",        "LINE",        "classwires",
                             "MARKWIRES", "beta_table", "TYPEWIRES",      "TYPEWIRES_USER", "LINESEGMENT",
                             "TASK",      "opory",      "transformator"};

} // namespace

// Each column becomes a child element of the row, e.g. row("V", {{"id", "1"}}) gives
// "<V><id>1</id></V>".
QString row(const QString &element, const Columns &columns)
{
    QString text = QLatin1Char('<') + element + QLatin1Char('>');
    for (const auto &column : columns)
        text += QStringLiteral("<%1>%2</%1>").arg(column.first, escaped(column.second));
    return text + QStringLiteral("</") + element + QLatin1Char('>');
}

// Rows go one per line inside a NewDataSet root, and the text is encoded as UTF-8 to match the
// declaration.
QByteArray document(const QStringList &rows)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet>\n") + rows.join(QLatin1Char('\n'))
            + QStringLiteral("\n</NewDataSet>\n"))
        .toUtf8();
}

QStringList baseRows()
{
    return {
        row("STATION", {{"id", "1"}, {"name", "Сеть Н"}}),
        row("SUBSTATION", {{"sbs_id", "10"}, {"name", "ПС Н"}, {"bs_id", "1"}}),
        row("LINE", {{"l_id", "100"}, {"name", "ВЛ Н"}, {"sbs_id", "10"}, {"sbs_id_2", "0"}, {"vlt_id", "5"}}),
        row("VOLTAGE", {{"vlt_id", "5"}, {"name", "220"}, {"description", "-"}}),
        row("LINESEGMENT", {{"l_s_id", "1000"}, {"name", "уч. 1"}, {"l_id", "100"}, {"length", "5.5"},
                            {"p_count", "1"}, {"t_w_id", "1"}}),
        row("TYPEWIRES", {{"t_w_id", "1"}, {"name", "АС-300/48"}, {"mk_w_id", "5"}, {"sal", "300"}, {"sst", "48"},
                          {"mal", "814"}, {"mst", "374"}, {"dpr", "2.41"}, {"r20", "0.1"}, {"b", "2"},
                          {"dst", "0.89"}, {"maxtempinlongtime", "90"}}),
        row("BETA_TABLE", {{"id", "2"}, {"name", "1;2"}, {"val", "0,00403"}}),
        row("MARKWIRES", {{"mk_w_id", "5"}, {"name", "АС"}, {"description", "Алюминиевый провод со стальным сердечником"},
                          {"c_w_id", "2"}}),
        row("CLASSWIRES", {{"id", "2"}, {"name", "Фазный провод сталеалюминиевый"}}),
    };
}

QString task(const Columns &changes)
{
    Columns columns = {{"task_id", "500"},
                       {"l_id", "100"},
                       {"l_segment", "1:5;90;5.5;0.6;0.9;-5;|"},
                       {"scheme_id", "13"},
                       {"list_schemes_id", "13;"},
                       {"opory", ""},
                       {"vlt_id", "5"},
                       {"i_pt", "0"},
                       {"Xsys1", "1.5"},
                       {"Xsys2", "2.5"},
                       {"Rsys1", "0.25"},
                       {"Rsys2", "0.5"},
                       {"Rzaz1", "0.1"},
                       {"Rzaz2", "0.2"},
                       {"Rzem", "0.05"},
                       {"Upg1", "220"},
                       {"Upg2", "220"},
                       {"Xyd", "1-0.42;"},
                       {"culc_rezalt", "notsave"},
                       {"data_calc", "2024-01-15 10:30:00.125"},
                       {"user_who_calc", "Администратор"},
                       {"Xpeak1", "0.35"},
                       {"Xpeak2", "0.45"},
                       {"currentFusion", "1250.5"},
                       {"comment", "Комментарий"},
                       {"ParamSys1", "2;0;12.5;1.25"},
                       {"ParamSys2", "2;0;13.5;1.5"},
                       {"interface", "0;"}};
    // A change replaces the value of every column of the same name; a change naming no default
    // column is ignored, so it can neither add a column nor alter the order of the defaults.
    for (const auto &change : changes)
        for (auto &column : columns)
            if (column.first == change.first)
                column.second = change.second;
    return row("TASK", columns);
}

// Parses the file and hands the document to the overload below.
NetworkImportChoice everything(const QByteArray &file)
{
    return everything(parsed(file));
}

// Walks networks, then each one's substations, then each substation's lines, appending ids and
// names in step, so the name at index i belongs to the id at index i.
NetworkImportChoice everything(const ExchangeDocument &document)
{
    const NetworkImportTree tree{ExchangeRows(document)};
    NetworkImportChoice choice;
    for (const auto &network : tree.networks()) {
        choice.checkedStationIds.append(network.id);
        choice.checkedStationNames.append(network.name);
        for (const auto &substation : tree.substationsOf(network)) {
            choice.checkedSubstationIds.append(substation.id);
            choice.checkedSubstationNames.append(substation.name);
            for (const auto &line : tree.linesOf(substation)) {
                choice.checkedLineIds.append(line.id);
                choice.checkedLineNames.append(line.name);
            }
        }
    }
    return choice;
}

NetworkImportChoice only(const QByteArray &file, const QStringList &ids)
{
    const ExchangeDocument document = parsed(file);
    const ExchangeRows rows(document);
    // Gives the name of the first row of that element whose id column equals `id`, or an empty
    // string when no row matches.
    const auto nameOf = [&rows](const char *element, const char *idColumn, const QString &id) {
        for (const ExchangeRow &row : rows.rows(QLatin1String(element)))
            if (row.value(QLatin1String(idColumn)) == id)
                return row.value(QStringLiteral("name"));
        return QString();
    };
    NetworkImportChoice choice;
    for (const QString &entry : ids) {
        // Every prefix is two characters long, so mid(2) leaves the bare id: "P:10" gives "10".
        const QString id = entry.mid(2);
        if (entry.startsWith(QLatin1String("S:"))) {
            choice.checkedStationIds.append(id);
            choice.checkedStationNames.append(nameOf("STATION", "id", id));
        } else if (entry.startsWith(QLatin1String("P:"))) {
            choice.checkedSubstationIds.append(id);
            choice.checkedSubstationNames.append(nameOf("SUBSTATION", "sbs_id", id));
        } else {
            choice.checkedLineIds.append(id);
            choice.checkedLineNames.append(nameOf("LINE", "l_id", id));
        }
    }
    return choice;
}

NetworkImportOutcome importFile(const QByteArray &file, const NetworkImportChoice &choice, bool withTasks)
{
    const ExchangeDocument document = parsed(file);
    // withTasks is passed on unchanged to importNetworks.
    return importNetworks(ExchangeRows(document), choice, withTasks);
}

QList<int> storedCounts(const NetworkImportOutcome &outcome)
{
    QList<int> counts;
    // One count per step, in the order of outcome.steps.
    for (const ImportStepCount &step : outcome.steps)
        counts.append(step.stored);
    return counts;
}

QStringList skipLines(const NetworkImportOutcome &outcome)
{
    QStringList lines;
    for (const ImportSkip &skip : outcome.skipped)
        lines.append(QStringLiteral("%1 «%2»: %3").arg(skip.table, skip.name, skip.reason));
    return lines;
}

// Builds a single query of scalar subqueries, "SELECT (SELECT count(*) FROM STATION),(SELECT
// count(*) FROM SUBSTATION),…", so that all counts arrive in one row.
QMap<QString, int> tableCounts(const TestDatabase &db)
{
    QStringList counts;
    for (const QString &table : kTables)
        counts.append(QStringLiteral("(SELECT count(*) FROM %1)").arg(table));
    // The row's cells are split on '|'; with no row, value(0) is empty and every cells.value(i)
    // then reads as 0.
    const QStringList cells = db.rows(QStringLiteral("SELECT ") + counts.join(QLatin1Char(','))).value(0).split(QLatin1Char('|'));
    QMap<QString, int> byTable;
    for (int i = 0; i < kTables.size(); ++i)
        byTable.insert(kTables.at(i), cells.value(i).toInt());
    return byTable;
}

} // namespace ImportFixtures
