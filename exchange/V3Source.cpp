/*
 * Wraps one named QSqlDatabase connection over the QODBC3 driver. The name comes from a
 * process-wide atomic counter, so each V3Source gets its own entry in Qt's connection registry.
 * open drops any earlier connection first, readRows runs a forward-only query and hands each row
 * to the handler, and close removes the registry entry, which the destructor also does.
 */
#include "exchange/V3Source.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QAtomicInt g_sourceCounter;
}

V3Source::V3Source()
    : m_name(QStringLiteral("vintaro-v3-source-%1").arg(g_sourceCounter.fetchAndAddRelaxed(1)))
{
}

V3Source::~V3Source()
{
    close();
}

bool V3Source::open(const QString &connectionString)
{
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC3"), m_name);
    db.setDatabaseName(connectionString);
    if (db.open()) {
        m_error.clear();
        return true;
    }
    m_error = db.lastError().text();
    return false;
}

bool V3Source::isOpen() const
{
    // contains is checked first so that database() is never asked for a name that was not added or
    // has already been removed.
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool V3Source::readRows(const QString &sql, const RowHandler &handle)
{
    if (!isOpen())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        m_error = query.lastError().text();
        return false;
    }
    const int columns = query.record().count();
    QVector<QVariant> values(columns);
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            values[i] = query.isNull(i) ? QVariant() : query.value(i);
        handle(values);
    }
    return true;
}

void V3Source::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The handle is scoped so it is destroyed before removeDatabase; Qt warns when a
        // connection is removed while handles to it are still alive.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase V3Source::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString V3Source::odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')))
        return value;
    return odbcBraced(value);
}

QString V3Source::odbcBraced(const QString &name)
{
    QString braced = name;
    braced.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}
