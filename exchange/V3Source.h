#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QSqlDatabase;

// One connection to a previous-version database through Qt's ODBC driver,
// under a connection name of its own, closed when the object goes. Rows come
// as values by position; a NULL is a null QVariant, never confused with an
// empty text by the callers that tell them apart.
class V3Source
{
public:
    V3Source();
    ~V3Source();
    V3Source(const V3Source &) = delete;
    V3Source &operator=(const V3Source &) = delete;

    // Opens the connection string as it stands; false with the driver's text in errorText().
    bool open(const QString &connectionString);
    bool isOpen() const;
    QString errorText() const { return m_error; }

    using RowHandler = std::function<void(const QVector<QVariant> &values)>;
    // Runs the query and hands over every row it returns, in the server's
    // order; false when the query failed.
    bool readRows(const QString &sql, const RowHandler &handle);

    // The open connection, for a caller that walks its own queries.
    QSqlDatabase database() const;

    // An attribute value of an ODBC connection string: one holding ";", "{" or
    // "}" goes in braces with "}" doubled, so it can add no attribute.
    static QString odbcValue(const QString &value);
    // The value in braces, "}" doubled: how a driver name is always written.
    static QString odbcBraced(const QString &name);

private:
    void close();

    QString m_name;
    QString m_error;
};
