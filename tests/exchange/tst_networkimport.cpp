/*
 * Tests importing exchange XML into a database in steps, in the table order STATION, SUBSTATION,
 * VOLTAGE, LINE, CLASSWIRES, MARKWIRES, BETA_TABLE, TYPEWIRES, LINESEGMENT and TASK; the last step
 * runs only when tasks are imported. Each test makes its own TestDatabase and builds a file from
 * ImportFixtures rows, a golden file or an export. It runs importFile with a choice of checked
 * tree items, then compares per-step stored counts and skip lines with what the tables gained.
 * Rows found by their values or names are reused, and rows the server refuses become skip lines. A
 * failure outside a row, a lost connection or a stop leaves every table as it was. Most tests then
 * import the same file again, which must store nothing.
 */
#include "data/CDbConnection.h"
#include "exchange/ExchangeFeedback.h"
#include "exchange/NetworkExportWriter.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/NetworkGenerator.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QtTest>

#include <memory>

using namespace ImportFixtures;

namespace {

const QStringList kStepTables = {"STATION",    "SUBSTATION", "VOLTAGE",   "LINE",        "CLASSWIRES",
                                 "MARKWIRES",  "BETA_TABLE", "TYPEWIRES", "LINESEGMENT", "TASK"};

// The rows a step stored, as the database counts them.
QList<int> gained(const QMap<QString, int> &before, const QMap<QString, int> &after, int steps)
{
    // A table missing from either map counts as 0 there.
    const auto delta = [&](const char *table) { return after.value(table) - before.value(table); };
    // Differences come in step order. The wire-type step adds TYPEWIRES and TYPEWIRES_USER, since
    // the import may store a wire type in the user table, and steps = 9 drops TASK for imports
    // without tasks.
    const QList<int> all = {delta("STATION"),    delta("SUBSTATION"), delta("VOLTAGE"),
                            delta("LINE"),       delta("classwires"), delta("MARKWIRES"),
                            delta("beta_table"), delta("TYPEWIRES") + delta("TYPEWIRES_USER"),
                            delta("LINESEGMENT"), delta("TASK")};
    return all.mid(0, steps);
}

// Records the steps and the progress an import tells, and asks it to stop
// once the step whose caption begins with `stopAt` has begun.
class RecordingFeedback : public IExchangeFeedback
{
public:
    // The default empty stopAt never asks for a stop.
    explicit RecordingFeedback(const QString &stopAt = QString()) : m_stopAt(stopAt) {}
    void startStep(const QString &caption, qint64 total) override
    {
        // Every step adds a caption and a 0, so steps and done stay the same length, and a step
        // told no progress shows 0.
        steps << QStringLiteral("%1: %2").arg(caption).arg(total);
        done << 0;
    }
    // Only the last count of a step is kept.
    void advance(qint64 rows) override { done.last() = rows; }
    // The stop is asked for while the named step is the latest begun, so it is noticed only after
    // that step has started.
    bool isCancelled() const override { return !m_stopAt.isEmpty() && steps.last().startsWith(m_stopAt); }

    QStringList steps;  // "caption: total"
    QList<qint64> done; // per step, the last count told
private:
    QString m_stopAt;
};

// Stored counts of an import that found every row: 9 or 10 entries.
QList<int> zeros(int steps)
{
    return QVector<int>(steps, 0).toList();
}

QByteArray golden(const QString &name)
{
    // The file is looked up beside the test under golden/; one that cannot be opened gives empty
    // bytes rather than a failure here.
    QFile file(QFINDTESTDATA(QStringLiteral("golden/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A wire-type key of a database as the name of its row.
QHash<QString, QString> wireTypeNames(const TestDatabase &db)
{
    QHash<QString, QString> names;
    // User wire types are keyed as t_w_id + 1000, the form segments and task texts use for them.
    // Rows split at their first "|", so a name holding "|" stays whole.
    for (const QString &row : db.rows(QStringLiteral("SELECT t_w_id, name FROM TYPEWIRES UNION ALL "
                                                     "SELECT t_w_id + 1000, name FROM TYPEWIRES_USER")))
        names.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    return names;
}

// The same map for a table with id and name columns; the table name goes into the SQL as given.
QHash<QString, QString> namesById(const TestDatabase &db, const QString &table)
{
    QHash<QString, QString> names;
    for (const QString &row : db.rows(QStringLiteral("SELECT id, name FROM %1").arg(table)))
        names.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    return names;
}

// Each key inside an encoded text replaced by the name of its row.
QString named(QString text, QChar separator, QChar keyEnd, const QHash<QString, QString> &names)
{
    // Example: "12:5;90;5.5;|" split on "|" gives "12:5;90;5.5;" and an empty item. ":" is at 2,
    // so "12" becomes its wire name and ":5;90;5.5;" stays. The empty item, and any item starting
    // with keyEnd, are left alone. A missing key becomes e.g. "?12", and the Xyd item "51--0.42"
    // splits at its first "-" into key "51" and "--0.42".
    QStringList items = text.split(separator);
    for (QString &item : items) {
        const int end = item.indexOf(keyEnd);
        if (end > 0)
            item = names.value(item.left(end), QStringLiteral("?") + item.left(end)) + item.mid(end);
    }
    return items.join(separator);
}

// E.g. n = 1 in "2;135;12.5;1.25" turns "135" into a transformer name. A text of n items or fewer
// comes back as it is, and "-1" with no row becomes "?-1" in every database alike.
QString namedItem(const QString &text, int n, const QHash<QString, QString> &names)
{
    QStringList items = text.split(QLatin1Char(';'));
    if (n < items.size())
        items[n] = names.value(items.at(n), QStringLiteral("?") + items.at(n));
    return items.join(QLatin1Char(';'));
}

// Networks, substations, lines, segments and tasks of the generated networks
// by their natural keys: names, lengths, the names of wire types, towers and
// transformers named inside the tasks.
QStringList naturalContent(const TestDatabase &db, const QString &prefix)
{
    // Only networks named with the prefix and a space count, leaving out the seed rows and other
    // prefixes.
    const QString mine = QStringLiteral(" WHERE starts_with(n.name, '%1 ')").arg(prefix);
    const QString lines = QStringLiteral(" FROM LINE l JOIN SUBSTATION s ON s.sbs_id = l.sbs_id "
                                         "JOIN STATION n ON n.id = s.bs_id JOIN VOLTAGE v ON v.vlt_id = l.vlt_id");
    QStringList content;
    // Each query orders by names, or for segments by line name then key, so the list does not
    // depend on keys a database handed out.
    content << db.rows(QStringLiteral("SELECT 'network', n.name FROM STATION n") + mine + " ORDER BY 2");
    content << db.rows(QStringLiteral("SELECT 'substation', n.name, s.name FROM SUBSTATION s "
                                      "JOIN STATION n ON n.id = s.bs_id") + mine + " ORDER BY 3");
    content << db.rows(QStringLiteral("SELECT 'line', s.name, l.name, l.sbs_id_2, v.name") + lines + mine
                       + " ORDER BY 3");
    // Catalogue types match t_w_id directly and user types match at t_w_id + 1000; coalesce takes
    // whichever matched.
    content << db.rows(QStringLiteral("SELECT 'segment', l.name, g.name, g.length, g.p_count, "
                                      "coalesce(t.name, u.name) FROM LINESEGMENT g JOIN LINE l ON l.l_id = g.l_id "
                                      "JOIN SUBSTATION s ON s.sbs_id = l.sbs_id JOIN STATION n ON n.id = s.bs_id "
                                      "LEFT JOIN TYPEWIRES t ON t.t_w_id = g.t_w_id "
                                      "LEFT JOIN TYPEWIRES_USER u ON u.t_w_id + 1000 = g.t_w_id")
                       + mine + " ORDER BY l.name, g.l_s_id");
    // Keys inside task texts are resolved through this database's own tables, so equal content
    // across two databases means the texts point to rows of the same names.
    const QHash<QString, QString> wires = wireTypeNames(db);
    const QHash<QString, QString> towers = namesById(db, QStringLiteral("opory"));
    const QHash<QString, QString> transformers = namesById(db, QStringLiteral("transformator"));
    // One cell per task, its columns apart by a character no value holds
    // (l_segment itself holds the "|" that separates cells).
    for (const QString &row :
         db.rows(QStringLiteral("SELECT concat_ws(E'\\x1f', l.name, t.l_segment, t.Xyd, t.opory, t.ParamSys1, "
                                "t.ParamSys2, v.name, t.scheme_id, t.list_schemes_id, t.i_pt, t.Xsys1, t.Xsys2, "
                                "t.Rsys1, t.Rsys2, t.Rzaz1, t.Rzaz2, t.Rzem, t.Upg1, t.Upg2, t.culc_rezalt, "
                                "t.data_calc, t.user_who_calc, coalesce(t.Xpeak1::text, 'NULL'), "
                                "coalesce(t.Xpeak2::text, 'NULL'), coalesce(t.currentFusion::text, 'NULL'), "
                                "t.createComment, t.Interface) FROM TASK t "
                                "JOIN LINE l ON l.l_id = t.l_id JOIN SUBSTATION s ON s.sbs_id = l.sbs_id "
                                "JOIN STATION n ON n.id = s.bs_id JOIN VOLTAGE v ON v.vlt_id = t.vlt_id")
                 + mine + " ORDER BY t.data_calc")) {
        // concat_ws leaves out NULL arguments, so the three nullable numbers are turned into the
        // text NULL above to keep their cell positions.
        QStringList cells = row.split(QChar(0x1f));
        // Cells 1 to 5 are l_segment, Xyd, opory, ParamSys1 and ParamSys2; their keys become names
        // of wire types, tower types and transformers.
        cells[1] = named(cells[1], QLatin1Char('|'), QLatin1Char(':'), wires);
        cells[2] = named(cells[2], QLatin1Char(';'), QLatin1Char('-'), wires);
        cells[3] = namedItem(cells[3], 0, towers);
        cells[4] = namedItem(cells[4], 1, transformers);
        cells[5] = namedItem(cells[5], 1, transformers);
        content << QStringLiteral("task ") + cells.join(QStringLiteral(" ¦ "));
    }
    return content;
}

} // namespace

class TestNetworkImport : public QObject
{
    Q_OBJECT

private:
    // A second import of the same file and choice finds every row again.
    void expectSecondImportAddsNothing(const TestDatabase &db, const QByteArray &file, const NetworkImportChoice &choice,
                                       bool withTasks, const QStringList &skips)
    {
        // Counts are taken first, so the check covers rows stored and not just rows reported.
        const QMap<QString, int> before = tableCounts(db);
        const NetworkImportOutcome again = importFile(file, choice, withTasks);
        QVERIFY2(!again.failed, qPrintable(again.failure));
        // Ten steps with tasks, nine without, each storing 0.
        QCOMPARE(storedCounts(again), zeros(withTasks ? 10 : 9));
        // Rows refused the first time are refused again, with the same texts.
        QCOMPARE(skipLines(again), skips);
        QCOMPARE(tableCounts(db), before);
    }

private slots:
    void roundTripIntoASeedOnlyDatabase();
    void demonstrationNetworkIntoARestoredDatabase();
    void fileIntoTheDatabaseItCameFrom();
    void tasksWithoutASecondTransformerComeInOnce();
    void batchesLeaveOutOnlyTheRefusedRows();
    void progressIsToldAndAStopChangesNothing();
    void edgeCases_data();
    void edgeCases();
    void quotesAndStatementsInValues();
    void rowRefusedByTheServerIsSkipped();
    void lostConnectionChangesNothing();
    void failureOutsideARowChangesNothing();
};

void TestNetworkImport::roundTripIntoASeedOnlyDatabase()
{
    // Database A: two networks of generated data, with a wire type, a tower
    // type and a transformer that database B does not have.
    TestDatabase a;
    QVERIFY2(a.ok(), qPrintable(a.error()));
    NetworkSpec spec;
    spec.prefix = QStringLiteral("А");
    spec.networks = 2;
    spec.substationsPerNetwork = 2;
    spec.linesPerSubstation = 2;
    spec.segmentsPerLine = 3;
    spec.tasksPerLine = 2;
    QString error;
    QVERIFY2(generateNetworks(spec, &error), qPrintable(error));
    // The wire type of the first segment, the tower and first transformer of
    // the first task become rows of A's own, which B does not have.
    const QString firstTask = QStringLiteral(
        "(SELECT split_part(t.%1, ';', %2)::int FROM TASK t JOIN LINE l ON l.l_id = t.l_id "
        "WHERE starts_with(l.name, 'А ') ORDER BY t.task_id LIMIT 1)");
    // firstTask picks the first 'А ' task by key; %1 is a task column and %2 the ";" item read as
    // a number: item 1 of opory is its tower key, item 2 of ParamSys1 its transformer key. New
    // names and one changed value make these rows unlike any in B.
    QVERIFY(a.exec(QStringLiteral(
        "UPDATE TYPEWIRES SET name = 'АС-240/39 завода', mst = 306 WHERE t_w_id = (SELECT g.t_w_id FROM LINESEGMENT g "
        "JOIN LINE l ON l.l_id = g.l_id WHERE starts_with(l.name, 'А ') ORDER BY g.l_s_id LIMIT 1);"
        "UPDATE opory SET name = 'П110-3 особая', ab = 4.5 WHERE id = %1;"
        "UPDATE transformator SET name = 'ТМН-2500/110 особый', ukz_sn = NULL WHERE id = %2")
                       .arg(firstTask.arg("opory").arg(1), firstTask.arg("ParamSys1").arg(2))));
    // Taken before the export, with A's keys resolved to names.
    const QStringList original = naturalContent(a, spec.prefix);
    // The generated data does use the rows B lacks.
    QVERIFY(original.join('\n').contains(QStringLiteral("АС-240/39 завода")));
    QVERIFY(original.join('\n').contains(QStringLiteral("П110-3 особая")));
    QVERIFY(original.join('\n').contains(QStringLiteral("ТМН-2500/110 особый")));

    // The file of the prefix's networks, written from A.
    const QByteArray file = exportOfGenerated(spec.prefix, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));

    // Database B: the seed rows, plus one row in each table of the missing
    // rows, so that keys differ between the two databases.
    TestDatabase b;
    QVERIFY2(b.ok(), qPrintable(b.error()));
    // One extra row in each of these tables makes B hand out keys other than A's for the rows it
    // stores.
    QVERIFY(b.exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) "
        "VALUES ('Пустышка', 5, 1, 1, 1, 1, 1, 1, 2);"
        "INSERT INTO opory (name, cep, ab, bc, ca, a0, b0, c0, hab, hac) VALUES ('Пустышка', 1, 1, 1, 1, 1, 1, 1, 1, 1);"
        "INSERT INTO transformator (name, snom, uvn, usvn, usn, ussn, unn, usnn, ukz_vn, pkz, pxx, ixx) "
        "VALUES ('Пустышка', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)")));
    const QMap<QString, int> before = tableCounts(b);
    const NetworkImportChoice choice = everything(file);
    // 2 networks × 2 substations × 2 lines.
    QCOMPARE(choice.checkedLineIds.size(), 8);
    const NetworkImportOutcome outcome = importFile(file, choice, true);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(skipLines(outcome), QStringList());
    // 2 networks, 4 substations, 8 lines of seeded classes, the one new wire
    // type (a user type here), 24 segments and 16 tasks.
    QCOMPARE(storedCounts(outcome), (QList<int>{2, 4, 0, 8, 0, 0, 0, 1, 24, 16}));
    const QMap<QString, int> after = tableCounts(b);
    // The per-step counts the import reports match what B's tables gained.
    QCOMPARE(gained(before, after, 10), storedCounts(outcome));
    // Only the changed tower and transformer are new; every other one the tasks name was found by
    // its values.
    QCOMPARE(after.value("opory") - before.value("opory"), 1);
    QCOMPARE(after.value("transformator") - before.value("transformator"), 1);
    // Content resolved through B's tables equals A's, so the task texts were rewritten to B's new
    // keys.
    QCOMPARE(naturalContent(b, spec.prefix), original);

    // A second import changes neither the counts nor the content.
    expectSecondImportAddsNothing(b, file, choice, true, {});
    QCOMPARE(naturalContent(b, spec.prefix), original);
}

void TestNetworkImport::demonstrationNetworkIntoARestoredDatabase()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const QMap<QString, int> before = tableCounts(db);
    // Both golden files carry rows the seed database already has, so without tasks every step
    // stores 0 and no count moves.
    for (const QString &name : {QStringLiteral("line-east-west.xml"), QStringLiteral("demo-network-with-tasks.xml")}) {
        const QByteArray file = golden(name);
        const NetworkImportOutcome outcome = importFile(file, everything(file), false);
        QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
        QCOMPARE(storedCounts(outcome), zeros(9));
        QCOMPARE(skipLines(outcome), QStringList());
    }
    QCOMPARE(tableCounts(db), before);

    // Its one task names the seeded tower type 45 and transformers 135 and 136.
    const QByteArray file = golden(QStringLiteral("demo-network-with-tasks.xml"));
    // With tasks, the file's one task is stored; the seed holds no tasks, since the expected
    // counts below set TASK to 1 outright.
    const NetworkImportOutcome outcome = importFile(file, everything(file), true);
    QCOMPARE(storedCounts(outcome), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The keys in its texts stay 45, 135 and 136 because the rows they name are found in the seed;
    // the empty Xpeak1 is stored as NULL.
    QCOMPARE(db.rows(QStringLiteral("SELECT l_id, opory, vlt_id, Xpeak1 IS NULL, ParamSys1, ParamSys2 FROM TASK")),
             QStringList{QStringLiteral("4|45;9.21954;9.5;6.5|5|t|2;135;12.5;1.25|2;136;13.5;1.5")});
    QMap<QString, int> expected = before;
    expected["TASK"] = 1;
    QCOMPARE(tableCounts(db), expected);
    expectSecondImportAddsNothing(db, file, everything(file), true, {});
}

void TestNetworkImport::fileIntoTheDatabaseItCameFrom()
{
    // The first task's data_calc has fractional seconds, and the second leaves every nullable text
    // NULL; importing both back must still find them.
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Two tasks of the demonstration network, one with every text that may be
    // NULL left NULL (the export writes them empty).
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, Xyd, culc_rezalt, data_calc, "
        "user_who_calc, Xpeak1, createComment, ParamSys1, ParamSys2, Interface) VALUES "
        "(4, '1:5;90;11.67;0.6;0.9;-5;|2:5;90;20;0.6;0.9;-5;|24:5;90;10;0.6;0.9;-5;|', 13, '13;', "
        "'45;9.21954;9.5;6.5', 5, '1-0.42;2-0.421;24-0.419;', 'notsave', '2024-01-15 10:30:00.125', 'Администратор', "
        "0.35, 'Плавка', '2;135;12.5;1.25', '2;136;13.5;1.5', '0;'), "
        "(12, '', 13, NULL, NULL, 7, NULL, 'notsave', '2024-01-16 08:00:00', 'Администратор', NULL, NULL, NULL, NULL, "
        "NULL)")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NetworkExportWriter writer({"1"}, {"3", "2"}, {"4", "5", "6", "12"}, true);
    QVERIFY2(writer.write(&buffer), qPrintable(writer.errorString()));
    const QMap<QString, int> before = tableCounts(db);
    const NetworkImportOutcome outcome = importFile(buffer.data(), everything(buffer.data()), true);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    // Every row is found again, including the task whose NULL texts were written empty, and
    // nothing is stored.
    QCOMPARE(storedCounts(outcome), zeros(10));
    QCOMPARE(skipLines(outcome), QStringList());
    QCOMPARE(tableCounts(db), before);
}

void TestNetworkImport::tasksWithoutASecondTransformerComeInOnce()
{
    // Database A: tasks that name one melting transformer; the second power
    // system text says "none" as the calculation input writes it.
    TestDatabase a;
    QVERIFY2(a.ok(), qPrintable(a.error()));
    NetworkSpec spec;
    spec.prefix = QStringLiteral("Т");
    spec.linesPerSubstation = 2;
    spec.segmentsPerLine = 2;
    spec.tasksPerLine = 2;
    spec.transformersPerTask = 1;
    QString error;
    QVERIFY2(generateNetworks(spec, &error), qPrintable(error));
    // The "-1" items name no transformer; the text must come through as written.
    QVERIFY(a.exec(QStringLiteral("UPDATE TASK SET ParamSys2 = '-1;-1;0;0'")));
    const QByteArray file = exportOfGenerated(spec.prefix, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const NetworkImportChoice choice = everything(file);

    // Back into A: every task is there already.
    const QMap<QString, int> inA = tableCounts(a);
    // Importing back into A stores nothing and changes no count.
    const NetworkImportOutcome back = importFile(file, choice, true);
    QVERIFY2(!back.failed, qPrintable(back.failure));
    QCOMPARE(storedCounts(back), zeros(10));
    QCOMPARE(tableCounts(a), inA);

    // Into B: the tasks once, with their texts as written, and never again.
    TestDatabase b;
    QVERIFY2(b.ok(), qPrintable(b.error()));
    // The same file and choice go into B, made after A.
    const NetworkImportOutcome first = importFile(file, choice, true);
    QVERIFY2(!first.failed, qPrintable(first.failure));
    // The last entry is the TASK step: 4 tasks are stored in B.
    QCOMPARE(storedCounts(first).last(), 4);
    // Every task keeps "-1;-1;0;0"; the "-1" is not mapped as a key.
    QCOMPARE(b.rows(QStringLiteral("SELECT DISTINCT ParamSys2 FROM TASK")), QStringList{QStringLiteral("-1;-1;0;0")});
    expectSecondImportAddsNothing(b, file, choice, true, {});
}

void TestNetworkImport::batchesLeaveOutOnlyTheRefusedRows()
{
    TestDatabase db;
    // The check refuses lengths of 1000 or more, here the 5000 of segment 2200.
    QVERIFY2(db.exec(QStringLiteral("ALTER TABLE LINESEGMENT ADD CONSTRAINT short_segments CHECK (length < 1000)")),
             "constraint");
    // 2,500 segments of one line, more than two batches' worth: in the second
    // batch a length the server cannot read, in the third one its check
    // refuses, in each a wire type the file does not carry; a segment the file
    // repeats, and one equal to another but for how its length is written.
    const auto segment = [](int id, const QString &name, const QString &length, const QString &wireType) {
        return row("LINESEGMENT", {{"l_s_id", QString::number(id)}, {"name", name}, {"l_id", "100"},
                                   {"length", length}, {"p_count", "1"}, {"t_w_id", wireType}});
    };
    QStringList rows = baseRows();
    // The base rows already bring segment "уч. 1", stored before the generated ones.
    QStringList stored = {QStringLiteral("уч. 1")};
    QStringList skips;
    for (int k = 1; k <= 2500; ++k) {
        QString name = QStringLiteral("г. %1").arg(k);
        // Lengths repeat every 50 segments, e.g. 1 and 51 both get "1.5", so only names tell such
        // rows apart.
        QString length = QString::number(k % 50) + QStringLiteral(".5");
        QString wireType = QStringLiteral("1");
        // Segment 20 copies 19 exactly ("г. 19", "19.5"), and segment 30 copies 29 but writes
        // "29.50" for "29.5"; neither is stored nor reported.
        if (k == 20 || k == 30) {
            name = QStringLiteral("г. %1").arg(k - 1);
            length = QString::number((k - 1) % 50) + (k == 20 ? QStringLiteral(".5") : QStringLiteral(".50"));
        } else if (k == 10 || k == 1501 || k == 2400) {
            // 1040 is a user wire-type key the file carries no row for.
            wireType = QStringLiteral("1040");
            skips << QStringLiteral("LINESEGMENT «%1»: тип провода 1040 не передан в файле").arg(name);
        } else if (k == 1500) {
            // The server cannot read "1,5" as a number; the skip line joins the import's own words
            // and the server's message.
            length = QStringLiteral("1,5");
            skips << QStringLiteral("LINESEGMENT «%1»: Значение не является числом или записано неверно: "
                                    "invalid input syntax for type double precision: \"1,5\"")
                         .arg(name);
        } else if (k == 2200) {
            // 5000 breaks the check added above.
            length = QStringLiteral("5000");
            skips << QStringLiteral("LINESEGMENT «%1»: new row for relation \"linesegment\" violates check "
                                    "constraint \"short_segments\"")
                         .arg(name);
        } else {
            // Skips and stored names are both collected in file order, as the import reports them.
            stored << name;
        }
        rows << segment(2000 + k, name, length, wireType);
    }
    const QByteArray file = document(rows);
    const NetworkImportChoice choice = everything(file);
    const NetworkImportOutcome outcome = importFile(file, choice, false);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(skipLines(outcome), skips);
    // 2,500 segments minus 2 repeats and 5 refusals leave 2,493, plus "уч. 1" gives 2,494. The
    // earlier steps store the base network's station, substation and line and find the rest.
    QCOMPARE(storedCounts(outcome), (QList<int>{1, 1, 0, 1, 0, 0, 0, 0, stored.size()}));
    // Stored once each, in the order of the file.
    QCOMPARE(db.rows(QStringLiteral("SELECT g.name FROM LINESEGMENT g JOIN LINE l ON l.l_id = g.l_id "
                                    "WHERE l.name = 'ВЛ Н' ORDER BY g.l_s_id")),
             stored);
    // The same five skips appear again.
    expectSecondImportAddsNothing(db, file, choice, false, skips);
}

void TestNetworkImport::progressIsToldAndAStopChangesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QStringList rows = baseRows();
    // 1,500 segments plus the base row give 1,501 in the segment step.
    for (int k = 1; k <= 1500; ++k)
        rows << row("LINESEGMENT", {{"l_s_id", QString::number(2000 + k)}, {"name", QStringLiteral("г. %1").arg(k)},
                                    {"l_id", "100"}, {"length", "7"}, {"p_count", "1"}, {"t_w_id", "1"}});
    rows << task();
    const QByteArray file = document(rows);
    const QMap<QString, int> before = tableCounts(db);

    // Stopped as the segments begin: everything before is rolled back.
    RecordingFeedback stopping(QStringLiteral("Импорт таблицы 'LINESEGMENT'"));
    // Asked to stop once the segment step has begun.
    const NetworkImportOutcome stopped = importFile(file, everything(file), true, &stopping);
    QVERIFY(stopped.failed);
    QCOMPARE(stopped.failure, QStringLiteral("импорт прерван пользователем"));
    // Nine steps began; the ninth is the one that stopped.
    QCOMPARE(stopping.steps.size(), 9);
    // The rows of the first eight steps are gone again.
    QCOMPARE(tableCounts(db), before);

    // Each step with its rows, and the rows done by its end.
    RecordingFeedback told;
    const NetworkImportOutcome outcome = importFile(file, everything(file), true, &told);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(told.steps, (QStringList{"Импорт таблицы 'STATION': 1", "Импорт таблицы 'SUBSTATION': 1",
                                      "Импорт таблицы 'VOLTAGE': 1", "Импорт таблицы 'LINE': 1",
                                      "Импорт таблицы 'CLASSWIRES': 1", "Импорт таблицы 'MARKWIRES': 1",
                                      "Импорт таблицы 'BETA_TABLE': 1", "Импорт таблицы 'TYPEWIRES': 1",
                                      "Импорт таблицы 'LINESEGMENT': 1501", "Импорт таблицы 'TASK': 1"}));
    // Each step's done count reaches its total even where the row was found rather than stored, as
    // for VOLTAGE: told 1, stored 0.
    QCOMPARE(told.done, (QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1501, 1}));
    QCOMPARE(storedCounts(outcome), (QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1501, 1}));
}

void TestNetworkImport::edgeCases_data()
{
    QTest::addColumn<QString>("fixture");      // SQL run on the database before the import
    QTest::addColumn<QStringList>("rows");     // row elements added to the base network
    QTest::addColumn<QStringList>("checked");  // empty: everything in the tree
    QTest::addColumn<bool>("withTasks");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QStringList>("skips");
    QTest::addColumn<QStringList>("checks");   // SQL whose rows, joined by ", ", follow " => "

    // Class 20 is new to the database.
    const QString newWireClass = row("CLASSWIRES", {{"id", "20"}, {"name", "Класс новый"}});
    // A catalogue-format wire type with dst, maxtempinlongtime and sal as given; the other values
    // are fixed.
    const auto wire = [](const QString &id, const QString &name, const QString &mark, const QString &dst,
                         const QString &maxTemp, const QString &sal) {
        return row("TYPEWIRES", {{"t_w_id", id}, {"name", name}, {"mk_w_id", mark}, {"sal", sal}, {"sst", "39"},
                                 {"mal", "651"}, {"mst", "305"}, {"dpr", "2.16"}, {"r20", "0.12"}, {"b", "2"},
                                 {"dst", dst}, {"maxtempinlongtime", maxTemp}});
    };
    const auto segment = [](const QString &id, const QString &name, const QString &line, const QString &length,
                            const QString &wireType) {
        return row("LINESEGMENT", {{"l_s_id", id}, {"name", name}, {"l_id", line}, {"length", length},
                                   {"p_count", "1"}, {"t_w_id", wireType}});
    };
    const auto tower = [](const QString &id, const QString &name, const QString &ab) {
        return row("OPORY", {{"id", id}, {"delrecord_id", "0"}, {"name", name}, {"us_id", "5"}, {"cep", "1"},
                             {"ab", ab}, {"bc", "5.39"}, {"ca", "8.6"}, {"a0", "3"}, {"b0", "3"}, {"c0", "6"},
                             {"hab", "6"}, {"hac", "6"}});
    };
    const auto transformer = [](const QString &id, const QString &name, const QString &pkz) {
        return row("TRANSFORMATOR", {{"id", id}, {"delrecord_id", "0"}, {"name", name}, {"snom", "10"}, {"uvn", "115"},
                                     {"usvn", "110"}, {"usn", "38.5"}, {"ussn", "35"}, {"unn", "6.6"}, {"usnn", "6"},
                                     {"krpn_minus", "9"}, {"krpn_plus", "9"}, {"drpn", "1.78"}, {"ukz_vn", "10.5"},
                                     {"ukz_sn", ""}, {"ukz_nn", "6.5"}, {"pkz", pkz}, {"pxx", "17"}, {"ixx", "1.1"}});
    };
    // Per task, in time order: the name of the tower its opory text names, that text's second
    // item, and the names of the transformers its two power-system texts name; a key with no row
    // leaves the cell empty.
    const QString towerAndTransformerNames =
        "SELECT (SELECT name FROM opory WHERE id = split_part(t.opory, ';', 1)::int), split_part(t.opory, ';', 2), "
        "(SELECT name FROM transformator WHERE id = split_part(t.ParamSys1, ';', 2)::int), "
        "(SELECT name FROM transformator WHERE id = split_part(t.ParamSys2, ';', 2)::int) "
        "FROM TASK t ORDER BY t.data_calc";

    // The "-" marker checks nothing, yet the four dictionary rows are stored. The brand points to
    // the new class, the beta name's first item becomes the new class key, and the wire type goes
    // to the user table with its empty dst as NULL; STATION keeps its single row.
    QTest::newRow("nothing checked still brings the dictionaries")
        << QString() << QStringList{newWireClass,
                                    row("MARKWIRES", {{"mk_w_id", "21"}, {"name", "МН"}, {"description", ""}, {"c_w_id", "20"}}),
                                    row("BETA_TABLE", {{"id", "22"}, {"name", "20;2"}, {"val", "0,777"}}),
                                    row("TYPEWIRES", {{"t_w_id", "23"}, {"name", "Новый провод"}, {"mk_w_id", "21"},
                                                      {"sal", "1"}, {"sst", "1"}, {"mal", "1"}, {"mst", "1"},
                                                      {"dpr", "1"}, {"r20", "1"}, {"b", "22"}, {"dst", ""},
                                                      {"maxtempinlongtime", "80"}})}
        << QStringList{"-"} << false << QList<int>{0, 0, 0, 0, 1, 1, 1, 1, 0} << QStringList()
        << QStringList{"SELECT m.name, c.name FROM MARKWIRES m JOIN classwires c ON c.id = m.c_w_id "
                       "WHERE m.name = 'МН' => МН|Класс новый",
                       "SELECT b.name = c.id || ';2' FROM beta_table b, classwires c "
                       "WHERE b.val = '0,777' AND c.name = 'Класс новый' => t",
                       "SELECT u.name, u.dst IS NULL, u.maxtempinlongtime, m.name, b.val FROM TYPEWIRES_USER u "
                       "JOIN MARKWIRES m ON m.mk_w_id = u.mk_w_id JOIN beta_table b ON b.id = u.b "
                       "=> Новый провод|t|80|МН|0,777",
                       "SELECT count(*) FROM STATION => 1"};

    QTest::newRow("an unchecked line's task is not stored, its tower and transformer are")
        << QString()
        << QStringList{row("LINE", {{"l_id", "101"}, {"name", "ВЛ другая"}, {"sbs_id", "10"}, {"sbs_id_2", "0"},
                                    {"vlt_id", "5"}}),
                       task({{"l_id", "101"}, {"opory", "900;9;5.39;8.6"}, {"ParamSys1", "2;901;12.5;1.25"}}),
                       tower("900", "Опора новая", "9"), transformer("901", "Т новый", "80")}
        << QStringList{"S:1", "P:10", "L:100"} << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0} << QStringList()
        << QStringList{"SELECT count(*) FROM opory WHERE name = 'Опора новая' => 1",
                       "SELECT count(*), min(ukz_sn) IS NULL FROM transformator WHERE name = 'Т новый' => 1|t",
                       "SELECT count(*) FROM LINE WHERE name = 'ВЛ другая' => 0"};

    // Transformer 901 is named in both power-system texts of the first task yet stored once; the
    // second task names only tower 902.
    QTest::newRow("two towers, and one transformer named at both ends")
        << QString()
        << QStringList{task({{"opory", "900;9;5.39;8.6"}, {"ParamSys1", "2;901;12.5;1.25"},
                             {"ParamSys2", "2;901;13.5;1.5"}}),
                       task({{"opory", "902;10;6;9"}, {"data_calc", "2024-01-16 08:00:00"}}),
                       tower("900", "Опора А", "9"), tower("902", "Опора Б", "10"),
                       transformer("901", "Т двойной", "80")}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 2} << QStringList()
        << QStringList{towerAndTransformerNames + " => Опора А|9|Т двойной|Т двойной, Опора Б|10||",
                       "SELECT count(*) FROM transformator WHERE name = 'Т двойной' => 1"};

    // The stored tower 'Опора Х' differs in values but is reused by its name, keeping cep 2.
    // Transformer 901 differs from 'Т Х' only in pkz (81) and is stored anew, while 902 equals it
    // and is reused; so ParamSys1 points to the larger key and ParamSys2 to the smaller.
    QTest::newRow("a tower of a stored name stands for it, a transformer differing in one value does not")
        << QStringLiteral("INSERT INTO opory (name, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                          "VALUES ('Опора Х', 2, 1, 1, 1, 1, 1, 1, 1, 1);"
                          "INSERT INTO transformator (name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, "
                          "krpn_plus, drpn, ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx) VALUES "
                          "('Т Х', 10, 115, 110, 38.5, 35, 6.6, 6, 9, 9, 1.78, 10.5, NULL, 6.5, 80, 17, 1.1)")
        << QStringList{task({{"opory", "900;9;5.39;8.6"}, {"ParamSys1", "2;901;12.5;1.25"},
                             {"ParamSys2", "2;902;13.5;1.5"}}),
                       tower("900", "Опора Х", "9"), transformer("901", "Т Х", "81"), transformer("902", "Т Х", "80")}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 1} << QStringList()
        << QStringList{"SELECT count(*), min(cep) FROM opory WHERE name = 'Опора Х' => 1|2",
                       "SELECT pkz FROM transformator WHERE name = 'Т Х' ORDER BY id => 80, 81",
                       "SELECT split_part(t.ParamSys1, ';', 2)::int = max(x.id), split_part(t.ParamSys2, ';', 2)::int "
                       "= min(x.id), split_part(t.opory, ';', 1)::int = (SELECT id FROM opory WHERE name = 'Опора Х') "
                       "FROM TASK t, transformator x WHERE x.name = 'Т Х' GROUP BY t.task_id => t|t|t"};

    // Type 50 equals a catalogue type and 51 the stored user type, so the segments take keys 2 and
    // 1001 (user key 1 + 1000). The task texts change the same way: "50:b" becomes "2:b" and
    // "51--0.42" becomes "1001--0.42"; no wire type is stored.
    QTest::newRow("wire types equal to a catalogue or a user type")
        << QStringLiteral("INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, "
                          "maxTempInLongTime) VALUES ('Свой провод', 5, 240, 39, 651, 305, 2.16, 0.12, 2, NULL, 90)")
        << QStringList{row("TYPEWIRES", {{"t_w_id", "50"}, {"name", "АС-300/66"}, {"mk_w_id", "5"}, {"sal", "300"},
                                         {"sst", "66"}, {"mal", "794"}, {"mst", "515"}, {"dpr", "2.45"},
                                         {"r20", "0.102"}, {"b", "2"}, {"dst", "1.05"}, {"maxtempinlongtime", "90"}}),
                       wire("51", "Свой провод", "5", "", "90", "240"), segment("1001", "уч. 2", "100", "7", "50"),
                       segment("1002", "уч. 3", "100", "8", "51"),
                       task({{"l_segment", "1:a|50:b|51:c|"}, {"Xyd", "1-0.4;50-0.41;51--0.42;"}})}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 3, 1} << QStringList()
        << QStringList{"SELECT name, t_w_id FROM LINESEGMENT WHERE name LIKE 'уч.%' ORDER BY l_s_id "
                       "=> уч. 1|1, уч. 2|2, уч. 3|1001",
                       "SELECT l_segment, Xyd FROM TASK => 1:a|2:b|1001:c||1-0.4;2-0.41;1001--0.42;",
                       "SELECT count(*) FROM TYPEWIRES_USER => 1"};

    // "АС-240/39" and "~АС-240/39" both hold other values, so the new row is named "~~АС-240/39".
    // As the third user row it gets key 3, so its segment gets 1003.
    QTest::newRow("a name taken by other values gets \"~\" until it is free")
        << QStringLiteral("INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) VALUES "
                          "('АС-240/39', 5, 1, 1, 1, 1, 1, 1, 2), ('~АС-240/39', 5, 2, 2, 2, 2, 2, 2, 2)")
        << QStringList{wire("60", "АС-240/39", "5", "0.8", "90", "240"), segment("1001", "уч. 2", "100", "7", "60")}
        << QStringList() << false << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 2} << QStringList()
        << QStringList{"SELECT name FROM TYPEWIRES_USER ORDER BY t_w_id => АС-240/39, ~АС-240/39, ~~АС-240/39",
                       "SELECT t_w_id FROM LINESEGMENT WHERE name = 'уч. 2' => 1003"};

    // "~АС-240/39" holds the file's values and is reused: no new row, and the segment takes 1002.
    QTest::newRow("a \"~\" name with equal values stands for the wire type")
        << QStringLiteral("INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, "
                          "maxTempInLongTime) VALUES ('АС-240/39', 5, 1, 1, 1, 1, 1, 1, 2, NULL, NULL), "
                          "('~АС-240/39', 5, 240, 39, 651, 305, 2.16, 0.12, 2, 0.8, 90)")
        << QStringList{wire("60", "АС-240/39", "5", "0.8", "90", "240"), segment("1001", "уч. 2", "100", "7", "60")}
        << QStringList() << false << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 2} << QStringList()
        << QStringList{"SELECT count(*) FROM TYPEWIRES_USER => 2",
                       "SELECT t_w_id FROM LINESEGMENT WHERE name = 'уч. 2' => 1002"};

    // The stored '1;3' has the file's value '0,5', so it is kept and its class list gains the new
    // class key; class 77, which the file does not carry, is not added.
    QTest::newRow("a beta coefficient of a stored value unites the class lists")
        << QStringLiteral("INSERT INTO beta_table (name, val) VALUES ('1;3', '0,5')")
        << QStringList{newWireClass, row("BETA_TABLE", {{"id", "31"}, {"name", "20;3;77"}, {"val", "0,5"}}),
                       row("CLASSWIRES", {{"id", "3"}, {"name", "Фазный провод медный"}})}
        << QStringList() << false << QList<int>{1, 1, 0, 1, 1, 0, 0, 0, 1} << QStringList()
        << QStringList{"SELECT b.name = '1;3;' || c.id FROM beta_table b, classwires c "
                       "WHERE b.val = '0,5' AND c.name = 'Класс новый' => t",
                       "SELECT count(*) FROM beta_table WHERE val = '0,5' => 1"};

    // Network 9 is not in the file, so checked substation 11 is skipped; user type 1040 is not
    // carried, so the segment is skipped.
    QTest::newRow("a user-wire-type segment and a substation of a missing network are skipped")
        << QString()
        << QStringList{segment("1001", "уч. свой", "100", "3", "1040"),
                       row("SUBSTATION", {{"sbs_id", "11"}, {"name", "ПС ничья"}, {"bs_id", "9"}})}
        << QStringList{"S:1", "P:10", "P:11", "L:100"} << false << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1}
        << QStringList{"SUBSTATION «ПС ничья»: электрическая сеть не импортирована",
                       "LINESEGMENT «уч. свой»: тип провода 1040 не передан в файле"}
        << QStringList{"SELECT count(*) FROM SUBSTATION WHERE name = 'ПС ничья' => 0"};

    // Keys 77 and 78 have no rows in the file, so the texts are stored unchanged.
    QTest::newRow("texts naming a tower or transformer the file does not carry come in as written")
        << QString()
        << QStringList{task({{"opory", "77;9;5.39;8.6"}, {"ParamSys1", "2;78;12.5;1.25"}, {"ParamSys2", "-1;-1;0;0"}})}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 1} << QStringList()
        << QStringList{"SELECT opory, ParamSys1, ParamSys2 FROM TASK => 77;9;5.39;8.6|2;78;12.5;1.25|-1;-1;0;0"};

    // The copy differs only in task_id and is found as the same task.
    QTest::newRow("a task the file repeats is stored once")
        << QString() << QStringList{task(), task({{"task_id", "501"}})} << QStringList() << true
        << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 1} << QStringList() << QStringList{"SELECT count(*) FROM TASK => 1"};

    const QString longName = QString(101, QChar(0x429)); // "Щ" a hundred and one times
    // The server refuses the 101-character name for a column of at most 100, and the task naming
    // that tower is skipped too.
    QTest::newRow("a tower the file carries but cannot store skips its task")
        << QString()
        << QStringList{task({{"opory", "900;9;5.39;8.6"}}), tower("900", longName, "9")}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0}
        << QStringList{"OPORY «" + longName + "»: Значение длиннее, чем допускает поле базы данных: "
                                              "value too long for type character varying(100)",
                       "TASK «ВЛ Н, 2024-01-15 10:30:00.125»: тип опоры не импортирован"}
        << QStringList{"SELECT count(*) FROM TASK => 0"};

    // Skips are listed in the order found: the line without its substation and that line's task,
    // then the tower, then the task that names it.
    QTest::newRow("a refused tower is reported after the skips of the tasks before it")
        << QString()
        << QStringList{row("SUBSTATION", {{"sbs_id", "13"}, {"name", "ПС вторая"}, {"bs_id", "1"}}),
                       row("LINE", {{"l_id", "102"}, {"name", "ВЛ без ПС"}, {"sbs_id", "13"}, {"sbs_id_2", "0"},
                                    {"vlt_id", "5"}}),
                       task({{"l_id", "102"}}), task({{"task_id", "502"}, {"opory", "900;9;5.39;8.6"}}),
                       tower("900", longName, "9")}
        << QStringList{"S:1", "P:10", "L:100", "L:102"} << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0}
        << QStringList{"LINE «ВЛ без ПС»: подстанция не импортирована",
                       "TASK «ВЛ без ПС, 2024-01-15 10:30:00.125»: линия не импортирована",
                       "OPORY «" + longName + "»: Значение длиннее, чем допускает поле базы данных: "
                                              "value too long for type character varying(100)",
                       "TASK «ВЛ Н, 2024-01-15 10:30:00.125»: тип опоры не импортирован"}
        << QStringList{"SELECT count(*) FROM TASK => 0"};

    // Empty texts for nullable numbers go in as NULL, both in the user wire type and in the task.
    QTest::newRow("empty nullable numbers are stored as NULL")
        << QString()
        << QStringList{wire("61", "Без dst", "5", "", "", "240"), segment("1001", "уч. 2", "100", "7", "61"),
                       task({{"Xpeak1", ""}, {"Xpeak2", ""}, {"currentFusion", ""}})}
        << QStringList() << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 2, 1} << QStringList()
        << QStringList{"SELECT dst IS NULL, maxtempinlongtime IS NULL FROM TYPEWIRES_USER => t|t",
                       "SELECT Xpeak1 IS NULL, Xpeak2 IS NULL, currentFusion IS NULL FROM TASK => t|t|t"};

    // Only the row with "1,5" is refused; the next row of the same step is stored.
    QTest::newRow("a decimal comma spoils its row only")
        << QString() << QStringList{segment("1001", "уч. запятая", "100", "1,5", "1"),
                                    segment("1002", "уч. 2", "100", "1.5", "1")}
        << QStringList() << false << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 2}
        << QStringList{"LINESEGMENT «уч. запятая»: Значение не является числом или записано неверно: "
                       "invalid input syntax for type double precision: \"1,5\""}
        << QStringList{"SELECT name FROM LINESEGMENT WHERE name LIKE 'уч.%' ORDER BY l_s_id => уч. 1, уч. 2"};

    QTest::newRow("a line whose substation is not imported takes its segments and tasks along")
        << QString()
        << QStringList{row("SUBSTATION", {{"sbs_id", "13"}, {"name", "ПС вторая"}, {"bs_id", "1"}}),
                       row("LINE", {{"l_id", "102"}, {"name", "ВЛ без ПС"}, {"sbs_id", "13"}, {"sbs_id_2", "0"},
                                    {"vlt_id", "5"}}),
                       segment("1001", "уч. без ПС", "102", "3", "1"), task({{"l_id", "102"}})}
        << QStringList{"S:1", "P:10", "L:100", "L:102"} << true << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0}
        << QStringList{"LINE «ВЛ без ПС»: подстанция не импортирована",
                       "LINESEGMENT «уч. без ПС»: линия не импортирована",
                       "TASK «ВЛ без ПС, 2024-01-15 10:30:00.125»: линия не импортирована"}
        << QStringList{"SELECT count(*) FROM SUBSTATION WHERE name = 'ПС вторая' => 0"};
}

void TestNetworkImport::edgeCases()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, checked);
    QFETCH(bool, withTasks);
    QFETCH(QList<int>, stored);
    QFETCH(QStringList, skips);
    QFETCH(QStringList, checks);

    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString error;
    // The fixture runs only when given; an empty one is never sent to the server.
    QVERIFY2(fixture.isEmpty() || db.exec(fixture, &error), qPrintable(error));
    const QByteArray file = document(baseRows() + rows);
    // An empty list means everything, so a leading "-" marks "nothing checked": it is dropped and
    // only() gets the rest, here an empty list.
    const NetworkImportChoice choice = checked.isEmpty() ? everything(file) : only(file, checked.mid(checked.first() == QLatin1String("-") ? 1 : 0));
    const QMap<QString, int> before = tableCounts(db);

    const NetworkImportOutcome outcome = importFile(file, choice, withTasks);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(storedCounts(outcome), stored);
    QCOMPARE(skipLines(outcome), skips);
    // The database's gains per step must equal the reported counts.
    QCOMPARE(gained(before, tableCounts(db), stored.size()), stored);
    for (const QString &check : checks) {
        // Split at the first " => "; result rows, columns joined by "|", are joined by ", " for
        // the comparison.
        const QString sql = check.section(QStringLiteral(" => "), 0, 0);
        const QString expected = check.section(QStringLiteral(" => "), 1);
        QCOMPARE(db.rows(sql).join(QStringLiteral(", ")), expected);
    }
    expectSecondImportAddsNothing(db, file, choice, withTasks, skips);
}

void TestNetworkImport::quotesAndStatementsInValues()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const QString comment = QStringLiteral("O'Brien'; DROP TABLE task;--");
    // The line key is this text, and the segments and the task refer to it, so file keys are
    // matched as texts rather than numbers.
    const QString key = QStringLiteral("1;DROP TABLE LINE");
    const QByteArray file = document(
        {row("STATION", {{"id", "1"}, {"name", "Сеть 'Кавычки'"}}),
         row("SUBSTATION", {{"sbs_id", "10"}, {"name", "O'Hara"}, {"bs_id", "1"}}),
         row("LINE", {{"l_id", key}, {"name", "ВЛ ';--"}, {"sbs_id", "10"}, {"sbs_id_2", "0"}, {"vlt_id", "5"}}),
         row("VOLTAGE", {{"vlt_id", "5"}, {"name", "220"}, {"description", "-"}}),
         row("LINESEGMENT", {{"l_s_id", "1"}, {"name", "уч. ');DELETE FROM LINESEGMENT;--"}, {"l_id", key},
                             {"length", "5"}, {"p_count", "1"}, {"t_w_id", "1"}}),
         row("LINESEGMENT", {{"l_s_id", "2"}, {"name", "уч. 2"}, {"l_id", key}, {"length", "1 OR 1=1"},
                             {"p_count", "1"}, {"t_w_id", "1"}}),
         baseRows().at(5), baseRows().at(6), baseRows().at(7), baseRows().at(8),
         task({{"l_id", key}, {"comment", comment}, {"opory", "1;DROP TABLE TASK"},
               {"culc_rezalt", "output/отчет 'итог'.xlsx"}})});
    const QMap<QString, int> before = tableCounts(db);
    const NetworkImportOutcome outcome = importFile(file, everything(file), true);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    // Segment "уч. 2" is refused for its length; the other is stored with its name as written.
    QCOMPARE(storedCounts(outcome), (QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 1}));
    QCOMPARE(skipLines(outcome),
             QStringList{"LINESEGMENT «уч. 2»: Значение не является числом или записано неверно: "
                         "invalid input syntax for type double precision: \"1 OR 1=1\""});
    QCOMPARE(db.rows(QStringLiteral("SELECT n.name, s.name, l.name, g.name FROM STATION n "
                                    "JOIN SUBSTATION s ON s.bs_id = n.id JOIN LINE l ON l.sbs_id = s.sbs_id "
                                    "JOIN LINESEGMENT g ON g.l_id = l.l_id WHERE n.name LIKE 'Сеть%'")),
             QStringList{QStringLiteral("Сеть 'Кавычки'|O'Hara|ВЛ ';--|уч. ');DELETE FROM LINESEGMENT;--")});
    // The tower the file does not carry: the text is kept as written.
    QCOMPARE(db.rows(QStringLiteral("SELECT createComment, opory, culc_rezalt FROM TASK")),
             QStringList{comment + QStringLiteral("|1;DROP TABLE TASK|output/отчет 'итог'.xlsx")});
    // Each table gains exactly one row, so no value ran as a statement.
    QMap<QString, int> expected = before;
    expected["STATION"] += 1;
    expected["SUBSTATION"] += 1;
    expected["LINE"] += 1;
    expected["LINESEGMENT"] += 1;
    expected["TASK"] += 1;
    QCOMPARE(tableCounts(db), expected);
}

void TestNetworkImport::rowRefusedByTheServerIsSkipped()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Lengths of 100 or more are refused.
    QVERIFY(db.exec(QStringLiteral("ALTER TABLE LINESEGMENT ADD CONSTRAINT short_segments CHECK (length < 100)")));
    const QByteArray file = document(baseRows() + QStringList{
        row("LINESEGMENT", {{"l_s_id", "1001"}, {"name", "уч. длинный"}, {"l_id", "100"}, {"length", "150"},
                            {"p_count", "1"}, {"t_w_id", "1"}}),
        row("LINESEGMENT", {{"l_s_id", "1002"}, {"name", "уч. 3"}, {"l_id", "100"}, {"length", "15"},
                            {"p_count", "2"}, {"t_w_id", "1"}})});
    const NetworkImportOutcome outcome = importFile(file, everything(file), false);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(skipLines(outcome), QStringList{QStringLiteral(
        "LINESEGMENT «уч. длинный»: new row for relation \"linesegment\" violates check constraint \"short_segments\"")});
    // The base segment and "уч. 3" make 2 in the segment step; the refused row adds none.
    QCOMPARE(storedCounts(outcome), (QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 2}));
    QCOMPARE(db.rows(QStringLiteral("SELECT g.name, g.length FROM LINESEGMENT g JOIN LINE l ON l.l_id = g.l_id "
                                    "WHERE l.name = 'ВЛ Н' ORDER BY g.l_s_id")),
             (QStringList{"уч. 1|5.5", "уч. 3|15"}));
}

void TestNetworkImport::lostConnectionChangesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The server ends the program's connection at the second segment, after
    // a network, a substation, a line and a segment went in.
    QVERIFY(db.exec(QStringLiteral(
        "CREATE FUNCTION cut_connection() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN IF NEW.name = 'уч. 2' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
        "RETURN NEW; END$$;"
        "CREATE TRIGGER cut_connection BEFORE INSERT ON LINESEGMENT FOR EACH ROW EXECUTE FUNCTION cut_connection()")));
    // The BEFORE INSERT trigger runs per row and terminates the connection's own server process
    // when the row named 'уч. 2' arrives.
    const QByteArray file = document(baseRows() + QStringList{
        row("LINESEGMENT", {{"l_s_id", "1001"}, {"name", "уч. 2"}, {"l_id", "100"}, {"length", "7"},
                            {"p_count", "1"}, {"t_w_id", "1"}})});
    const QMap<QString, int> before = tableCounts(db);
    const NetworkImportOutcome outcome = importFile(file, everything(file), false);
    QVERIFY(outcome.failed);
    QVERIFY2(outcome.failure.startsWith(QStringLiteral("Сервер базы данных прервал соединение: terminating connection")),
             qPrintable(outcome.failure));
    // The network, substation, line and first segment stored before the cut are gone too.
    QCOMPARE(tableCounts(db), before);
}

void TestNetworkImport::failureOutsideARowChangesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // A statement the server cannot run at all is no fault of one row.
    QVERIFY(db.exec(QStringLiteral("ALTER TABLE LINESEGMENT RENAME COLUMN p_count TO wires")));
    // With p_count renamed, every segment insert fails as a statement, so the import fails as a
    // whole instead of skipping rows.
    const QByteArray file = document(baseRows());
    const QMap<QString, int> before = tableCounts(db);
    const NetworkImportOutcome outcome = importFile(file, everything(file), false);
    QVERIFY(outcome.failed);
    // The failure text carries the server's message naming p_count.
    QVERIFY2(outcome.failure.contains(QStringLiteral("p_count")), qPrintable(outcome.failure));
    QCOMPARE(tableCounts(db), before);
    // The connection serves the next import.
    QVERIFY(db.exec(QStringLiteral("ALTER TABLE LINESEGMENT RENAME COLUMN wires TO p_count")));
    // After the rename back, the same import goes through and stores the base network's one
    // segment.
    QVERIFY(!importFile(file, everything(file), false).failed);
    QCOMPARE(tableCounts(db).value("LINESEGMENT"), before.value("LINESEGMENT") + 1);
}

QTEST_MAIN(TestNetworkImport)
#include "tst_networkimport.moc"
