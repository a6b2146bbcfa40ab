#pragma once

#include "exchange/V3CompactCopy.h"
#include "exchange/V3Source.h"

#include <QFile>
#include <QString>
#include <QVariant>

#include <memory>

class QSqlQuery;

// The rows of one statement on a compact database file, walked the way an
// ADO recordset is: end of rows, field count, a field's value, next row.
class V3Recordset
{
public:
    explicit V3Recordset(std::unique_ptr<QSqlQuery> query);
    ~V3Recordset();

    bool eof() const { return m_eof; }
    int fieldCount() const;
    // False when the field cannot be obtained; a NULL is a null QVariant.
    bool fieldValue(int position, QVariant *value) const;
    void moveNext();

private:
    std::unique_ptr<QSqlQuery> m_query;
    bool m_eof = true;
};

// The previous version's compact database file, opened through the ODBC
// driver named in vintaro.ini ([V3] compactDriver, SQLite3 unless set) with
// a private copy of the file as its database and the password of [V3]
// compactPassword. The driver is told never to create a missing file.
class V3CompactFile
{
public:
    // Whether the driver took the file; a file that is no database of its
    // kind may still open and only fail its first statement. The file
    // never changes; an object opens one file. `refusal` tells, in Russian,
    // why the file itself was refused before the driver saw it (missing, no
    // regular file, a symbolic link); it stays empty when the driver failed.
    bool open(const QString &path, QString &refusal);
    // Runs a statement; no recordset when it failed.
    std::unique_ptr<V3Recordset> execute(const QString &sql);

private:
    QString driverFileName(const QString &driver, const QString &path);

    // Removed after the connection and the file below are closed.
    V3CompactCopy m_copy;
    // Open while the driver reads it; closed after the connection.
    QFile m_file;
    V3Source m_source;
};
