// Replaying the restore scripts additively: seed rows that already exist are
// not inserted again, and bulk-loaded rows are merged under fresh ids. Values
// taken from the scripts are bound as parameters, so quotes in them are harmless;
// table names come only from the fixed rule tables below.
#include "data/CDbConnection.h"
#include "data/InsertValues.h"

#include <QStringList>
#include <QTextStream>

namespace {

const QString kEndOfData = QStringLiteral("\\.");

// Position 0 stands for the first quoted text of the values.
constexpr int kFirstText = 0;

// Which existing row makes a seed INSERT redundant.
struct InsertRule
{
    QStringList tables;
    QString where;
    QVector<int> positions; // value positions, from 1, bound as $1, $2 ...
};

const QVector<InsertRule> &insertRules()
{
    static const QVector<InsertRule> rules = {
        {{"WINDSPEED", "VOLTAGE", "TYPE_SCHEME", "SUBSTATION", "SCHEME", "TYPEWIRES", "classwires",
          "STATION", "UsersRole"},
         "name = $1", {kFirstText}},
        {{"RANGES"}, "sname = $1", {kFirstText}},
        {{"Users"}, "UserName = $1", {kFirstText}},
        {{"TROSWIRE", "CONFIG", "NomDoc", "maps"}, "id = $1", {1}},
        {{"MARKWIRES"}, "name = $1 AND description = $2 AND c_w_id = $3", {2, 3, 4}},
        {{"LINE"}, "name = $1 AND sbs_id = $2", {2, 3}},
        {{"LINESEGMENT"}, "name = $1 AND length = $2", {2, 4}},
        {{"beta_table"}, "name = $1 AND val = $2", {2, 3}},
        {{"task"}, "l_id = $1 AND Upg1 = $2 AND scheme_id = $3", {2, 14, 4}},
        // The schema version is one row: any row there is the version.
        {{"TUNING"}, "true", {}},
    };
    return rules;
}

const InsertRule *insertRuleFor(const QString &table)
{
    for (const InsertRule &rule : insertRules())
        if (rule.tables.contains(table))
            return &rule;
    return nullptr;
}

// How the rows of a bulk load are merged: field 1 (the row's own id) is
// replaced by a fresh one, fields 2... go to the columns in order, and a row
// is skipped when one with equal check fields exists.
struct CopyRule
{
    QString table;
    QString idColumn;
    QStringList columns;
    QVector<int> checkFields;

    QString checkSql() const
    {
        QStringList conditions;
        for (int i = 0; i < checkFields.size(); ++i)
            conditions << QStringLiteral("%1 = $%2").arg(columns.at(checkFields.at(i) - 2)).arg(i + 1);
        return QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, conditions.join(" AND "));
    }

    QString insertSql() const
    {
        QStringList places;
        for (int i = 0; i <= columns.size(); ++i)
            places << QStringLiteral("$%1").arg(i + 1);
        return QStringLiteral("INSERT INTO %1(%2, %3) VALUES(%4)")
            .arg(table, idColumn, columns.join(", "), places.join(", "));
    }
};

const QVector<CopyRule> &copyRules()
{
    static const QVector<CopyRule> rules = {
        {"public._beta_table", "id", {"name", "val"}, {2, 3}},
        {"public._classwires", "id", {"name"}, {2}},
        {"public._markwires", "mk_w_id", {"name", "description", "c_w_id"}, {2, 3, 4}},
        {"public._typewires", "t_w_id", {"name", "mk_w_id", "sal", "sst", "mal", "mst", "dpr", "r20", "b", "dst"}, {2}},
        {"public._voltage", "vlt_id", {"name", "description"}, {2}},
        {"public._windspeed", "w_s_id", {"name", "ball", "min", "max", "avg"}, {2}},
        {"public._line", "l_id", {"name", "sbs_id", "sbs_id_2", "vlt_id"}, {2, 3}},
        {"public._linesegment", "l_s_id", {"name", "l_id", "length", "p_count", "t_w_id"}, {2, 4}},
        {"public._task", "task_id",
         {"l_id", "l_segment", "scheme_id", "vlt_id", "i_pt", "xsys1", "xsys2", "rsys1", "rsys2", "rzaz1",
          "rzaz2", "rzem", "upg1", "upg2", "xyd", "culc_rezalt", "data_calc", "user_who_calc", "xpeak1",
          "xpeak2", "currentfusion", "createcomment"},
         {2, 14, 4}},
    };
    return rules;
}

const CopyRule *copyRuleFor(const QString &table)
{
    for (const CopyRule &rule : copyRules())
        if (rule.table == table)
            return &rule;
    return nullptr;
}

// A field of COPY's text format: \N is NULL, backslash escapes are undone.
QVariant copyFieldValue(const QString &field)
{
    if (field == QLatin1String("\\N"))
        return QVariant();
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar e = field.at(++i);
        switch (e.unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'v': out += QLatin1Char('\v'); break;
        default: out += e; break;
        }
    }
    return out;
}

QVariant insertValueParam(const InsertValue &value)
{
    return value.text.isNull() ? QVariant() : QVariant(value.text);
}

// The values a rule compares, or fewer when the statement lacks some.
QVector<QVariant> checkParams(const InsertRule &rule, const QVector<InsertValue> &values)
{
    QVector<QVariant> params;
    for (int position : rule.positions) {
        if (position != kFirstText) {
            if (position <= values.size())
                params << insertValueParam(values.at(position - 1));
            continue;
        }
        for (const InsertValue &v : values)
            if (v.quoted) {
                params << v.text;
                break;
            }
    }
    return params;
}

// Quotes a hexadecimal picture value (0x...) up to the "," that ends it.
void quoteHexPicture(QString &statement)
{
    const int hex = statement.indexOf(QLatin1String("0x"));
    if (hex < 0)
        return;
    statement.insert(hex, QLatin1Char('\''));
    const int comma = statement.indexOf(QLatin1Char(','), hex);
    if (comma >= 0)
        statement.insert(comma, QLatin1Char('\''));
}

}

void CDbConnection::copyFromStream(QTextStream &stream, const QString &copyCommand)
{
    PGresult *res = PQexec(conn, copyCommand.toUtf8().constData());
    const bool copying = PQresultStatus(res) == PGRES_COPY_IN;
    PQclear(res);
    QString line;
    while (stream.readLineInto(&line)) {
        if (copying) {
            const QByteArray data = line.toUtf8() + '\n';
            PQputCopyData(conn, data.constData(), data.size());
        }
        if (line == kEndOfData)
            break;
    }
    // Also ends a block whose stream stopped short of its end-of-data line.
    if (copying) {
        PQputCopyEnd(conn, nullptr);
        while (PGresult *r = PQgetResult(conn))
            PQclear(r);
    }
}

bool CDbConnection::isTableEmpty(const QString &table)
{
    PGresult *res = nullptr;
    if (execQueryParams(QStringLiteral("SELECT to_regclass($1)::text"), {table}, res) != 1
        || PQgetisnull(res, 0, 0)) {
        clearResult(res);
        return true;
    }
    const QString relation = cellText(res, 0, 0);
    clearResult(res);
    const int rows = execQuery(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(relation), res);
    const bool empty = PQresultStatus(res) != PGRES_TUPLES_OK || rows == 0;
    clearResult(res);
    return empty;
}

void CDbConnection::mergeInsertStatement(QString &statement)
{
    const QString table = statement.split(QLatin1Char(' ')).value(2);
    if (table == QLatin1String("SCHEME"))
        quoteHexPicture(statement);
    if (const InsertRule *rule = insertRuleFor(table)) {
        const QVector<QVariant> params = checkParams(*rule, parseInsertValues(statement));
        if (params.size() == rule->positions.size()) {
            PGresult *res = nullptr;
            const int found = execQueryParams(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, rule->where), params, res);
            clearResult(res);
            if (found > 0)
                return;
        }
    }
    QString error;
    execCommand(statement, error);
}

void CDbConnection::mergeCopyRows(QTextStream &stream, const QString &copyCommand)
{
    const CopyRule *rule = copyRuleFor(copyCommand.split(QLatin1Char(' ')).value(1));
    int nextId = 1;
    if (rule) {
        PGresult *res = nullptr;
        if (execQuery(QStringLiteral("SELECT GREATEST(COALESCE(MAX(%1), 0), 0) + 1 FROM %2")
                          .arg(rule->idColumn, rule->table), res) == 1)
            nextId = cellText(res, 0, 0).toInt();
        clearResult(res);
    }

    QString line;
    while (stream.readLineInto(&line) && line != kEndOfData) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (!rule || fields.size() < rule->columns.size() + 1)
            continue;
        QVector<QVariant> check;
        for (int field : rule->checkFields)
            check << copyFieldValue(fields.at(field - 1));
        PGresult *res = nullptr;
        const int found = execQueryParams(rule->checkSql(), check, res);
        clearResult(res);
        if (found > 0)
            continue;
        QVector<QVariant> row{nextId};
        for (int field = 2; field <= rule->columns.size() + 1; ++field)
            row << copyFieldValue(fields.at(field - 1));
        QString error;
        execCommandParams(rule->insertSql(), row, error);
        ++nextId; // a refused row still uses up its id
    }
}
