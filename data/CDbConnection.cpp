#include "data/CDbConnection.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <vector>

CDbConnection g_dbConnection;

namespace {
// The client library indents a hint line with a tab and ends with a line
// break; a message box shows the lines as they read, without either.
QString readableClientMessage(const char *message)
{
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(message).split(QLatin1Char('\n'))) {
        const QString text = line.simplified();
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

QString cellText(const PGresult *result, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(result, row, column));
}

int cellInt(const PGresult *result, int row, int column)
{
    return cellText(result, row, column).trimmed().toInt();
}

double cellDouble(const PGresult *result, int row, int column)
{
    return cellText(result, row, column).trimmed().toDouble();
}

int cellBool(const PGresult *result, int row, int column)
{
    return CDbConnection::isTrue(PQgetvalue(result, row, column)) ? 1 : 0;
}

int CDbConnection::connectToServer(const char *host, const char *dbName, const char *user,
                                   const char *password, const char *port, QString &error)
{
    if (conn && PQstatus(conn) == CONNECTION_OK)
        return 0;
    if (conn)
        PQfinish(conn);
    conn = PQsetdbLogin(host, port, nullptr, nullptr, dbName, user, password);
    if (PQstatus(conn) == CONNECTION_OK) {
        PQsetClientEncoding(conn, "UTF8");
        return 0;
    }
    error = readableClientMessage(PQerrorMessage(conn));
    PQfinish(conn);
    conn = nullptr;
    return -1;
}

void CDbConnection::disconnectFromServer()
{
    PQfinish(conn);
    conn = nullptr;
}

bool CDbConnection::isConnected() const
{
    return conn && PQstatus(conn) == CONNECTION_OK;
}

int CDbConnection::execCommand(const QString &sql, QString &error)
{
    if (sql.isEmpty())
        return -1;
    PGresult *res = PQexec(conn, sql.toUtf8().constData());
    const int status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK)
        error = QString::fromUtf8(PQerrorMessage(conn));
    PQclear(res);
    return status;
}

int CDbConnection::execQuery(const QString &sql, PGresult *&result)
{
    if (sql.isEmpty() || PQstatus(conn) != CONNECTION_OK)
        return -1;
    result = PQexec(conn, sql.toUtf8().constData());
    return PQresultStatus(result) == PGRES_TUPLES_OK ? PQntuples(result) : 0;
}

PGresult *CDbConnection::sendParams(const QString &sql, const QVector<QVariant> &params)
{
    std::vector<QByteArray> texts;
    texts.reserve(params.size());
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const QVariant &v : params) {
        if (!v.isValid()) {
            texts.emplace_back();
            values.push_back(nullptr);
            continue;
        }
        QByteArray text;
        if (v.type() == QVariant::Double)
            text = QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.type() == QVariant::Bool)
            text = v.toBool() ? "true" : "false";
        else
            text = v.toString().toUtf8();
        texts.push_back(text);
        values.push_back(texts.back().constData());
    }
    return PQexecParams(conn, sql.toUtf8().constData(), static_cast<int>(values.size()), nullptr,
                        values.data(), nullptr, nullptr, 0);
}

int CDbConnection::execCommandParams(const QString &sql, const QVector<QVariant> &params,
                                     QString &error, int *affectedRows)
{
    if (affectedRows)
        *affectedRows = 0;
    if (sql.isEmpty())
        return -1;
    PGresult *res = sendParams(sql, params);
    const int status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK)
        error = QString::fromUtf8(PQerrorMessage(conn));
    else if (affectedRows)
        *affectedRows = QByteArray(PQcmdTuples(res)).toInt();
    PQclear(res);
    return status;
}

int CDbConnection::execQueryParams(const QString &sql, const QVector<QVariant> &params,
                                   PGresult *&result)
{
    if (sql.isEmpty() || PQstatus(conn) != CONNECTION_OK)
        return -1;
    result = sendParams(sql, params);
    return PQresultStatus(result) == PGRES_TUPLES_OK ? PQntuples(result) : 0;
}

void CDbConnection::clearResult(PGresult *&result)
{
    PQclear(result);
    result = nullptr;
}

bool CDbConnection::isTrue(const char *cell)
{
    return cell && cell[0] == 't';
}

const char *CDbConnection::boolText(int value)
{
    return value == 1 ? "true" : "false";
}
