#pragma once

#include "exchange/IdMap.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class CDbConnection;
class IExchangeFeedback;
class ImportRun;

// A row of an imported file that was not stored, and why.
struct ImportSkip
{
    QString table;
    QString name;
    QString reason;
};

// How many rows one step of a run stored into its table.
struct ImportStepCount
{
    QString table;
    int stored = 0;
};

// A file value bound as a text (an empty value stays an empty text).
QVariant boundText(const QString &value);
// A file value of a number column that may be NULL: an empty value binds NULL.
QVariant boundNumberOrNull(const QString &value);

// The statements of one file row inside its savepoint. Once a statement has
// failed or the row has been given up, the remaining statements do nothing and
// answer false; pairs recorded and rows counted take effect only when the whole
// row went through.
class ImportRowScope
{
public:
    // Runs a statement that returns rows (an INSERT or UPDATE with RETURNING
    // too); true when it returned at least one row, whose cells are handed out.
    bool select(const QString &sql, const QVector<QVariant> &params, QStringList *firstRow = nullptr);
    bool select(const QString &sql, const QVector<QVariant> &params, QString *firstCell);
    // The same, handing out every row returned, cell by cell.
    bool selectRows(const QString &sql, const QVector<QVariant> &params, QVector<QStringList> *rows);
    // The usual row: the duplicate look-up, else the INSERT (with RETURNING);
    // either way the key of the first row returned is recorded for the file
    // key, and a stored row is counted. True when a key was found or stored.
    bool findOrInsert(IdMap &map, const QString &fileKey, const QString &findSql, const QVector<QVariant> &findParams,
                      const QString &insertSql, const QVector<QVariant> &insertParams);
    // Gives the row up: nothing it wrote stays, and it is reported with the reason.
    void skip(const QString &reason);
    void record(IdMap &map, const QString &fileKey, const QString &databaseKey);
    void countStored() { ++m_stored; }
    bool isGoing() const { return m_state == Going; }

private:
    friend class ImportRun;
    explicit ImportRowScope(ImportRun &run) : m_run(run) {}

    enum State { Going, Refused, Skipped, RunFailed };
    struct Pair
    {
        IdMap *map;
        QString fileKey;
        QString databaseKey;
    };
    ImportRun &m_run;
    State m_state = Going;
    QString m_reason;
    QVector<Pair> m_pairs;
    int m_stored = 0;
};

// One import into the database: a single transaction in which every file row
// runs inside a savepoint of its own, so a row the server refuses for its data
// is rolled back alone, skipped and reported while the others stay. Any other
// failure (a lost connection, a statement the server cannot run at all) ends
// the run and rolls everything back; so does a run that is never committed.
class ImportRun
{
public:
    explicit ImportRun(CDbConnection &db);
    ~ImportRun();
    ImportRun(const ImportRun &) = delete;
    ImportRun &operator=(const ImportRun &) = delete;

    bool begin();
    bool commit();

    bool failed() const { return m_failed; }
    // Why the run failed, as a user is told it.
    QString failure() const { return m_failure; }

    // Told how far the run has come; asked whether the user wants it stopped.
    void setFeedback(IExchangeFeedback *feedback) { m_feedback = feedback; }
    // Opens the count of the next step, of `rows` file rows; rows stored from
    // now on count for it.
    void startStep(const QString &table, int rows = 0);
    // So many rows of the step are done. A run the user stopped fails here,
    // rolled back whole; the answer is then false.
    bool advance(int rowsDone);
    const QVector<ImportStepCount> &steps() const { return m_steps; }
    const QVector<ImportSkip> &skipped() const { return m_skipped; }
    // Takes the reports from `first` on out of the list (to report them later).
    QVector<ImportSkip> takeSkipped(int first);

    // Runs the statements of one file row. False once the run has failed.
    bool row(const QString &table, const QString &name, const std::function<void(ImportRowScope &)> &work);
    // Runs statements that stand or fall together, like those of a row: Done,
    // or RolledBack with the reason (a statement refused for its values, or
    // the work gave up), or Failed, which ends the run.
    enum Attempt { Done, RolledBack, Failed };
    Attempt attempt(const std::function<void(ImportRowScope &)> &work, QString *reason);
    // Reports a row left out before any statement (a reference without a pair).
    void skip(const QString &table, const QString &name, const QString &reason);
    // A statement of the run outside any row (a look-up a step prepares with);
    // every row it returns, cell by cell. Its failure ends the run.
    bool selectAll(const QString &sql, const QVector<QVariant> &params, QVector<QStringList> *rows);

    CDbConnection &connection() const { return m_db; }

private:
    friend class ImportRowScope;
    bool openRowSavepoint();
    void fail(const QString &reason);
    // Every check of the feedback follows the events it let through.
    void failIfCancelled();

    CDbConnection &m_db;
    bool m_open = false;
    bool m_failed = false;
    QString m_failure;
    // The savepoint of the current row exists; one of an earlier row is left
    // to be released together with the next one, which saves a round trip.
    bool m_rowSavepoint = false;
    bool m_savepointToRelease = false;
    QVector<ImportStepCount> m_steps;
    QVector<ImportSkip> m_skipped;
    IExchangeFeedback *m_feedback = nullptr;
};
