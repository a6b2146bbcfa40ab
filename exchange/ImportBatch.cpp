/*
 * Queues the rows of one import step and writes them a thousand at a time through one statement,
 * built once. add and skip queue the rows and write once the batch is full. write tries writeBatch
 * as one attempt; when the server refuses it and the run has not failed, it replays the rows
 * through writeRowByRow. Outcomes feed the id map, the stored count and the skip report in the
 * order the rows were added, and m_done drives the run's progress.
 */
#include "exchange/ImportBatch.h"

#include "exchange/IdMap.h"
#include "exchange/ImportRun.h"

namespace {

// Rows per statement: few round trips, and a refused batch is gone through
// row by row without much delay.
const int kBatchRows = 1000;

// A list of texts as an array value of the server: every element quoted,
// NULL bare.
QString arrayText(const QVector<QVariant> &values)
{
    // For example, "7", an invalid value and a"b give {"7",NULL,"a\"b"}; quoting every element
    // keeps an empty text apart from NULL and keeps commas and braces inside.
    QString text = QStringLiteral("{");
    for (int k = 0; k < values.size(); ++k) {
        if (k > 0)
            text += QLatin1Char(',');
        const QVariant &value = values.at(k);
        if (!value.isValid()) {
            text += QLatin1String("NULL");
            continue;
        }
        QString element = value.toString();
        // Backslashes are doubled first; otherwise those added before quotes would be doubled too.
        element.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        element.replace(QLatin1Char('"'), QLatin1String("\\\""));
        text += QLatin1Char('"') + element + QLatin1Char('"');
    }
    return text + QLatin1Char('}');
}

// The comparison of a column of `stored` with the value of the row `i`.
QString sameValue(const BatchColumn &column, const QString &stored, const QString &i)
{
    const QString left = stored + QLatin1Char('.') + column.name;
    const QString right = i + QLatin1Char('.') + column.name;
    switch (column.compare) {
    case BatchCompare::NullSafe:
        return left + QLatin1String(" IS NOT DISTINCT FROM ") + right;
    case BatchCompare::EmptyAsNull:
        // A stored NULL text matches an empty file value.
        return QStringLiteral("coalesce(%1, '') = %2").arg(left, right);
    default:
        return left + QLatin1String(" = ") + right;
    }
}

} // namespace

// m_sql is built from m_table, which is declared and so set before it.
ImportBatch::ImportBatch(ImportRun &run, const QString &element, const BatchTable &table, IdMap *map)
    : m_run(run)
    , m_element(element)
    , m_table(table)
    , m_map(map)
    , m_sql(statement())
{
}

void ImportBatch::add(const QString &name, const QString &fileKey, const QVector<QVariant> &values)
{
    // A null skip reason marks a row to write.
    m_rows.append({name, fileKey, values, QString()});
    writeIfFull();
}

void ImportBatch::skip(const QString &name, const QString &reason)
{
    m_rows.append({name, QString(), {}, reason});
    writeIfFull();
}

bool ImportBatch::writeIfFull()
{
    // Below the batch size this reports success without writing.
    return m_rows.size() < kBatchRows || write();
}

bool ImportBatch::write()
{
    // Once the run has failed or a batch was refused, nothing more is written.
    if (m_run.failed() || m_refused)
        return false;
    if (m_rows.isEmpty())
        return true;
    bool written = writeBatch();
    // When the whole run failed, row-by-row writing is not tried; ahead of a step, the refused
    // batch is only marked.
    if (!written && !m_run.failed()) {
        if (m_aheadOfStep)
            m_refused = true;
        else
            written = writeRowByRow();
    }
    // Rows count as done whether they went in or not.
    m_done += m_rows.size();
    m_rows.clear();
    // Ahead of a step, progress is not told; otherwise the answer of advance is the result.
    return written && (m_aheadOfStep || m_run.advance(m_done));
}

// The statement of a batch. Its rows come as one array per column, in the
// order of their positions (ord); the answer has a line per row, in that
// order: whether its parent exists, the key of the row that stands for it,
// and whether it was stored by this statement (the first of rows equal to
// each other).
QString ImportBatch::statement() const
{
    QStringList arrays, names, compared, storedMatch, insertedMatch, returned;
    // Parameters are numbered in column order; StoredOnly columns are bound and inserted but
    // neither compared nor returned.
    for (int k = 0; k < m_table.columns.size(); ++k) {
        const BatchColumn &column = m_table.columns.at(k);
        // For example, "$1::text[]".
        arrays.append(QStringLiteral("$%1::%2[]").arg(k + 1).arg(column.type));
        names.append(column.name);
        if (column.compare == BatchCompare::StoredOnly)
            continue;
        compared.append(QStringLiteral("p.") + column.name);
        storedMatch.append(sameValue(column, QStringLiteral("t"), QStringLiteral("p")));
        insertedMatch.append(sameValue(column, QStringLiteral("s"), QStringLiteral("p")));
        returned.append(column.name);
    }
    // Without a test, every row passes.
    const QString parent = m_table.parentTest.isEmpty() ? QStringLiteral("true") : m_table.parentTest;
    QString insertedColumns = names.join(QStringLiteral(", "));
    // The inserted values are read by column name from n.
    QString insertedValues = insertedColumns;
    if (!m_table.fixedColumns.isEmpty()) {
        insertedColumns += QStringLiteral(", ") + m_table.fixedColumns;
        insertedValues += QStringLiteral(", ") + m_table.fixedValues;
    }
    const QString key = m_table.key;
    // f takes the smallest matching stored key, n keeps one row per set of compared values (lowest
    // ord), s inserts those, and g maps each row to an inserted one. For example, when rows 1 and
    // 2 are equal and none is stored, both get the new key, but only row 1 has stored true. arg
    // with several strings takes nine at most, so %10 and %11 go in a second call.
    return QStringLiteral("WITH i AS (SELECT * FROM unnest(%1) WITH ORDINALITY AS i(%2, ord)), "
                          "p AS (SELECT i.*, %3 AS parent_found FROM i), "
                          "f AS (SELECT p.ord, min(t.%4) AS found FROM p JOIN %5 t ON %6 "
                          "WHERE p.parent_found GROUP BY p.ord), "
                          "n AS (SELECT DISTINCT ON (%7) p.* FROM p LEFT JOIN f ON f.ord = p.ord "
                          "WHERE p.parent_found AND f.ord IS NULL ORDER BY %7, p.ord), "
                          "s AS (INSERT INTO %5 (%8) SELECT %9 FROM n ORDER BY n.ord RETURNING %4, %10), "
                          "g AS (SELECT p.ord, min(s.%4) AS stored FROM p JOIN s ON %11 "
                          "WHERE p.parent_found GROUP BY p.ord) "
                          "SELECT p.parent_found, coalesce(f.found, g.stored), n.ord IS NOT NULL FROM p "
                          "LEFT JOIN f ON f.ord = p.ord LEFT JOIN g ON g.ord = p.ord LEFT JOIN n ON n.ord = p.ord "
                          "ORDER BY p.ord")
        .arg(arrays.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")), parent, key, m_table.table,
             storedMatch.join(QStringLiteral(" AND ")), compared.join(QStringLiteral(", ")), insertedColumns,
             insertedValues)
        .arg(returned.join(QStringLiteral(", ")), insertedMatch.join(QStringLiteral(" AND ")));
}

QVector<QVariant> ImportBatch::boundArrays(const QVector<const Row *> &rows) const
{
    QVector<QVariant> arrays;
    for (int k = 0; k < m_table.columns.size(); ++k) {
        QVector<QVariant> column;
        column.reserve(rows.size());
        // A row with fewer values than columns binds NULL for the missing ones.
        for (const Row *row : rows)
            column.append(row->values.value(k));
        arrays.append(arrayText(column));
    }
    return arrays;
}

ImportBatch::Outcome ImportBatch::outcomeOf(const QStringList &cells)
{
    Outcome outcome;
    // Booleans come back as "t"; a missing cell gives false or an empty key.
    outcome.parentFound = cells.value(0) == QLatin1String("t");
    outcome.key = cells.value(1);
    outcome.stored = cells.value(2) == QLatin1String("t");
    return outcome;
}

bool ImportBatch::writeBatch()
{
    QVector<const Row *> written;
    // Skipped rows stay out of the statement; outcomes line up with written by index.
    for (const Row &row : qAsConst(m_rows))
        if (row.skipReason.isNull())
            written.append(&row);
    QVector<Outcome> outcomes;
    if (!written.isEmpty()) {
        QString refusal;
        const ImportRun::Attempt attempt = m_run.attempt(
            [&](ImportRowScope &scope) {
                QVector<QStringList> answer;
                scope.selectRows(m_sql, boundArrays(written), &answer);
                // The statement was refused, so nothing is recorded or counted.
                if (!scope.isGoing())
                    return;
                for (int k = 0; k < written.size(); ++k) {
                    const Outcome outcome = outcomeOf(answer.value(k));
                    // A row without a parent or key gets no map entry.
                    if (m_map && outcome.parentFound && !outcome.key.isEmpty())
                        scope.record(*m_map, written.at(k)->fileKey, outcome.key);
                    if (outcome.stored && !m_aheadOfStep)
                        scope.countStored();
                    outcomes.append(outcome);
                }
            },
            &refusal);
        // Any answer but Done lets write fall back or stop.
        if (attempt != ImportRun::Done)
            return false;
    }
    // k only advances on written rows, so the report keeps the order in which rows were added.
    int k = 0;
    for (const Row &row : qAsConst(m_rows)) {
        if (!row.skipReason.isNull())
            m_run.skip(m_element, row.name, row.skipReason);
        else if (!outcomes.at(k++).parentFound)
            m_run.skip(m_element, row.name, m_table.parentMissing);
    }
    return true;
}

bool ImportBatch::writeRowByRow()
{
    for (const Row &row : qAsConst(m_rows)) {
        if (!row.skipReason.isNull()) {
            m_run.skip(m_element, row.name, row.skipReason);
            continue;
        }
        const bool going = m_run.row(m_element, row.name, [&](ImportRowScope &scope) {
            QStringList cells;
            // The same statement with one-element arrays finds or inserts the single row.
            scope.select(m_sql, boundArrays({&row}), &cells);
            if (!scope.isGoing())
                return;
            const Outcome outcome = outcomeOf(cells);
            if (!outcome.parentFound) {
                scope.skip(m_table.parentMissing);
                return;
            }
            if (m_map && !outcome.key.isEmpty())
                scope.record(*m_map, row.fileKey, outcome.key);
            if (outcome.stored)
                scope.countStored();
        });
        // A false answer from the run stops the remaining rows.
        if (!going)
            return false;
    }
    return true;
}
