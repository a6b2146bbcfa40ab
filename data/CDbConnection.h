#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <libpq-fe.h>

#include <functional>

class CDbReadCheck;
class QTextStream;

// The program's single way into its PostgreSQL database. One instance,
// g_dbConnection; the connection, once opened, lives until the process ends.
// A connection the server ended is opened again, once, by the next statement
// (see send()); a transaction it ended is not carried over to the new one.
class CDbConnection
{
public:
    PGconn *conn = nullptr;

    // Called once a connection the server had ended is open again, with the
    // reason it ended; the program journals it.
    std::function<void(const QString &cause)> reconnected;

    // 0 connected (or already connected), -1 failed with the reason in error.
    int connectToServer(const char *host, const char *dbName, const char *user,
                        const char *password, const char *port, QString &error);
    void disconnectFromServer();
    bool isConnected() const;
    // Opens anew a connection the server ended, as the next statement would;
    // false, with the reason, while it cannot. For callers that look at the
    // connection before their first statement.
    bool ensureOpen(QString &error);

    // -1 when nothing was sent, otherwise the libpq statement status. A failed
    // statement leaves in error why, as a user is told it (the cause, then the
    // server's words); other statuses but PGRES_COMMAND_OK leave it empty.
    int execCommand(const QString &sql, QString &error);
    // -1 when nothing was sent (result untouched), else the row count (0 on failure);
    // the result is handed out and must be released with clearResult.
    int execQuery(const QString &sql, PGresult *&result);

    // Same contracts, with values bound as $1, $2 ... An invalid QVariant() binds
    // NULL; every other value binds its text, a null QString the empty text.
    // affectedRows, when given, receives how many rows the command changed.
    int execCommandParams(const QString &sql, const QVector<QVariant> &params, QString &error,
                          int *affectedRows = nullptr);
    int execQueryParams(const QString &sql, const QVector<QVariant> &params, PGresult *&result);

    void clearResult(PGresult *&result);

    // Why the last statement that failed did not go through (also one that
    // was not sent), as a user is told it: the cause, then the server's words.
    QString lastFailure() const { return m_lastFailure; }

    static bool isTrue(const char *cell);
    static const char *boolText(int value);

    // Replaying the restore scripts additively.
    void copyFromStream(QTextStream &stream, const QString &copyCommand);
    bool isTableEmpty(const QString &table);
    void mergeInsertStatement(QString &statement);
    void mergeCopyRows(QTextStream &stream, const QString &copyCommand);

private:
    friend class CDbReadCheck;

    // One statement on its way: the result is null when nothing was sent.
    struct Sent
    {
        PGresult *result = nullptr;
        int status = -1;
        QString error; // why it failed, as a user is told it
    };
    Sent send(const QString &sql, const QVector<QVariant> *params);
    Sent sendNow(const QString &sql, const QVector<QVariant> *params);
    int takeQueryResult(const Sent &sent, PGresult *&result);
    // Whether a statement may go out now: a connection the server ended is
    // opened again, unless a transaction ended with it or a read of the
    // current action has failed already. False, with the reason in sent.
    bool readyToSend(const QString &sql, Sent &sent);
    bool reopen(QString &error);
    void noteQueryFailure(const QString &cause);
    bool actionFailed() const;
    void forgetSession();
    static void noticeReceiver(void *self, const PGresult *notice);

    PGresult *execute(const QString &sql, const QVector<QVariant> *params);
    bool sendParams(const QString &sql, const QVector<QVariant> &params);

    bool m_inTransaction = false;   // the last statement left a transaction open
    bool m_transactionLost = false; // ended with the connection; not yet closed by its owner
    QString m_endedBy;              // what the server said when it ended the connection
    QByteArray m_endedState;        // and the SQLSTATE that tells it
    QString m_lastFailure;
    PQnoticeReceiver m_defaultReceiver = nullptr;
    QVector<CDbReadCheck *> m_checks; // the active read checks, outermost first
};

extern CDbConnection g_dbConnection;

// Cell text of a query result as a QString (UTF-8; NULL reads as empty).
QString cellText(const PGresult *result, int row, int column);
// Typed cells: a NULL cell or a text that is no number reads as 0.
int cellInt(const PGresult *result, int row, int column);
double cellDouble(const PGresult *result, int row, int column);
// A boolean cell as 1 (t) or 0.
int cellBool(const PGresult *result, int row, int column);
