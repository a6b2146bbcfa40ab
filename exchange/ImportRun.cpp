/*
 * Runs an import as one PostgreSQL transaction in which each file row's statements are guarded by
 * a savepoint. begin opens the transaction. row and attempt hand an ImportRowScope to the caller's
 * work, and the scope's first statement opens the row's savepoint through the run. attempt then
 * either applies the scope's recorded key pairs and stored count, or rolls back to the savepoint
 * and reports the row. fail keeps the first reason and rolls the whole transaction back, after
 * which every later call does nothing; a run destroyed while open is rolled back too.
 */
#include "exchange/ImportRun.h"

#include "data/CDbConnection.h"
#include "exchange/ExchangeFeedback.h"

namespace {

const char *const kOpenSavepoint = "SAVEPOINT import_row";
// Every row uses the same savepoint name: the previous row's savepoint, kept after it went through
// or was rolled back to, is released before the new one is opened, so at most one import_row
// exists at a time.
const char *const kReleaseAndOpenSavepoint = "RELEASE SAVEPOINT import_row; SAVEPOINT import_row";
const char *const kRollBackRow = "ROLLBACK TO SAVEPOINT import_row";

// Errors the server raises for the values of a row (bad number text, too long
// a text, a check or key the row breaks, a trigger refusing it): the row is
// refused. Any other error is not the row's fault and ends the run.
bool refusesTheRow(const char *sqlState)
{
    // No SQLSTATE (no result at all) counts as a failure of the run, not of the row.
    if (!sqlState)
        return false;
    const QByteArray state(sqlState);
    return state.startsWith("22") || state.startsWith("23") || state == "P0001";
}

// Every row of a result, cell by cell.
QVector<QStringList> resultRows(const PGresult *result, int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        QStringList cells;
        for (int column = 0; column < PQnfields(result); ++column)
            cells.append(cellText(result, row, column));
        rows.append(cells);
    }
    return rows;
}

} // namespace

QVariant boundText(const QString &value)
{
    // A null QString would bind NULL; a file value is always a text.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant boundNumberOrNull(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

bool ImportRowScope::select(const QString &sql, const QVector<QVariant> &params, QString *firstCell)
{
    QStringList cells;
    // cells.value(0) gives an empty string when the returned row has no columns.
    const bool found = select(sql, params, &cells);
    if (found && firstCell)
        *firstCell = cells.value(0);
    return found;
}

bool ImportRowScope::select(const QString &sql, const QVector<QVariant> &params, QStringList *firstRow)
{
    QVector<QStringList> rows;
    // Rows are only collected when the caller wants them; rows.first() is safe because selectRows
    // answers true only when at least one row came back.
    if (!selectRows(sql, params, firstRow ? &rows : nullptr))
        return false;
    if (firstRow)
        *firstRow = rows.first();
    return true;
}

bool ImportRowScope::selectRows(const QString &sql, const QVector<QVariant> &params, QVector<QStringList> *rows)
{
    // After a refusal, a skip or a run failure, no further statement of the row reaches the
    // server.
    if (m_state != Going)
        return false;
    // The savepoint is opened only at the row's first statement, so a row given up before any
    // statement costs no round trip and needs no rollback.
    if (!m_run.openRowSavepoint()) {
        m_state = RunFailed;
        return false;
    }
    CDbConnection &db = m_run.m_db;
    PGresult *result = nullptr;
    const int count = db.execQueryParams(sql, params, result);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (count >= 0 && (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)) {
        if (rows)
            *rows = resultRows(result, count);
        db.clearResult(result);
        // A statement that succeeds with zero rows answers false but leaves the row going; for
        // example, a look-up that finds no duplicate lets findOrInsert go on to the INSERT.
        return count > 0;
    }
    const QString reason = db.lastFailure();
    // A lost connection ends the run even when the SQLSTATE would have marked the row as refused.
    const bool refused = PQstatus(db.conn) == CONNECTION_OK
                         && refusesTheRow(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr);
    db.clearResult(result);
    // The transaction stays aborted until attempt rolls back to the row's savepoint.
    if (refused) {
        m_state = Refused;
        m_reason = reason;
    } else {
        m_state = RunFailed;
        m_run.fail(reason);
    }
    return false;
}

bool ImportRowScope::findOrInsert(IdMap &map, const QString &fileKey, const QString &findSql,
                                  const QVector<QVariant> &findParams, const QString &insertSql,
                                  const QVector<QVariant> &insertParams)
{
    QString key;
    if (select(findSql, findParams, &key)) {
        record(map, fileKey, key);
        return true;
    }
    // If the look-up was refused, this call sees the scope no longer going and answers false
    // without sending the INSERT.
    if (!select(insertSql, insertParams, &key))
        return false;
    record(map, fileKey, key);
    // Only the INSERT path counts a stored row; a found duplicate records its key without
    // counting.
    countStored();
    return true;
}

void ImportRowScope::skip(const QString &reason)
{
    // A row already refused keeps the server's reason rather than this one.
    if (m_state != Going)
        return;
    m_state = Skipped;
    m_reason = reason;
}

void ImportRowScope::record(IdMap &map, const QString &fileKey, const QString &databaseKey)
{
    // Pairs wait here until attempt sees the whole row through, so a rolled-back row leaves the
    // map untouched.
    m_pairs.append({&map, fileKey, databaseKey});
}

ImportRun::ImportRun(CDbConnection &db)
    : m_db(db)
{
}

ImportRun::~ImportRun()
{
    if (!m_open)
        return;
    QString ignored;
    m_db.execCommand(QStringLiteral("ROLLBACK"), ignored);
}

bool ImportRun::begin()
{
    QString reason;
    if (!m_db.ensureOpen(reason)) {
        fail(reason);
        return false;
    }
    // A connection already inside a transaction block is not used, since this run's BEGIN would
    // not start a transaction of its own there.
    if (PQtransactionStatus(m_db.conn) != PQTRANS_IDLE) {
        fail(PQstatus(m_db.conn) == CONNECTION_OK ? QStringLiteral("соединение с базой данных занято")
                                                   : m_db.lastFailure());
        return false;
    }
    QString error;
    if (m_db.execCommand(QStringLiteral("BEGIN"), error) != PGRES_COMMAND_OK) {
        fail(error);
        return false;
    }
    m_open = true;
    return true;
}

bool ImportRun::commit()
{
    // After a failure the rollback has already been sent by fail, so nothing is sent here.
    if (m_failed || !m_open)
        return false;
    QString error;
    const bool committed = m_db.execCommand(QStringLiteral("COMMIT"), error) == PGRES_COMMAND_OK;
    // A COMMIT that fails has ended the transaction all the same.
    m_open = false;
    if (!committed)
        fail(error);
    return committed;
}

void ImportRun::fail(const QString &reason)
{
    // Only the first reason is kept; later failures caused by the first do not overwrite it.
    if (m_failed)
        return;
    m_failed = true;
    m_failure = reason;
    if (m_open) {
        QString ignored;
        m_db.execCommand(QStringLiteral("ROLLBACK"), ignored);
        m_open = false;
    }
}

void ImportRun::startStep(const QString &table, int rows)
{
    // The step is counted even when the run has failed or has no feedback, so steps() has one
    // entry per startStep call.
    m_steps.append({table, 0});
    if (!m_feedback || m_failed)
        return;
    m_feedback->startStep(QStringLiteral("Импорт таблицы '%1'").arg(table), rows);
    failIfCancelled();
}

bool ImportRun::advance(int rowsDone)
{
    if (m_failed)
        return false;
    if (m_feedback) {
        m_feedback->advance(rowsDone);
        failIfCancelled();
    }
    return !m_failed;
}

void ImportRun::failIfCancelled()
{
    if (m_feedback->isCancelled())
        fail(QStringLiteral("импорт прерван пользователем"));
}

bool ImportRun::openRowSavepoint()
{
    // Later statements of the same row reuse the savepoint already opened.
    if (m_rowSavepoint)
        return true;
    if (m_failed)
        return false;
    // A savepoint outside a transaction block would fail or, worse, act alone.
    if (!m_open || PQtransactionStatus(m_db.conn) != PQTRANS_INTRANS) {
        fail(PQstatus(m_db.conn) == CONNECTION_OK ? QStringLiteral("транзакция импорта прервана")
                                                   : m_db.lastFailure());
        return false;
    }
    QString error;
    // Only the run's first row opens plainly; every later row finds the earlier savepoint still
    // there, since a rollback to a savepoint keeps it.
    const QString sql = QLatin1String(m_savepointToRelease ? kReleaseAndOpenSavepoint : kOpenSavepoint);
    if (m_db.execCommand(sql, error) != PGRES_COMMAND_OK) {
        fail(error);
        return false;
    }
    m_rowSavepoint = true;
    m_savepointToRelease = true;
    return true;
}

bool ImportRun::row(const QString &table, const QString &name, const std::function<void(ImportRowScope &)> &work)
{
    QString reason;
    const Attempt outcome = attempt(work, &reason);
    if (outcome == RolledBack)
        m_skipped.append({table, name, reason});
    return outcome != Failed;
}

ImportRun::Attempt ImportRun::attempt(const std::function<void(ImportRowScope &)> &work, QString *reason)
{
    if (m_failed)
        return Failed;
    // Reset so that this row's first statement opens a savepoint of its own.
    m_rowSavepoint = false;
    ImportRowScope scope(*this);
    work(scope);
    // m_failed also covers a failure raised through the run during the work, such as a
    // cancellation seen by advance.
    if (scope.m_state == ImportRowScope::RunFailed || m_failed) {
        m_rowSavepoint = false;
        return Failed;
    }
    if (scope.m_state == ImportRowScope::Going) {
        // Example: a row records two pairs and then its third statement is refused; neither pair
        // reaches its map.
        for (const ImportRowScope::Pair &pair : qAsConst(scope.m_pairs))
            pair.map->record(pair.fileKey, pair.databaseKey);
        // Without an opened step the row's stored count is dropped.
        if (!m_steps.isEmpty())
            m_steps.last().stored += scope.m_stored;
        m_rowSavepoint = false;
        return Done;
    }
    if (m_rowSavepoint) {
        QString error;
        // Undoes everything the row wrote and clears the aborted state, so the next row can run.
        if (m_db.execCommand(QLatin1String(kRollBackRow), error) != PGRES_COMMAND_OK) {
            fail(error);
            return Failed;
        }
        m_rowSavepoint = false;
    }
    if (reason)
        *reason = scope.m_reason;
    return RolledBack;
}

void ImportRun::skip(const QString &table, const QString &name, const QString &reason)
{
    m_skipped.append({table, name, reason});
}

QVector<ImportSkip> ImportRun::takeSkipped(int first)
{
    // Example: with five reports and first = 3, reports 3 and 4 are returned and reports 0 to 2
    // stay in the list.
    const QVector<ImportSkip> taken = m_skipped.mid(first);
    m_skipped.resize(first);
    return taken;
}

bool ImportRun::selectAll(const QString &sql, const QVector<QVariant> &params, QVector<QStringList> *rows)
{
    if (m_failed)
        return false;
    PGresult *result = nullptr;
    const int count = m_db.execQueryParams(sql, params, result);
    // Unlike a row's statements, this accepts only a result with rows; rows must point to a
    // vector.
    if (count < 0 || PQresultStatus(result) != PGRES_TUPLES_OK) {
        fail(m_db.lastFailure());
        if (result)
            m_db.clearResult(result);
        return false;
    }
    *rows = resultRows(result, count);
    m_db.clearResult(result);
    return true;
}
