#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class IdMap;
class ImportRun;

// How an import compares a column of a stored row with a file value.
enum class BatchCompare {
    Equal,       // column = value
    NullSafe,    // column IS NOT DISTINCT FROM value (an empty number binds NULL)
    EmptyAsNull, // coalesce(column, '') = value (a NULL text was written empty)
    StoredOnly   // not compared, only stored
};

struct BatchColumn
{
    QString name; // the table's column
    QString type; // its SQL type, which the file values are bound as
    BatchCompare compare = BatchCompare::Equal;
};

// The usual columns: texts, keys (whole numbers), numbers and times, compared
// as given.
inline BatchColumn textColumn(const QString &name, BatchCompare compare = BatchCompare::Equal)
{
    return {name, QStringLiteral("text"), compare};
}
inline BatchColumn keyColumn(const QString &name, BatchCompare compare = BatchCompare::Equal)
{
    return {name, QStringLiteral("int"), compare};
}
inline BatchColumn numberColumn(const QString &name, BatchCompare compare = BatchCompare::Equal)
{
    return {name, QStringLiteral("double precision"), compare};
}
inline BatchColumn timeColumn(const QString &name)
{
    return {name, QStringLiteral("timestamp"), BatchCompare::Equal};
}

// A table whose file rows an import finds or stores in batches: a row equal
// to a stored one in every compared column stands for it, any other is
// inserted (rows of the file equal to each other become one new row).
struct BatchTable
{
    BatchTable(const QString &table, const QString &key, const QVector<BatchColumn> &columns)
        : table(table)
        , key(key)
        , columns(columns)
    {
    }

    QString table;
    QString key; // the key column, which the id map records
    QVector<BatchColumn> columns;
    QString fixedColumns; // further columns stored with fixed values, as "sbs_id_2"
    QString fixedValues;  // their values, as "0"
    // A condition that a row needs, on the row as `i` with its columns by
    // name, as "EXISTS (SELECT 1 FROM STATION WHERE id = i.bs_id)"; a row
    // without it is skipped for `parentMissing`. Empty: none.
    QString parentTest;
    QString parentMissing;
};

// The rows of one import step, written a batch at a time: one statement finds
// the stored rows of the whole batch and inserts the others. When the server
// refuses the batch for the values of some row, the batch is run again row by
// row, each in a savepoint of its own, so that only the refused rows are left
// out, each reported with the server's reason. Rows and skips are reported in
// the order they were added; the run's progress goes on batch by batch.
class ImportBatch
{
public:
    // `element` names the rows in the skip report; the map, when given,
    // records each row's file key with the key of the row that stands for it.
    ImportBatch(ImportRun &run, const QString &element, const BatchTable &table, IdMap *map = nullptr);

    // A row to find or store: its name for the skip report, its key in the
    // file, and its values in the order of the table's columns.
    void add(const QString &name, const QString &fileKey, const QVector<QVariant> &values);
    // A row left out before any statement, for the reason given.
    void skip(const QString &name, const QString &reason);
    // Writes the rows added so far; false once the run has failed.
    bool write();
    // Rows settled ahead of a step, which go in another way where the server
    // refuses their batch: such a batch is left out unreported and refused()
    // tells so; rows stored are not counted and progress is not told.
    void settleAheadOfStep() { m_aheadOfStep = true; }
    bool refused() const { return m_refused; }

private:
    struct Row
    {
        QString name;
        QString fileKey;
        QVector<QVariant> values;
        QString skipReason; // set: left out before any statement
    };
    // What became of a row, from one line of the statement's answer.
    struct Outcome
    {
        bool parentFound = false;
        QString key;
        bool stored = false;
    };

    bool writeIfFull();
    bool writeBatch();
    bool writeRowByRow();
    QString statement() const;
    QVector<QVariant> boundArrays(const QVector<const Row *> &rows) const;
    static Outcome outcomeOf(const QStringList &cells);

    ImportRun &m_run;
    QString m_element;
    BatchTable m_table;
    IdMap *m_map;
    QString m_sql;
    QVector<Row> m_rows;
    int m_done = 0;
    bool m_aheadOfStep = false;
    bool m_refused = false;
};
