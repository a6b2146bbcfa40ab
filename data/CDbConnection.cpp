#include "data/CDbConnection.h"

#include "data/CDbReadCheck.h"
#include "data/ServerErrorText.h"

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

// The server's own sentence for a failed statement, without the severity,
// position and hint lines; the client library's message when it wrote the result.
QString primaryMessage(const PGresult *result, const PGconn *conn)
{
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (primary && *primary)
        return QString::fromUtf8(primary);
    return readableClientMessage(result && *PQresultErrorMessage(result) ? PQresultErrorMessage(result)
                                                                        : PQerrorMessage(conn));
}

// Why the server ended a connection during a statement: its own message
// (the client library adds that the connection closed), without the severity.
QString connectionEndCause(const PGconn *conn)
{
    const QString message = readableClientMessage(PQerrorMessage(conn));
    for (const QString &line : message.split(QLatin1Char('\n'))) {
        for (const QLatin1String severity : {QLatin1String("FATAL:"), QLatin1String("PANIC:"), QLatin1String("ERROR:")})
            if (line.startsWith(severity))
                return line.mid(severity.size()).trimmed();
    }
    return message;
}

QByteArray sqlStateOf(const PGresult *result)
{
    return result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
}

// The state a connection the server ended is told by: the server's own when
// it says why connections end, a lost connection otherwise.
QByteArray endedState(const QByteArray &serverState)
{
    return serverState.startsWith("57") || serverState.startsWith("08") ? serverState : SqlState::ConnectionLost;
}

// A message by which the server ends the connection.
bool endsConnection(const PGresult *message)
{
    const QByteArray severity = PQresultErrorField(message, PG_DIAG_SEVERITY_NONLOCALIZED);
    return severity == "FATAL" || severity == "PANIC";
}

bool isFailure(int status)
{
    return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE;
}

// Whether the statement ends a transaction, and whether it would commit it.
bool endsTransaction(const QString &sql, bool &commits)
{
    QString word = sql.trimmed();
    if (word.endsWith(QLatin1Char(';')))
        word.chop(1);
    word = word.trimmed().toUpper();
    commits = word == QLatin1String("COMMIT") || word == QLatin1String("END");
    return commits || word == QLatin1String("ROLLBACK") || word == QLatin1String("ABORT");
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
    forgetSession();
    // The session talks UTF-8 whatever the database's default, also once
    // opened anew; an attempt to open it waits for a server 10 seconds at most.
    const char *const keywords[] = {"host", "port", "dbname", "user", "password", "client_encoding",
                                    "connect_timeout", nullptr};
    const char *const values[] = {host, port, dbName, user, password, "UTF8", "10", nullptr};
    conn = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(conn) == CONNECTION_OK) {
        m_defaultReceiver = PQsetNoticeReceiver(conn, &CDbConnection::noticeReceiver, this);
        m_inTransaction = false;
        return 0;
    }
    error = serverErrorText(SqlState::CannotConnect, readableClientMessage(PQerrorMessage(conn)));
    PQfinish(conn);
    conn = nullptr;
    return -1;
}

void CDbConnection::disconnectFromServer()
{
    PQfinish(conn);
    conn = nullptr;
    forgetSession();
}

bool CDbConnection::isConnected() const
{
    return conn && PQstatus(conn) == CONNECTION_OK;
}

bool CDbConnection::ensureOpen(QString &error)
{
    Sent sent;
    if (readyToSend(QString(), sent))
        return true;
    error = sent.error;
    return false;
}

void CDbConnection::forgetSession()
{
    m_inTransaction = false;
    m_transactionLost = false;
    m_endedBy.clear();
    m_endedState.clear();
}

void CDbConnection::noticeReceiver(void *self, const PGresult *notice)
{
    auto *db = static_cast<CDbConnection *>(self);
    // The server says why it ends a connection in a message that comes
    // between statements; the next statement finds the connection ended.
    if (endsConnection(notice)) {
        db->m_endedBy = primaryMessage(notice, db->conn);
        db->m_endedState = endedState(sqlStateOf(notice));
    } else if (db->m_defaultReceiver)
        db->m_defaultReceiver(nullptr, notice);
}

bool CDbConnection::readyToSend(const QString &sql, Sent &sent)
{
    sent.status = PGRES_FATAL_ERROR;
    if (!conn) {
        sent.error = QStringLiteral("Нет соединения с сервером базы данных.");
        return false;
    }
    // A connection the server ended while it was idle shows as ended only once
    // what the server sent before closing it has been read: its reason (parsed,
    // it reaches the notice receiver), then the end. Neither read waits.
    for (int round = 0; round < 3 && PQstatus(conn) == CONNECTION_OK; ++round) {
        if (!PQconsumeInput(conn))
            break;
        PQisBusy(conn);
    }
    if (PQstatus(conn) == CONNECTION_OK)
        return true;
    if (m_endedBy.isEmpty()) {
        m_endedBy = connectionEndCause(conn);
        m_endedState = SqlState::ConnectionLost;
    }
    if (m_inTransaction) {
        m_transactionLost = true;
        m_inTransaction = false;
    }
    if (m_transactionLost) {
        // The server rolled the transaction back as the connection ended: its
        // owner may close it; anything else it sends would run without it.
        bool commits = false;
        if (endsTransaction(sql, commits)) {
            m_transactionLost = false;
            if (!commits) {
                sent.status = PGRES_COMMAND_OK;
                return false;
            }
        }
        sent.error = serverErrorText(m_endedState, m_endedBy,
                                     QStringLiteral("изменения незавершённой транзакции не сохранены"));
        return false;
    }
    // One action, one outcome: once one of its reads failed, the rest of it
    // does not come from a connection opened meanwhile.
    if (actionFailed()) {
        sent.error = serverErrorText(m_endedState, m_endedBy);
        return false;
    }
    return reopen(sent.error);
}

bool CDbConnection::reopen(QString &error)
{
    PQreset(conn);
    if (PQstatus(conn) != CONNECTION_OK) {
        error = serverErrorText(SqlState::CannotConnect, readableClientMessage(PQerrorMessage(conn)));
        return false;
    }
    m_inTransaction = false;
    const QString endedBy = m_endedBy;
    m_endedBy.clear();
    m_endedState.clear();
    if (reconnected)
        reconnected(endedBy);
    return true;
}

CDbConnection::Sent CDbConnection::send(const QString &sql, const QVector<QVariant> *params)
{
    Sent sent = sendNow(sql, params);
    if (isFailure(sent.status))
        m_lastFailure = sent.error;
    return sent;
}

CDbConnection::Sent CDbConnection::sendNow(const QString &sql, const QVector<QVariant> *params)
{
    Sent sent;
    if (!readyToSend(sql, sent))
        return sent;
    const bool inTransaction = m_inTransaction;
    sent.result = execute(sql, params);
    sent.status = PQresultStatus(sent.result);
    if (PQstatus(conn) != CONNECTION_OK) {
        if (m_endedBy.isEmpty()) {
            m_endedBy = connectionEndCause(conn);
            m_endedState = SqlState::ConnectionLost;
        }
        sent.error = serverErrorText(m_endedState, m_endedBy);
        m_transactionLost = inTransaction;
        m_inTransaction = false;
        return sent;
    }
    const PGTransactionStatusType transaction = PQtransactionStatus(conn);
    m_inTransaction = transaction == PQTRANS_INTRANS || transaction == PQTRANS_INERROR;
    if (isFailure(sent.status))
        sent.error = serverErrorText(sqlStateOf(sent.result), primaryMessage(sent.result, conn));
    else if (sent.status != PGRES_COMMAND_OK)
        sent.error = QString::fromUtf8(PQerrorMessage(conn));
    return sent;
}

int CDbConnection::execCommand(const QString &sql, QString &error)
{
    if (sql.isEmpty())
        return -1;
    const Sent sent = send(sql, nullptr);
    if (sent.status != PGRES_COMMAND_OK)
        error = sent.error;
    PQclear(sent.result);
    return sent.status;
}

int CDbConnection::execQuery(const QString &sql, PGresult *&result)
{
    if (sql.isEmpty())
        return -1;
    return takeQueryResult(send(sql, nullptr), result);
}

int CDbConnection::takeQueryResult(const Sent &sent, PGresult *&result)
{
    if (isFailure(sent.status))
        noteQueryFailure(sent.error);
    if (!sent.result)
        return -1;
    result = sent.result;
    return sent.status == PGRES_TUPLES_OK ? PQntuples(result) : 0;
}

void CDbConnection::noteQueryFailure(const QString &cause)
{
    for (CDbReadCheck *check : qAsConst(m_checks))
        check->noteFailure(cause);
}

bool CDbConnection::actionFailed() const
{
    for (const CDbReadCheck *check : m_checks)
        if (check->failed())
            return true;
    return false;
}

PGresult *CDbConnection::execute(const QString &sql, const QVector<QVariant> *params)
{
    const bool sent = params ? sendParams(sql, *params)
                             : PQsendQuery(conn, sql.toUtf8().constData()) == 1;
    if (!sent)
        return nullptr;
    // As PQexec: the last result, but not past a COPY or the end of the
    // connection. A server that ends the connection during the statement says
    // why in a result of its own before the last one, which tells only that
    // the connection closed.
    PGresult *last = nullptr;
    while (PGresult *next = PQgetResult(conn)) {
        if (endsConnection(next)) {
            m_endedBy = primaryMessage(next, conn);
            m_endedState = endedState(sqlStateOf(next));
        }
        PQclear(last);
        last = next;
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH
            || PQstatus(conn) == CONNECTION_BAD)
            break;
    }
    return last;
}

bool CDbConnection::sendParams(const QString &sql, const QVector<QVariant> &params)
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
    return PQsendQueryParams(conn, sql.toUtf8().constData(), static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0)
           == 1;
}

int CDbConnection::execCommandParams(const QString &sql, const QVector<QVariant> &params,
                                     QString &error, int *affectedRows)
{
    if (affectedRows)
        *affectedRows = 0;
    if (sql.isEmpty())
        return -1;
    const Sent sent = send(sql, &params);
    if (sent.status != PGRES_COMMAND_OK)
        error = sent.error;
    else if (affectedRows && sent.result)
        *affectedRows = QByteArray(PQcmdTuples(sent.result)).toInt();
    PQclear(sent.result);
    return sent.status;
}

int CDbConnection::execQueryParams(const QString &sql, const QVector<QVariant> &params,
                                   PGresult *&result)
{
    if (sql.isEmpty())
        return -1;
    return takeQueryResult(send(sql, &params), result);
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
