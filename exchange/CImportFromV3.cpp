#include "exchange/CImportFromV3.h"

#include "data/CDbConnection.h"

namespace {

// An identifier the server will take for exactly this name.
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

CImportFromV3::CImportFromV3(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

int CImportFromV3::countRows(const QString &table, const QString &column, const QString &value)
{
    // Table and column must name a column of the database's own tables; they
    // are taken as the server folds unquoted names, and then quoted as found.
    PGresult *result = nullptr;
    const int found = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = lower($1) "
                       "AND column_name = lower($2)"),
        {table, column}, result);
    if (found < 0)
        return -1;
    const QString tableName = found > 0 ? cellText(result, 0, 0) : QString();
    const QString columnName = found > 0 ? cellText(result, 0, 1) : QString();
    g_dbConnection.clearResult(result);
    if (found == 0)
        return 0;

    // Compared as text, so no value can make the statement fail (an import
    // asks inside its transaction, which a failed statement would spoil).
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT 1 FROM %1 WHERE %2::text = $1")
                                                        .arg(quotedIdentifier(tableName), quotedIdentifier(columnName)),
                                                    {value.isNull() ? QStringLiteral("") : value}, result);
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    return rows;
}
