#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <libpq-fe.h>

class QTextStream;

// The program's single way into its PostgreSQL database. One instance,
// g_dbConnection; the connection, once opened, lives until the process ends.
class CDbConnection
{
public:
    PGconn *conn = nullptr;

    // 0 connected (or already connected), -1 failed with the library's message in error.
    int connectToServer(const char *host, const char *dbName, const char *user,
                        const char *password, const char *port, QString &error);
    void disconnectFromServer();
    bool isConnected() const;

    // -1 when nothing was sent, otherwise the libpq statement status.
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

    static bool isTrue(const char *cell);
    static const char *boolText(int value);

    // Replaying the restore scripts additively.
    void copyFromStream(QTextStream &stream, const QString &copyCommand);
    bool isTableEmpty(const QString &table);
    void mergeInsertStatement(QString &statement);
    void mergeCopyRows(QTextStream &stream, const QString &copyCommand);

private:
    PGresult *sendParams(const QString &sql, const QVector<QVariant> &params);
};

extern CDbConnection g_dbConnection;

// Cell text of a query result as a QString (UTF-8; NULL reads as empty).
QString cellText(const PGresult *result, int row, int column);
// Typed cells: a NULL cell or a text that is no number reads as 0.
int cellInt(const PGresult *result, int row, int column);
double cellDouble(const PGresult *result, int row, int column);
// A boolean cell as 1 (t) or 0.
int cellBool(const PGresult *result, int row, int column);
