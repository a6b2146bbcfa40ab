/*
 * Checks that a restored test database holds exactly the seeded rows recorded in golden
 * tab-separated files, with one data row per table. The table's column list from
 * information_schema must equal the golden header line. Each table row is then rendered as
 * tab-joined text, with nulls shown as \N and rows ordered by the first column, and compared cell
 * by cell, where a golden "*" accepts any value. A second test pins down exactly which golden
 * cells are open. One database serves every test and is released at the end.
 */
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <memory>

// Every seeded row of the dictionaries, the demonstration network, the roles and
// the version, compared cell for cell with the golden copy under seedrows/.
class TestSeedRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tableHoldsItsGoldenRows_data();
    void tableHoldsItsGoldenRows();
    void anyCellMatchesOnlyWhereOpen();

private:
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

// Each name is both a data row tag and the file seedrows/<name>.tsv.
const char *const kTables[] = {"type_scheme", "scheme", "ranges", "config", "windspeed", "voltage",
                               "classwires", "markwires", "beta_table", "nomdoc", "maps", "station",
                               "substation", "line", "linesegment", "usersrole", "tuning"};
// Put in place of a null by coalesce, so a null cell differs from an empty string.
const QString kNull = QStringLiteral("\\N");
const QString kOpen = QStringLiteral("*");

// The golden file's lines: the column names, then one line per row.
QStringList goldenLines(const QString &table)
{
    const QString path = QFINDTESTDATA(QStringLiteral("seedrows/%1.tsv").arg(table));
    QFile file(path);
    // An unfound file gives an empty path; either failure returns no lines, which the caller's
    // size check reports.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A trailing newline leaves an empty last element; dropping it keeps the count at header plus
    // rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A golden row matches when every cell is equal or open.
QString firstDifference(const QString &golden, const QString &actual, const QStringList &columns)
{
    const QStringList expected = golden.split(QLatin1Char('\t'));
    const QStringList cells = actual.split(QLatin1Char('\t'));
    // A count mismatch is reported before any cell, e.g. 5 cells against 6 expected gives "5 cells
    // instead of 6".
    if (expected.size() != cells.size())
        return QStringLiteral("%1 cells instead of %2").arg(cells.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Only the golden side may be open; a "*" in the actual row must match literally.
        if (expected[i] != kOpen && expected[i] != cells[i])
            return QStringLiteral("%1 is [%2], not [%3]").arg(columns.value(i), cells[i], expected[i]);
    }
    return QString();
}

} // namespace

void TestSeedRows::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Restored, false);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
}

void TestSeedRows::cleanupTestCase()
{
    m_db.reset();
}

void TestSeedRows::tableHoldsItsGoldenRows_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : kTables)
        QTest::newRow(table) << QString::fromLatin1(table);
}

void TestSeedRows::tableHoldsItsGoldenRows()
{
    QFETCH(QString, table);
    const QStringList golden = goldenLines(table);
    // At least the header and one row are needed.
    QVERIFY2(golden.size() > 1, qPrintable("no golden rows for " + table));

    // Whole rows: the golden copy names every column of the table, in order.
    const QStringList columns = m_db->rows(QStringLiteral("SELECT column_name FROM information_schema.columns"
                                                          " WHERE table_schema = 'public' AND table_name = '%1'"
                                                          " ORDER BY ordinal_position")
                                               .arg(table));
    // Same names in the same order, which the cell query and firstDifference's column labels rely
    // on.
    QCOMPARE(golden.first().split(QLatin1Char('\t')), columns);

    QStringList cells;
    for (const QString &column : columns)
        cells << QStringLiteral("coalesce(%1::text, '%2')").arg(column, kNull);
    // Rows come sorted by the first column, so the golden file must list them in that order.
    const QStringList rows = m_db->rows(QStringLiteral("SELECT array_to_string(ARRAY[%1], E'\\t') FROM %2 ORDER BY %3")
                                            .arg(cells.join(QStringLiteral(", ")), table, columns.first()));
    // Counting first catches missing or extra rows that a matching prefix would hide.
    QCOMPARE(rows.size(), golden.size() - 1);
    for (int i = 0; i < rows.size(); ++i) {
        const QString difference = firstDifference(golden[i + 1], rows[i], columns);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 row %2: %3").arg(table).arg(i + 1).arg(difference)));
    }
}

// The open cells are few and lie where the seed data leaves the value open.
void TestSeedRows::anyCellMatchesOnlyWhereOpen()
{
    QStringList open;
    for (const char *name : kTables) {
        const QString table = QString::fromLatin1(name);
        const QStringList lines = goldenLines(table);
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            for (int c = 0; c < cells.size(); ++c) {
                if (cells[c] == kOpen)
                    open << QStringLiteral("%1 %2.%3").arg(table, cells[0]).arg(c);
            }
        }
    }
    // The order follows kTables, then rows, then columns.
    QCOMPARE(open, QStringList({"nomdoc 1.1", "nomdoc 1.2", "nomdoc 5.1", "nomdoc 6.1", "station 1.1"}));
}

QTEST_GUILESS_MAIN(TestSeedRows)
#include "tst_seedrows.moc"
