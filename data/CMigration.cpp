/*
 * Builds the database by reading the compact-edition resource script and then the migration script
 * statement by statement. INSERT statements and COPY data are merged into whatever rows already
 * exist, and every other statement runs with its error ignored. After both scripts, the id
 * sequences are moved forward, and the result is judged only by checking that the listed tables
 * and seeded rows exist. upgrade reads the schema version from TUNING, drops and adds what that
 * version calls for, then runs the same restore. All database work goes through g_dbConnection,
 * and every message goes through m_notifier.
 */
#include "data/CMigration.h"
#include "ui_CMigration.h"

#include "data/CDbConnection.h"
#include "data/RestoreScriptReader.h"
#include "resources/VintaroResources.h"

namespace {

// Both paths are Qt resources; the constructor's vintaroInitResources call registers them, so the
// methods that open them rely on that having run.
const QString kCompactEditionScript = QStringLiteral(":/dbVintaro.sqlce");
const QString kMigrationScript = QStringLiteral(":/Migration.sql");
const QString kErrorTitle = QStringLiteral("Ошибка");

// The schema version from which the database is current.
constexpr int kCurrentVersion = 102;

// Checked against pg_tables, which holds unquoted names folded to lowercase, hence the lowercase
// spelling; TUNING is absent here and is caught only by kRequiredRows.
const char *const kTables[] = {
    "beta_table", "classwires", "config", "line", "linesegment", "log", "maps", "markwires", "nomdoc",
    "opory", "ranges", "scheme", "station", "substation", "task", "transformator", "troswire",
    "type_scheme", "typewires", "users", "usersrole", "voltage", "windspeed", "typewires_user",
    "troswire_user"};

// The seeded rows the program cannot start without, and how to find each.
struct RequiredRow
{
    // The label shown in the failure message when the row is absent.
    const char *what;
    // The row counts as present when this query returns at least one row.
    const char *query;
};
const RequiredRow kRequiredRows[] = {
    {"CONFIG id=0", "SELECT 1 FROM CONFIG WHERE id = 0"},
    {"TUNING", "SELECT 1 FROM TUNING"},
    {"Users id=1", "SELECT 1 FROM Users WHERE Id = 1"},
    {"UsersRole id=1", "SELECT 1 FROM UsersRole WHERE Id = 1"},
    {"UsersRole id=2", "SELECT 1 FROM UsersRole WHERE Id = 2"},
    {"UsersRole id=3", "SELECT 1 FROM UsersRole WHERE Id = 3"},
    {"UsersRole id=4", "SELECT 1 FROM UsersRole WHERE Id = 4"},
    {"UsersRole id=5", "SELECT 1 FROM UsersRole WHERE Id = 5"}};

// Sets each id sequence past the seeded rows.
const char *const kSequenceCommands[] = {
    "select setval('voltage_vlt_id_seq', (select max( vlt_id ) + 1 from  VOLTAGE));",
    "select setval('classwires_id_seq', (select max( id ) + 1 from  classwires));",
    "select setval('markwires_mk_w_id_seq', (select max(mk_w_id) + 1 from  MARKWIRES));",
    "select setval('beta_table_id_seq', (select max(id) + 1 from  beta_table));",
    "select setval('typewires_t_w_id_seq', (select max(t_w_id) + 1 from  TYPEWIRES));",
    "select setval('troswire_id_seq', (select max(id) + 1 from  TROSWIRE));",
    "select setval('windspeed_w_s_id_seq', (select max(w_s_id) + 1 from  WINDSPEED));",
    "select setval('station_id_seq', (select max(id) + 1 from  STATION));",
    "select setval('substation_sbs_id_seq', (select max(sbs_id) + 1 from  SUBSTATION));",
    "select setval('line_l_id_seq', (select max(l_id) + 1 from  LINE));",
    "select setval('linesegment_l_s_id_seq', (select max(l_s_id) + 1 from  LINESEGMENT));",
    "select setval('nomdoc_id_seq', (select max(id) + 1 from  nomdoc));",
    "select setval('transformator_id_seq', (select max(id) + 1 from  transformator));",
    "select setval('opory_id_seq', (select max(id) + 1 from  opory));"};

}

// m_boxes is declared before m_notifier, so it is already built when its address is taken as the
// fallback.
CMigration::CMigration(QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent)
    , ui(new Ui::CMigration)
    , m_boxes(this)
    , m_notifier(notifier ? notifier : &m_boxes)
{
    vintaroInitResources();
    ui->setupUi(this);
}

CMigration::~CMigration()
{
    delete ui;
}

// Runs one query per table; a query that fails gives fewer than one row and so also marks its
// table missing.
QStringList CMigration::missingTables()
{
    QStringList missing;
    for (const char *table : kTables) {
        PGresult *res = nullptr;
        const int rows = g_dbConnection.execQuery(
            QStringLiteral("SELECT EXISTS (SELECT FROM pg_tables WHERE schemaname = 'public' AND tablename  = '%1');")
                .arg(QLatin1String(table)),
            res);
        // PostgreSQL returns a boolean in text form as "t" or "f", so anything else, including an
        // empty cell, counts as absent.
        if (rows < 1 || cellText(res, 0, 0) != QLatin1String("t"))
            missing << QLatin1String(table);
        g_dbConnection.clearResult(res);
    }
    return missing;
}

// A failed query and an empty result are treated alike: the row is reported missing.
QStringList CMigration::missingRequiredRows()
{
    QStringList missing;
    for (const RequiredRow &row : kRequiredRows) {
        PGresult *res = nullptr;
        if (g_dbConnection.execQuery(QLatin1String(row.query), res) < 1)
            missing << QLatin1String(row.what);
        g_dbConnection.clearResult(res);
    }
    return missing;
}

int CMigration::checkTables()
{
    return missingTables().size();
}

// The server's reason is dropped; restoreDatabase finds out whether things worked from its final
// checks instead.
void CMigration::runSilently(const QString &sql)
{
    QString error;
    g_dbConnection.execCommand(sql, error);
}

// On an open failure the connection is closed as well as reported, which runMigrationScript does
// not do.
bool CMigration::runCompactEditionScript()
{
    RestoreScriptReader script(RestoreScriptReader::CompactEdition);
    if (!script.open(kCompactEditionScript)) {
        m_notifier->critical(kErrorTitle, QStringLiteral("Не удается открыть CE базу"));
        g_dbConnection.disconnectFromServer();
        return false;
    }
    QString statement;
    while (script.nextStatement(statement)) {
        if (statement.contains(QLatin1String("INSERT"))) {
            g_dbConnection.mergeInsertStatement(statement);
        } else if (statement.contains(QLatin1String("COPY"))) {
            // A COPY statement starts "COPY <table> ...", so the second space-separated word is
            // the table; value(1) gives an empty name when there is no second word.
            const QString table = statement.split(QLatin1Char(' ')).value(1);
            // An empty table takes the rows as a bulk copy; a table that already holds rows gets
            // them merged, so existing data stays.
            if (g_dbConnection.isTableEmpty(table))
                g_dbConnection.copyFromStream(script.stream(), statement);
            else
                g_dbConnection.mergeCopyRows(script.stream(), statement);
        } else {
            runSilently(statement);
        }
    }
    return true;
}

// Same loop as the compact-edition script, but in this dialect COPY blocks are not handled
// separately.
bool CMigration::runMigrationScript()
{
    RestoreScriptReader script(RestoreScriptReader::PostgreSql);
    if (!script.open(kMigrationScript)) {
        m_notifier->critical(kErrorTitle, QStringLiteral("Невозможно открыть Migration.sql"));
        return false;
    }
    QString statement;
    while (script.nextStatement(statement)) {
        if (statement.contains(QLatin1String("INSERT")))
            g_dbConnection.mergeInsertStatement(statement);
        else
            runSilently(statement);
    }
    return true;
}

bool CMigration::restoreDatabase()
{
    // The scripts run in this order, and a script that cannot be opened stops the restore before
    // any sequence is set.
    if (!runCompactEditionScript() || !runMigrationScript())
        return false;
    // Each sequence is set to the largest seeded id plus one, so new rows do not reuse a seeded
    // id.
    for (const char *command : kSequenceCommands)
        runSilently(QLatin1String(command));

    // Statements fail silently one by one, so only the result tells whether it worked.
    const QStringList tables = missingTables();
    const QStringList rows = missingRequiredRows();
    if (!tables.isEmpty() || !rows.isEmpty()) {
        QStringList text{QStringLiteral("База данных не восстановлена.")};
        if (!tables.isEmpty())
            text << QStringLiteral("Отсутствуют таблицы: %1").arg(tables.join(QStringLiteral(", ")));
        if (!rows.isEmpty())
            text << QStringLiteral("Отсутствуют записи: %1").arg(rows.join(QStringLiteral(", ")));
        m_notifier->critical(kErrorTitle, text.join(QLatin1Char('\n')));
        return false;
    }
    m_notifier->information(QStringLiteral("Внимание"), QStringLiteral("База данных восстановлена"));
    return true;
}

// Reads only the "INSERT INTO SCHEME" statements and turns each into an UPDATE of the scheme's img
// column.
bool CMigration::loadSchemeImages(QString *error)
{
    RestoreScriptReader script(RestoreScriptReader::CompactEdition);
    if (!script.open(kCompactEditionScript)) {
        if (error)
            *error = QStringLiteral("Не удается открыть CE базу");
        return false;
    }
    int schemes = 0;
    int notSet = 0;
    QString serverError;
    QString statement;
    while (script.nextStatement(statement)) {
        if (!statement.contains(QLatin1String("INSERT INTO SCHEME")))
            continue;
        // Relies on the column order of the scheme rows and on descriptions without commas.
        const QStringList parts = statement.split(QLatin1Char(','));
        // Statements with fewer than nine comma pieces are skipped and do not count towards
        // schemes.
        if (parts.size() < 9)
            continue;
        // The id is the text after the first "(" in the sixth piece: with six listed columns, a
        // piece such as "f) VALUES (7" gives "7".
        const QString id = parts.at(5).split(QLatin1Char('(')).value(1);
        QString picture = parts.at(8);
        // Removes the N of a Unicode literal, then the quotes, and turns doubled quotes back into
        // single ones: N'a''b' becomes a'b.
        if (picture.startsWith(QLatin1Char('N')))
            picture.remove(0, 1);
        if (picture.startsWith(QLatin1Char('\'')) && picture.endsWith(QLatin1Char('\'')))
            picture = picture.mid(1, picture.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        int updated = 0;
        const int status = g_dbConnection.execCommandParams(
            QStringLiteral("UPDATE SCHEME SET img=$1 WHERE scheme_id=$2"), {picture, id}, serverError, &updated);
        ++schemes;
        // A scheme counts as not set when the server refused the update or no row had that id;
        // serverError keeps only the last reason.
        if (status != PGRES_COMMAND_OK || updated == 0)
            ++notSet;
    }
    // A script with no scheme statements also returns true.
    if (notSet == 0)
        return true;
    if (error)
        *error = QStringLiteral("Не заданы рисунки схем: %1 из %2. %3").arg(notSet).arg(schemes).arg(serverError.trimmed()).trimmed();
    return false;
}

bool CMigration::upgrade()
{
    PGresult *res = nullptr;
    int version = 0;
    // The version is the second column of the first TUNING row; a missing table or no row leaves
    // it at 0.
    if (g_dbConnection.execQuery(QStringLiteral("SELECT * FROM TUNING"), res) > 0)
        version = cellText(res, 0, 1).toInt();
    g_dbConnection.clearResult(res);

    // Versions of 102 or more need nothing.
    if (version >= kCurrentVersion)
        return true;
    if (version == 0) {
        // The drops repeat across the branches; dropping a table that is already gone just fails
        // silently.
        runSilently(QStringLiteral("DROP TABLE TUNING"));
        // At version 0 the pictures are set before the restore, and the result is not checked.
        loadSchemeImages();
    }
    if (version <= 1) {
        runSilently(QStringLiteral("DROP TABLE TUNING"));
        runSilently(QStringLiteral("ALTER TABLE Task ADD COLUMN ParamSys1 text"));
        runSilently(QStringLiteral("ALTER TABLE Task ADD COLUMN ParamSys2 text"));
        runSilently(QStringLiteral("ALTER TABLE Task ADD COLUMN Interface text"));
    }
    runSilently(QStringLiteral("DROP TABLE TUNING"));
    // The restore re-creates the catalogue of wire types whole; user-defined ones stay.
    runSilently(QStringLiteral("DROP TABLE TYPEWIRES"));
    // The restore must bring TUNING back, since missingRequiredRows demands a row in it.
    return restoreDatabase();
}
