/*
 * Tests the previous version's SQL script both ways. The export window must write a script equal
 * byte for byte to a golden file. The import window runs such a script into its own database,
 * vintaro3, and V3Script::parse must refuse anything outside the format before a statement runs.
 * initTestCase fills a PostgreSQL peer with demonstration and generated rows, drops one of its
 * tables and removes any leftover vintaro3. The import tests drop vintaro3 again first. Helpers
 * write script text into the work folder, run the import while catching its message boxes, and
 * read vintaro3 over a separate libpq connection.
 */
#include "data/CDbConnection.h"
#include "exchange/CExportFromVintaro3.h"
#include "exchange/CImportFromV3.h"
#include "exchange/V3Script.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/SqlDrivers.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/V3Peer.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

// Returns empty bytes when the file cannot be opened, so a missing export output fails the
// comparison instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray golden(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("golden/") + name));
    // A missing golden file yields a text naming it instead of empty bytes, so it never equals an
    // empty output and the failure shows which file is absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file ") + name.toUtf8();
}

} // namespace

class TestV3Script : public QObject
{
    Q_OBJECT

private:
    // Created first in initTestCase and checked last in cleanupTestCase, so it covers the whole
    // run.
    std::unique_ptr<SlotWarnings> m_warnings;
    std::unique_ptr<TestDatabase> m_db;
    // The previous version's database that the export reads, found by m_peer->name().
    std::unique_ptr<V3Peer> m_peer;

    void dropScriptDatabase()
    {
        // The program's script connection is closed before the drop. WITH (FORCE) makes PostgreSQL
        // end any session still open on vintaro3, and IF EXISTS makes the call harmless when the
        // database is absent.
        g_scriptConnection.disconnectFromServer();
        m_db->exec(QStringLiteral("DROP DATABASE IF EXISTS vintaro3 WITH (FORCE)"));
    }
    QString script(const QString &name, const QByteArray &text) const
    {
        // Writes into the work folder, where the export also writes trmp.sqlv3. The path is
        // returned even when the file could not be opened.
        const QString path = m_db->workDir() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }
    // Runs the import of the script at `path`; the boxes it showed.
    QList<MessageBoxWatcher::Seen> importScript(const QString &path)
    {
        // The watcher exists before the window does, so every box the import shows, success or
        // error, is caught.
        MessageBoxWatcher boxes;
        CImportFromV3 window;
        // The import takes its path from the pathBox field, as a user would type it.
        window.findChild<QLineEdit *>(QStringLiteral("pathBox"))->setText(path);
        window.importSqlScript();
        return boxes.seen();
    }
    // Rows of vintaro3, cells joined by "|"; empty when it does not exist.
    QStringList scriptRows(const QString &sql) const
    {
        // Returns no rows without connecting when vintaro3 was never made.
        if (m_db->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'vintaro3'"))
            != QLatin1String("1"))
            return {};
        // A separate libpq connection is needed because m_db works on its own database while these
        // rows live in vintaro3. It uses the test server's host, port and credentials.
        PGconn *conn = PQsetdbLogin(m_db->host().toUtf8().constData(), m_db->port().toUtf8().constData(), nullptr,
                                    nullptr, "vintaro3", m_db->user().toUtf8().constData(),
                                    m_db->password().toUtf8().constData());
        QStringList rows;
        PGresult *r = PQexec(conn, sql.toUtf8().constData());
        // A failed query has no tuples, so only the error line below ends up in the result.
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList cells;
            for (int c = 0; c < PQnfields(r); ++c)
                cells.append(QString::fromUtf8(PQgetvalue(r, i, c)));
            rows.append(cells.join(QLatin1Char('|')));
        }
        // The error is appended as a row, so a failing query shows its message in the QCOMPARE
        // output.
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            rows.append(QStringLiteral("error: ") + QString::fromUtf8(PQerrorMessage(conn)));
        // Each call opens and frees its own connection and result.
        PQclear(r);
        PQfinish(conn);
        return rows;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportWritesTheScript();
    void importFillsItsOwnDatabaseOnce();
    void scriptsThatAreRefused_data();
    void scriptsThatAreRefused();
    void literalsAsWritten_data();
    void literalsAsWritten();
    void lineOfManyValuesReadToItsEnd();
};

void TestV3Script::initTestCase()
{
    // The peer is reached through ODBC, so the suite stops at once when QODBC3 is not there.
    const QString missingDrivers = missingSqlDrivers({QStringLiteral("QODBC3")});
    QVERIFY2(missingDrivers.isEmpty(), qPrintable(missingDrivers));
    m_warnings.reset(new SlotWarnings);
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_db->writeIni(QString(), QString(), V3Peer::iniBlock());
    V3Peer::pointOdbcAtServer(*m_db);
    m_peer.reset(new V3Peer(*m_db, V3Peer::PostgreSQL));
    // The golden export and the counts checked below come from exactly this content: the
    // demonstration rows plus the generated ones made with 2 and 3.
    QVERIFY2(m_peer->ok() && m_peer->createTables() && m_peer->fillDemonstration() && m_peer->fillGenerated(2, 3),
             qPrintable(m_peer->error()));
    // A table the database lacks leaves no block.
    QVERIFY(m_peer->exec({QStringLiteral("DROP TABLE TROSWIRE")}));
    // The suite starts with no vintaro3 left from an earlier run.
    dropScriptDatabase();
}

void TestV3Script::cleanupTestCase()
{
    // vintaro3 is dropped while m_db still exists, and the peer is freed before the database. Only
    // then is the run checked for slot warnings.
    dropScriptDatabase();
    m_peer.reset();
    m_db.reset();
    QCOMPARE(m_warnings->seen(), QStringList());
}

void TestV3Script::exportWritesTheScript()
{
    MessageBoxWatcher boxes;
    CExportFromVintaro3 window;
    window.findChild<QLineEdit *>(QStringLiteral("serverNameText"))->setText(m_db->host());
    window.findChild<QLineEdit *>(QStringLiteral("databaseNameText"))->setText(m_peer->name());
    // Run twice: the second replaces the file whole.
    window.exportToSqlScript();
    // Each run shows one box, hence two in all. The file compared is the one the second run left.
    window.exportToSqlScript();
    QCOMPARE(boxes.seen().size(), 2);
    QCOMPARE(boxes.seen().last().text, QStringLiteral("Экспорт успешно завершен"));
    // importFillsItsOwnDatabaseOnce imports this same golden file.
    QCOMPARE(readAll(m_db->workDir() + QStringLiteral("/trmp.sqlv3")), golden(QStringLiteral("v3-demonstration.sqlv3")));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("listWidget"));
    // TROSWIRE, dropped in initTestCase, still gets a line in the list, with zero records saved.
    QCOMPARE(list->count(), 13);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Открытие базы данных...OK"));
    QCOMPARE(list->item(9)->text(), QStringLiteral("Талица 'TASK'. Сохранено записей: 4"));
    QCOMPARE(list->item(10)->text(), QStringLiteral("Талица 'TROSWIRE'. Сохранено записей: 0"));
}

void TestV3Script::importFillsItsOwnDatabaseOnce()
{
    // Starting without vintaro3, so the import has to create it itself.
    dropScriptDatabase();
    const QString path = script(QStringLiteral("trmp.sqlv3"), golden(QStringLiteral("v3-demonstration.sqlv3")));
    const QList<MessageBoxWatcher::Seen> boxes = importScript(path);
    QCOMPARE(boxes.size(), 1);
    // On failure the message shows the box's text, which holds the import's error.
    QVERIFY2(boxes.first().title == QStringLiteral("Импорт"), qPrintable(boxes.first().text));
    QCOMPARE(boxes.first().text, QStringLiteral("Импорт успешно завершен"));
    // LINE, LINESEGMENT, TASK and SCHEME must hold 4, 9, 4 and 2 rows, as the demonstration export
    // wrote them.
    QCOMPARE(scriptRows(QStringLiteral("SELECT (SELECT count(*) FROM LINE), (SELECT count(*) FROM LINESEGMENT), "
                                       "(SELECT count(*) FROM TASK), (SELECT count(*) FROM SCHEME)")),
             QStringList{"4|9|4|2"});
    // The quote and the line break came back; NULLs of numbers stayed NULL.
    QCOMPARE(scriptRows(QStringLiteral("SELECT name FROM LINE WHERE l_id = 2")), QStringList{"ВЛ 35 'Отпайка'"});
    // The middle cell t is PostgreSQL's text for true, and the timestamp keeps its milliseconds.
    QCOMPARE(scriptRows(QStringLiteral("SELECT createComment, Xpeak2 IS NULL, data_calc FROM TASK WHERE task_id = 1")),
             QStringList{"Комментарий «V3»\n& <b>|t|2024-01-15 10:30:00.125"});
    QCOMPARE(scriptRows(QStringLiteral("SELECT img, numPosition IS NULL FROM SCHEME WHERE scheme_id = 14")),
             QStringList{"0|t"});

    // A second run finds the tables there and changes nothing.
    const QList<MessageBoxWatcher::Seen> again = importScript(path);
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().title, QStringLiteral("Ошибка"));
    QVERIFY2(again.first().text.contains(QStringLiteral("Строка 1: relation \"beta_table\" already exists")), qPrintable(again.first().text));
    QCOMPARE(scriptRows(QStringLiteral("SELECT (SELECT count(*) FROM LINE), (SELECT count(*) FROM TASK)")),
             QStringList{"4|4"});
}

void TestV3Script::scriptsThatAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray create = "CREATE TABLE STATION(id int PRIMARY KEY GENERATED BY DEFAULT AS IDENTITY(START WITH 1 "
                              "INCREMENT BY 1) NOT NULL,name varchar(256) NOT NULL);\n";
    QTest::newRow("DROP TABLE") << create + "DROP TABLE STATION;\n" << "строка 2: команда не относится к формату";
    QTest::newRow("COPY … PROGRAM") << create + "\nCOPY STATION FROM PROGRAM 'touch /tmp/x';\n"
                                    << "строка 3: команда не относится к формату";
    // A second statement on the same line as the INSERT is refused at the text that follows the
    // closing value.
    QTest::newRow("a second statement after a value")
        << create + "INSERT INTO STATION (id, name) VALUES (1,'a'); DROP TABLE STATION;\n"
        << "строка 2: после значения ожидается";
    QTest::newRow("an expression instead of a value")
        << create + "INSERT INTO STATION (id, name) VALUES (1,current_user);\n" << "строка 2: значение не является";
    // A column list other than the table's own is refused as outside the format.
    QTest::newRow("another column list") << create + "INSERT INTO STATION (id, name, x) VALUES (1,'a',2);\n"
                                         << "строка 2: команда не относится к формату";
    // Without the semicolon the file ends inside the statement.
    QTest::newRow("a statement left open") << create + "INSERT INTO STATION (id, name) VALUES (1,'a')\n"
                                           << "строка 2: команда не завершена";
}

void TestV3Script::scriptsThatAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // Dropped first, so the check below proves this script created nothing.
    dropScriptDatabase();
    const QList<MessageBoxWatcher::Seen> boxes = importScript(script(QStringLiteral("bad.sqlv3"), text));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Ошибка"));
    QVERIFY2(boxes.first().text.contains(message), qPrintable(boxes.first().text));
    // Nothing ran: not even the first statement, not even the database was made.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'vintaro3'")),
             QStringLiteral("0"));
}

void TestV3Script::literalsAsWritten_data()
{
    QTest::addColumn<QString>("literal"); // the network's id in an INSERT of STATION
    QTest::addColumn<QString>("value");   // as bound, "NULL" for a null value; empty when refused
    QTest::addColumn<QString>("error");

    QTest::newRow("whole number") << "12" << "12" << "";
    // Numbers are bound as the text written, so the sign, trailing zero, leading or trailing point
    // and exponent all stay as they are.
    QTest::newRow("signed, trailing zero kept") << "-2.50" << "-2.50" << "";
    QTest::newRow("point first") << ".5" << ".5" << "";
    QTest::newRow("point last") << "1." << "1." << "";
    QTest::newRow("exponent") << "+1.5E-3" << "+1.5E-3" << "";
    // NULL in any letter case binds a null QVariant, which literalsAsWritten shows as NULL.
    QTest::newRow("NULL in small letters") << "null" << "NULL" << "";
    QTest::newRow("text with doubled quotes") << "'O''Brien, ''Завод'''" << "O'Brien, 'Завод'" << "";
    // Empty text binds an empty string that is not null. A null value would compare as NULL
    // instead.
    QTest::newRow("empty text") << "''" << "" << "";
    QTest::newRow("a point alone") << "." << "" << "значение не является числом";
    QTest::newRow("a sign alone") << "-" << "" << "значение не является числом";
    // This is refused as text after a value, not as a bad number.
    QTest::newRow("exponent without digits") << "1e" << "" << "после значения ожидается";
    QTest::newRow("two texts without a comma") << "'a' 'b'" << "" << "после значения ожидается";
    // The unclosed quote takes in the rest of the input, so the statement is reported as
    // unfinished.
    QTest::newRow("quote never closed") << "'a);" << "" << "команда не завершена";
}

void TestV3Script::literalsAsWritten()
{
    QFETCH(QString, literal);
    QFETCH(QString, value);
    QFETCH(QString, error);
    const QString text = V3Script::createTableLine(V3Exchange::Station)
        + QStringLiteral("\nINSERT INTO STATION (id, name) VALUES (%1,'Сеть');\n").arg(literal);
    QVector<V3Script::Statement> statements;
    int line = 0;
    QString reason;
    // Parsing must fail exactly when the data row names an error.
    const bool read = V3Script::parse(text, &statements, &line, &reason);
    QCOMPARE(read, error.isEmpty());
    if (!read) {
        QCOMPARE(line, 2);
        QVERIFY2(reason.contains(error), qPrintable(reason));
        return;
    }
    QCOMPARE(statements.size(), 2);
    // The INSERT's bound values, id first and then name.
    const QVector<QVariant> params = statements.at(1).params;
    QCOMPARE(params.size(), 2);
    QCOMPARE(params.at(0).isNull() ? QStringLiteral("NULL") : params.at(0).toString(), value);
    QCOMPARE(params.at(1).toString(), QStringLiteral("Сеть"));
}

void TestV3Script::lineOfManyValuesReadToItsEnd()
{
    // Every value of a long line is read, to the count the refusal names.
    QString text = V3Script::createTableLine(V3Exchange::Station)
        + QStringLiteral("\n\nINSERT INTO STATION (id, name) VALUES (1");
    for (int k = 1; k <= 80000; ++k)
        text += k % 2 ? QStringLiteral(", 'a''b'") : QStringLiteral(",-1.5e3");
    text += QStringLiteral(");\n");
    QVector<V3Script::Statement> statements;
    int line = 0;
    QString reason;
    QVERIFY(!V3Script::parse(text, &statements, &line, &reason));
    QCOMPARE(line, 3);
    // The count 80001 shows the whole line was read, not cut off at the third value.
    QCOMPARE(reason, QStringLiteral("ожидается значений: 2, найдено: 80001"));
}

QTEST_MAIN(TestV3Script)
#include "tst_v3script.moc"
