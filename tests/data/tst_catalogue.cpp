/*
 * Checks the catalogue that a database restore seeds: wire types, protection-wire current tables,
 * transformers and towers. One restored TestDatabase is created in initTestCase, shared by every
 * slot and released in cleanupTestCase. rows() returns each result row as its cells joined by '|',
 * and scalar() returns a single value. Data rows pin ids, counts and whole sample rows; the rule
 * queries select every row that breaks a rule and expect none. Protection-wire tables are
 * recomputed through SteelWireTables, and a second restore must add no catalogue row.
 */
#include "data/CDbConnection.h"
#include "data/CMigration.h"
#include "data/IUserNotifier.h"
#include "handbook/SteelWireTables.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Collects critical messages as "title: text" so a test can require that none came; information
// messages are dropped.
class SilentNotifier : public IUserNotifier
{
public:
    void information(const QString &, const QString &) override {}
    void critical(const QString &title, const QString &text) override { failures << title + ": " + text; }
    QStringList failures;
};

// Splits a ';'-separated list into doubles; a part that does not parse becomes 0, so an empty list
// gives one zero.
QVector<double> numbers(const QString &list)
{
    QVector<double> out;
    for (const QString &part : list.split(QLatin1Char(';')))
        out << part.toDouble();
    return out;
}

// One row of four counts, which rows() renders as for example "81|14|351|103".
const char *const kCatalogueCounts = "SELECT (SELECT count(*) FROM typewires), (SELECT count(*) FROM troswire),"
                                     " (SELECT count(*) FROM transformator), (SELECT count(*) FROM opory)";

}

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void idSets_data();
    void idSets();
    void wireNamesAreUnique();
    void tellingRows_data();
    void tellingRows();
    void wireBrands_data();
    void wireBrands();
    void wiresNamedElsewhereExist_data();
    void wiresNamedElsewhereExist();
    void wireValuesWithinRanges_data();
    void wireValuesWithinRanges();
    void noRowBreaksRule_data();
    void noRowBreaksRule();
    void protectionWireTables_data();
    void protectionWireTables();
    void transformerGroups_data();
    void transformerGroups();
    void twoAndThreeWindingTypes();
    void towerGroups_data();
    void towerGroups();
    void secondRestoreAddsNoCatalogueRow();

private:
    // An unconvertible result reads as 0.
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }
    // Created in initTestCase and used by every slot until cleanupTestCase.
    std::unique_ptr<TestDatabase> m_db;
};

void TestCatalogue::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Restored);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
}

void TestCatalogue::cleanupTestCase()
{
    m_db.reset();
}

void TestCatalogue::idSets_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("largest");
    // 81 wire types reach id 139, so their ids have gaps; the other tables run densely from 1.
    QTest::newRow("wire types") << "typewires" << "t_w_id" << 81 << 139;
    QTest::newRow("protection-wire tables") << "troswire" << "id" << 14 << 14;
    QTest::newRow("transformers") << "transformator" << "id" << 351 << 351;
    QTest::newRow("towers") << "opory" << "id" << 103 << 103;
}

// Every id is distinct and the first is 1; only the wire types have gaps.
void TestCatalogue::idSets()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, rows);
    QFETCH(int, largest);
    // Expects "count|distinct count|1|largest", for example "81|81|1|139".
    QCOMPARE(m_db->rows(QStringLiteral("SELECT count(*), count(DISTINCT %1), min(%1), max(%1) FROM %2").arg(key, table)),
             QStringList{QStringLiteral("%1|%1|1|%2").arg(rows).arg(largest)});
}

// The restore recognises a seeded wire type by its name.
void TestCatalogue::wireNamesAreUnique()
{
    // Lists every name used more than once; the result must be empty.
    QCOMPARE(m_db->rows("SELECT name FROM typewires GROUP BY name HAVING count(*) > 1"), QStringList());
}

void TestCatalogue::tellingRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const QString wire = QStringLiteral("SELECT * FROM typewires WHERE t_w_id = %1");
    // Whole rows of SELECT *, compared as text, so the column order and the printed form of each
    // number (2.4, 0.098) must match exactly.
    QTest::newRow("АС-300/39") << wire.arg(24) << "24|АС-300/39|5|300|39|830|302|2.4|0.098|2|0.8|90";
    QTest::newRow("АС-240/32") << wire.arg(115) << "115|АС-240/32|5|240|32|673|248|2.16|0.121|2|0.72|90";
    QTest::newRow("АЖС-70/39") << wire.arg(53) << "53|АЖС-70/39|11|70|39|182|302|1.33|0.509|4|0.8|90";
    QTest::newRow("М-10") << wire.arg(54) << "54|М-10|1|10|0|88|0|0.36|1.82|3|0|90";
    QTest::newRow("А-120") << wire.arg(74) << "74|А-120|3|120|0|321|0|1.4|0.25|2|0|90";
    QTest::newRow("С-35") << wire.arg(88) << "88|С-35|2|0|35|0|272|0.78|4.75|1|0|250";
    QTest::newRow("ОКГТ-Ц-35") << wire.arg(130) << "130|ОКГТ-Ц-35|12|0|36.1|0|201|0.82|2.444|1|0|85";
    QTest::newRow("ГТК-50") << wire.arg(137) << "137|ГТК-50|15|0|50|0|333|0.91|1.719|1|0|250";
    // A protection-wire table row: its id, the wire id 88, the currents, the reactances, the
    // resistances and two further values.
    QTest::newRow("table of С-35") << "SELECT * FROM troswire WHERE id = 1"
                                   << "1|88|20;40;60;80;100;120;140;160;180;200"
                                      "|1.05;1.6;1.95;1.88;1.75;1.67;1.6;1.53;1.46;1.4"
                                      "|2.25;2.316;2.38;2.45;2.51;2.596;2.7;2.8;2.9;3|45|55";
    const QString tr = QStringLiteral("SELECT * FROM transformator WHERE id = %1");
    QTest::newRow("ТМ-100/35") << tr.arg(1) << "1|0|ТМ-100/35|0.1|35|35|0|0|0.4|0.4|2|2|1.5|6.5|0|0|1.9|0.5|2.6";
    QTest::newRow("ТМН-6300/35") << tr.arg(22) << "22|0|ТМН-6300/35|6.3|35|35|0|0|6.3|6|6|6|1.5|7.5|0|0|46.5|9.2|0.9";
    QTest::newRow("ТРДЦНК-63000/110")
        << tr.arg(100) << "100|0|ТРДЦНК-63000/110|63|115|110|0|0|6.3|6|9|9|1.78|10.5|0|0|245|59|0.6";
    QTest::newRow("ТДТН-16000/150")
        << tr.arg(200) << "200|0|ТДТН-16000/150|16|158|150|38.5|35|6.6|6|8|8|1.5|10.5|18|6|96|25|1";
    QTest::newRow("ТЦ-1250000/330")
        << tr.arg(300) << "300|0|ТЦ-1250000/330|1250|347|330|0|0|24|24|0|0|0|14|0|0|2300|750|0.75";
    QTest::newRow("АОДЦТ-667000/1150/500")
        << tr.arg(351) << "351|0|АОДЦТ-667000/1150/500|667|1150|1150|500|500|20|20|0|0|0|11.5|35|22|1250|350|0.35";
    const QString tower = QStringLiteral("SELECT * FROM opory WHERE id = %1");
    QTest::newRow("П110-1") << tower.arg(1)
                            << "1|0|П110-1|4|1|5.65685424949238|6.1|4.51774279923061|2|2|4.1|4|4";
    QTest::newRow("П110-2") << tower.arg(9)
                            << "9|0|П110-2|4|2|4.51774279923061|4.51774279923061|8|2|4.1|2|4|8";
    QTest::newRow("П220-3") << tower.arg(43)
                            << "43|0|П220-3|5|1|9.84936546179499|9.6|7.00071424927486|3.5|3.9|6.1|6.5|6.5";
    QTest::newRow("П330-3") << tower.arg(74)
                            << "74|0|П330-3|7|1|12.9849913361542|13.1|8.27647267862342|4.8|5.8|8.3|7.5|7.5";
    QTest::newRow("ПБ4") << tower.arg(94) << "94|0|ПБ4|8|1|12.8|12.8|25.6|0|0|0|0|0";
}

void TestCatalogue::tellingRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(m_db->rows(sql), QStringList{expected});
}

void TestCatalogue::wireBrands_data()
{
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("beta");
    QTest::addColumn<int>("maxTemp");
    QTest::addColumn<QString>("zeroColumns");
    QTest::addColumn<QString>("smallest");
    QTest::addColumn<QString>("largest");
    // Per brand: row count, one b value and one long-time maximum temperature, the columns that
    // must be zero, and the names with the smallest and largest total section.
    QTest::newRow("АС") << 5 << 43 << 2 << 90 << "" << "АС-35/6" << "АС-1000/56";
    QTest::newRow("АЖС") << 11 << 1 << 4 << 90 << "" << "АЖС-70/39" << "АЖС-70/39";
    QTest::newRow("М") << 1 << 12 << 3 << 90 << "sst,mst,dst" << "М-10" << "М-400";
    QTest::newRow("А") << 3 << 11 << 2 << 90 << "sst,mst,dst" << "А-35" << "А-400";
    QTest::newRow("С") << 2 << 4 << 1 << 250 << "sal,mal,dst" << "С-35" << "С-100";
    QTest::newRow("ОКГТ-Ц") << 12 << 4 << 1 << 85 << "sal,mal,dst" << "ОКГТ-Ц-35" << "ОКГТ-Ц-100";
    QTest::newRow("ОКГТ-С") << 13 << 3 << 1 << 85 << "sal,mal,dst" << "ОКГТ-С-75" << "ОКГТ-С-150";
    QTest::newRow("ГТК") << 15 << 3 << 1 << 250 << "sal,mal,dst" << "ГТК-50" << "ГТК-100";
}

void TestCatalogue::wireBrands()
{
    QFETCH(int, brand);
    QFETCH(int, rows);
    QFETCH(int, beta);
    QFETCH(int, maxTemp);
    QFETCH(QString, zeroColumns);
    QFETCH(QString, smallest);
    QFETCH(QString, largest);
    const QString where = QStringLiteral(" FROM typewires WHERE mk_w_id = %1").arg(brand);
    // Repeating each placeholder forces min and max to be equal, so the whole brand shares one b
    // and one temperature.
    QCOMPARE(m_db->rows("SELECT count(*), min(b), max(b), min(maxtempinlongtime), max(maxtempinlongtime)" + where),
             QStringList{QStringLiteral("%1|%2|%2|%3|%3").arg(rows).arg(beta).arg(maxTemp)});
    // SkipEmptyParts makes an empty column list check nothing.
    for (const QString &column : zeroColumns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        QVERIFY2(count("SELECT count(*)" + where + " AND " + column + " <> 0") == 0, qPrintable(column));
    // The t_w_id tiebreak makes the result fixed when two wires have the same total section.
    const QString bySection = "SELECT name" + where + " ORDER BY sal + sst %1, t_w_id LIMIT 1";
    QCOMPARE(m_db->scalar(bySection.arg("ASC")), smallest);
    QCOMPARE(m_db->scalar(bySection.arg("DESC")), largest);
}

void TestCatalogue::wiresNamedElsewhereExist_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    const QList<QPair<int, QString>> named{{1, "АС-300/48"}, {2, "АС-300/66"}, {12, "АС-120/19"},
                                           {13, "АС-120/27"}, {22, "АС-240/39"}, {24, "АС-300/39"},
                                           {88, "С-35"}, {5, "С-50"}, {98, "С-70"}, {129, "С-100"},
                                           {130, "ОКГТ-Ц-35"}, {131, "ОКГТ-Ц-50"}, {132, "ОКГТ-Ц-70"},
                                           {133, "ОКГТ-Ц-100"}, {134, "ОКГТ-С-75"}, {135, "ОКГТ-С-100"},
                                           {136, "ОКГТ-С-150"}, {137, "ГТК-50"}, {138, "ГТК-70"},
                                           {139, "ГТК-100"}};
    // Each row is named by the wire name it expects.
    for (const auto &wire : named)
        QTest::newRow(qPrintable(wire.second)) << wire.first << wire.second;
}

// The demonstration segments and the protection-wire tables name these ids.
void TestCatalogue::wiresNamedElsewhereExist()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM typewires WHERE t_w_id = %1").arg(id)), name);
}

void TestCatalogue::wireValuesWithinRanges_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("brands");
    // Aluminium ranges span the steel-aluminium series; А-35 (7.5 mm) is thinner than
    // АС-35/6, and М-400 (25.9 mm) is thicker than the copper diameter range, so those
    // two diameter ranges are applied where the series lie inside them.
    QTest::newRow("aluminium section") << "sAl" << "sal" << "3,5,11";
    QTest::newRow("aluminium mass") << "mAl" << "mal" << "3,5,11";
    QTest::newRow("aluminium resistance") << "r20Al" << "r20" << "3,5,11";
    QTest::newRow("steel-aluminium diameter") << "dprAl" << "dpr" << "5,11";
    QTest::newRow("steel-aluminium steel section") << "sSt" << "sst" << "5,11";
    QTest::newRow("steel mass") << "mSt" << "mst" << "2,5,11,12,13,15";
    QTest::newRow("copper section") << "sMd" << "sal" << "1";
    QTest::newRow("copper resistance") << "r20Md" << "r20" << "1";
    QTest::newRow("protection-wire diameter") << "dSt" << "dpr" << "2,12,13,15";
}

void TestCatalogue::wireValuesWithinRanges()
{
    QFETCH(QString, range);
    QFETCH(QString, column);
    QFETCH(QString, brands);
    const QStringList bounds =
        m_db->rows(QStringLiteral("SELECT minznach, maxznach FROM ranges WHERE sname = '%1'").arg(range));
    QCOMPARE(bounds.size(), 1);
    const QStringList minMax = bounds.first().split(QLatin1Char('|'));
    // The brand list must match at least one wire, so an empty selection cannot pass the range
    // check.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM typewires WHERE mk_w_id IN (%1)").arg(brands)) > 0, true);
    // The bounds are placed into the SQL as text; any wire whose value lies outside [min, max] is
    // listed with that value.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, %1 FROM typewires WHERE mk_w_id IN (%2)"
                                       " AND (%1 < %3 OR %1 > %4)")
                            .arg(column, brands, minMax.at(0), minMax.at(1))),
             QStringList());
}

void TestCatalogue::noRowBreaksRule_data()
{
    QTest::addColumn<QString>("offenders");
    // Median of r20 * sal over the АС brand, through PostgreSQL's percentile_cont.
    const QString median = QStringLiteral("(SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY r20 * sal)"
                                          " FROM typewires WHERE mk_w_id = 5)");
    QTest::newRow("wire: positive dimensions and some metal")
        << "SELECT name FROM typewires WHERE dpr <= 0 OR r20 <= 0 OR mal + mst <= 0"
           " OR sal < 0 OR sst < 0 OR mal < 0 OR mst < 0";
    // dpr is in cm, so 10 * dpr is mm; for АС-240/32: 272 / (0.7854 * 21.6^2) ≈ 0.74.
    QTest::newRow("wire: strands fill most of its circle")
        << "SELECT name FROM typewires WHERE (sal + sst) / (pi() / 4 * (10 * dpr) ^ 2) NOT BETWEEN 0.6 AND 1.0";
    // Aluminium 2.70 and steel 7.85 g/cm3, with the lay of the strands.
    QTest::newRow("АС: name, core and masses follow the sections")
        << "SELECT name FROM typewires WHERE mk_w_id = 5 AND (name <> 'АС-' || sal || '/' || sst"
           " OR dst <= 0 OR dst >= dpr OR mal / sal NOT BETWEEN 2.55 AND 2.95 OR mst / sst NOT BETWEEN 7.5 AND 8.3)";
    // Stranded aluminium at 20 °C: about 29.5 ohm mm2/km; the nominal sections in the
    // names differ from the real ones by up to 6 %.
    QTest::newRow("АС: resistance follows the aluminium section")
        << "SELECT name FROM typewires WHERE mk_w_id = 5 AND (abs(r20 * sal / " + median + " - 1) > 0.07"
           " OR abs(" + median + " - 29.5) > 1)";
    QTest::newRow("М, А: name carries the section")
        << "SELECT name FROM typewires WHERE mk_w_id IN (1, 3) AND name <> left(name, 2) || sal";
    // Self-join within a brand, АС excepted: a smaller section with a resistance not above the
    // larger one's is an offender.
    QTest::newRow("wire: a larger section of a brand has the lower resistance")
        << "SELECT a.name FROM typewires a JOIN typewires b ON a.mk_w_id = b.mk_w_id AND a.mk_w_id <> 5"
           " AND a.sal + a.sst < b.sal + b.sst AND a.r20 <= b.r20";
    // Wires whose brand has c_w_id 4 need exactly one row in troswire.
    QTest::newRow("protection wire: exactly one current table each")
        << "SELECT w.name FROM typewires w JOIN markwires m USING (mk_w_id) WHERE m.c_w_id = 4"
           " AND (SELECT count(*) FROM troswire t WHERE t.t_w_id = w.t_w_id) <> 1";
    // For ТДТН-16000/150 the text between '-' and '/' is 16000, and snom 16 gives 16000.
    QTest::newRow("transformer: power in the designation is the rated power in kVA")
        << "SELECT name FROM transformator"
           " WHERE split_part(split_part(name, '-', 2), '/', 1)::numeric <> round((snom * 1000)::numeric)";
    // Tap counts and the tap step must be zero or nonzero together.
    QTest::newRow("transformer: positive nameplate values and consistent taps")
        << "SELECT name FROM transformator WHERE delrecord_id <> 0 OR snom <= 0 OR ukz_vn <= 0"
           " OR pkz <= 0 OR pxx <= 0 OR ixx <= 0 OR unn <= 0 OR unn >= uvn"
           " OR krpn_minus < 0 OR krpn_plus < 0 OR drpn < 0 OR (krpn_minus + krpn_plus > 0) <> (drpn > 0)";
    // So that a melting voltage near the network voltage finds its winding.
    QTest::newRow("transformer: rated voltages at or up to 10 % above the network's")
        << "SELECT name FROM transformator WHERE uvn / usvn NOT BETWEEN 1 AND 1.11"
           " OR unn / usnn NOT BETWEEN 1 AND 1.11 OR (usn > 0 AND usn / ussn NOT BETWEEN 1 AND 1.11)";
    // Load losses grow with the rating within one series (same letters, same class).
    QTest::newRow("transformer: a larger type of a series has the larger short-circuit losses")
        << "SELECT DISTINCT a.name FROM transformator a JOIN transformator b"
           " ON split_part(a.name, '-', 1) = split_part(b.name, '-', 1)"
           " AND substring(a.name FROM '/(.*)$') = substring(b.name FROM '/(.*)$')"
           " AND a.snom < b.snom AND a.pkz >= b.pkz";
    QTest::newRow("transformer: two-winding types leave the middle winding empty")
        << "SELECT name FROM transformator WHERE usn = 0 AND (ussn <> 0 OR ukz_sn <> 0 OR ukz_nn <> 0)";
    // Three-winding types order the voltages high > middle > low, and the high-low pair has the
    // largest short-circuit voltage.
    QTest::newRow("transformer: three windings, the high-low pair the largest short-circuit voltage")
        << "SELECT name FROM transformator WHERE usn > 0 AND (ussn <= 0 OR usn >= uvn OR unn >= usn"
           " OR ukz_nn <= 0 OR ukz_sn <= ukz_vn OR ukz_sn <= ukz_nn)";
    QTest::newRow("tower: positive distances")
        << "SELECT name FROM opory WHERE delrecord_id <> 0 OR ab <= 0 OR bc <= 0 OR ca <= 0 OR cep NOT IN (1, 2)";
    // A above, B on the other side, C under A; B and C on one level.
    QTest::newRow("tower: one circuit in a triangle")
        << "SELECT name FROM opory WHERE cep = 1 AND us_id <> 8 AND (hab <> hac OR hab <= 0"
           " OR abs(ab - sqrt((a0 + b0) ^ 2 + hab ^ 2)) > 1e-9"
           " OR abs(ca - sqrt((c0 - a0) ^ 2 + hac ^ 2)) > 1e-9 OR bc > b0 + c0 + 1e-9)";
    QTest::newRow("tower: two circuits, phases one above the other")
        << "SELECT name FROM opory WHERE cep = 2 AND (hac <= hab OR hab <= 0"
           " OR abs(ab - sqrt((b0 - a0) ^ 2 + hab ^ 2)) > 1e-9"
           " OR abs(bc - sqrt((b0 - c0) ^ 2 + (hac - hab) ^ 2)) > 1e-9"
           " OR abs(ca - sqrt((c0 - a0) ^ 2 + hac ^ 2)) > 1e-9)";
    // Collinear phases: the outer distance ca is the sum of ab and bc, and all offsets and heights
    // are zero.
    QTest::newRow("tower: 500 kV phases side by side, only the distances given")
        << "SELECT name FROM opory WHERE us_id = 8 AND (abs(ca - ab - bc) > 1e-9"
           " OR a0 <> 0 OR b0 <> 0 OR c0 <> 0 OR hab <> 0 OR hac <> 0)";
}

// Each rule selects the rows that break it.
void TestCatalogue::noRowBreaksRule()
{
    // An empty result means no row breaks the rule.
    QFETCH(QString, offenders);
    QCOMPARE(m_db->rows(offenders), QStringList());
}

void TestCatalogue::protectionWireTables_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("wire");
    QTest::addColumn<int>("points");
    // Wire ids and point counts in table-id order, ids 1 to 14.
    const int wires[] = {88, 5, 98, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139};
    const int points[] = {10, 10, 18, 18, 18, 10, 18, 18, 18, 18, 18, 10, 18, 18};
    for (int i = 0; i < 14; ++i)
        QTest::addRow("row %d", i + 1) << i + 1 << wires[i] << points[i];
}

void TestCatalogue::protectionWireTables()
{
    QFETCH(int, id);
    QFETCH(int, wire);
    QFETCH(int, points);
    // Cells: 0 wire id, 1 currents, 2 reactances, 3 resistances, 4 and 5 the two fixed values, 6
    // r20, 7 brand class, 8 steel section, 9 name.
    const QStringList row = m_db->rows(QStringLiteral("SELECT t.t_w_id, i, x, r, r1, r2, w.r20, m.c_w_id, w.sst, w.name"
                                                      " FROM troswire t JOIN typewires w USING (t_w_id)"
                                                      " JOIN markwires m USING (mk_w_id) WHERE t.id = %1")
                                           .arg(id));
    QCOMPARE(row.size(), 1);
    const QStringList cells = row.first().split(QLatin1Char('|'));
    QCOMPARE(cells.at(0).toInt(), wire);
    QCOMPARE(cells.at(4), QStringLiteral("45"));
    QCOMPARE(cells.at(5), QStringLiteral("55"));
    QCOMPARE(cells.at(7), QStringLiteral("4"));
    const QVector<double> currents = numbers(cells.at(1));
    const QVector<double> reactances = numbers(cells.at(2));
    const QVector<double> resistances = numbers(cells.at(3));
    QCOMPARE(currents.size(), points);
    QCOMPARE(reactances.size(), points);
    QCOMPARE(resistances.size(), points);
    for (int k = 0; k < points; ++k) {
        // Currents step by 20 A, so 10 points reach 200 A and 18 reach 360 A.
        QCOMPARE(currents.at(k), 20.0 * (k + 1));
        QVERIFY(reactances.at(k) > 0 && resistances.at(k) > 0);
    }
    // Magnetic steel: resistance and internal reactance both rise from their
    // low-current values as the current magnetises the steel.
    QVERIFY(*std::max_element(resistances.begin(), resistances.end()) > resistances.first());
    QVERIFY(*std::max_element(reactances.begin(), reactances.end()) > reactances.first());
    // Every table but the first is what the protection-wire dialog derives from the
    // wire's steel section, its resistance at 20 °C and its reactance at 200 A.
    if (id == 1)
        return;
    const double section = cells.at(8).toDouble();
    const double r20 = cells.at(6).toDouble();
    // Index 9 is the 200 A point, since 20 * (9 + 1) = 200.
    const double x200 = reactances.at(9);
    // Names starting with a Cyrillic or Latin C use makeIrxTable; the other brands use
    // makeIrxTableAlt.
    const bool steel = cells.at(9).startsWith(QChar(0x0421)) || cells.at(9).startsWith(QLatin1Char('C'));
    const VectIRX derived = steel ? SteelWireTables::makeIrxTable(section, r20, x200)
                                  : SteelWireTables::makeIrxTableAlt(section, r20, x200);
    QCOMPARE(int(derived.count()), points);
    for (int k = 0; k < points; ++k) {
        // Each derived point must be within 0.005 of the stored one; the message prints the whole
        // stored list.
        QVERIFY2(std::abs(derived.resistance[k] - resistances.at(k)) < 0.005, qPrintable(cells.at(3)));
        QVERIFY2(std::abs(derived.reactance[k] - reactances.at(k)) < 0.005, qPrintable(cells.at(2)));
    }
}

void TestCatalogue::transformerGroups_data()
{
    QTest::addColumn<QString>("ratedHigh");
    QTest::addColumn<double>("network");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("rows");
    // The eight groups run through ids 1-69, 70-179, 180-213, 214-272, 273-314, 315-344, 345-350
    // and 351, covering all 351 transformers.
    QTest::newRow("35 kV") << "35, 36.75, 38.5" << 35.0 << 1 << 69;
    QTest::newRow("110 kV") << "110, 115, 121" << 110.0 << 70 << 110;
    QTest::newRow("150 kV") << "158, 165" << 150.0 << 180 << 34;
    QTest::newRow("220 kV") << "230, 242" << 220.0 << 214 << 59;
    QTest::newRow("330 kV") << "330, 347" << 330.0 << 273 << 42;
    QTest::newRow("500 kV") << "500, 525" << 500.0 << 315 << 30;
    QTest::newRow("750 kV") << "750, 787" << 750.0 << 345 << 6;
    QTest::newRow("1150 kV") << "1150" << 1150.0 << 351 << 1;
}

// Each group holds one run of ids, every rated voltage of its class and one network voltage.
void TestCatalogue::transformerGroups()
{
    QFETCH(QString, ratedHigh);
    QFETCH(double, network);
    QFETCH(int, firstId);
    QFETCH(int, rows);
    // Since ids are distinct, a count equal to max - min + 1 means one unbroken run; a single usvn
    // means one network voltage; the distinct uvn count equals the listed ratings (commas + 1), so
    // each rating occurs.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT count(*), min(id), max(id), min(usvn), max(usvn), count(DISTINCT uvn)"
                                       " FROM transformator WHERE uvn IN (%1)")
                            .arg(ratedHigh)),
             QStringList{QStringLiteral("%1|%2|%3|%4|%4|%5")
                             .arg(rows)
                             .arg(firstId)
                             .arg(firstId + rows - 1)
                             .arg(network)
                             .arg(ratedHigh.count(QLatin1Char(',')) + 1)});
    // The type designation ends with its class: "ТДТН-16000/150", "АОДЦТН-167000/500/220".
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM transformator WHERE uvn IN (%1)"
                                  " AND split_part(name, '/', 2) = '%2'")
                       .arg(ratedHigh)
                       .arg(network)),
             rows);
}

void TestCatalogue::twoAndThreeWindingTypes()
{
    // 219 + 132 = 351: every transformer is either two- or three-winding.
    QCOMPARE(count("SELECT count(*) FROM transformator WHERE usn = 0"), 219);
    QCOMPARE(count("SELECT count(*) FROM transformator WHERE usn > 0"), 132);
}

void TestCatalogue::towerGroups_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("lastId");
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("twoCircuits");
    // Voltage ids 4, 5, 7 and 8 cover ids 1 to 103 without gaps, and in each group the one- and
    // two-circuit counts add up to the group size.
    QTest::newRow("110 kV") << 4 << 1 << 42 << 21 << 21;
    QTest::newRow("220 kV") << 5 << 43 << 73 << 16 << 15;
    QTest::newRow("330 kV") << 7 << 74 << 93 << 11 << 9;
    QTest::newRow("500 kV") << 8 << 94 << 103 << 10 << 0;
}

void TestCatalogue::towerGroups()
{
    QFETCH(int, voltage);
    QFETCH(int, firstId);
    QFETCH(int, lastId);
    QFETCH(int, single);
    QFETCH(int, twoCircuits);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT min(id), max(id), count(*) FILTER (WHERE cep = 1),"
                                       " count(*) FILTER (WHERE cep = 2) FROM opory WHERE us_id = %1")
                            .arg(voltage)),
             QStringList{QStringLiteral("%1|%2|%3|%4").arg(firstId).arg(lastId).arg(single).arg(twoCircuits)});
    // The class in the designation matches the voltage class (ПБ4 and the like are 500 kV only).
    const QString voltageName = m_db->scalar(QStringLiteral("SELECT name FROM voltage WHERE vlt_id = %1").arg(voltage));
    // For voltage id 8 no class name is inserted, so the pattern matches every 500 kV tower.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM opory WHERE us_id = %1 AND name LIKE '%%2%'")
                       .arg(voltage)
                       .arg(voltage == 8 ? QString() : voltageName)),
             lastId - firstId + 1);
}

void TestCatalogue::secondRestoreAddsNoCatalogueRow()
{
    // A second database whose catalogue must already hold the seeded rows before the restore runs
    // again.
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const QStringList before = db.rows(kCatalogueCounts);
    QCOMPARE(before, QStringList{"81|14|351|103"});
    SilentNotifier notifier;
    CMigration migration(nullptr, &notifier);
    QVERIFY(migration.restoreDatabase());
    // The restore must report success and no critical message.
    QCOMPARE(notifier.failures, QStringList());
    QCOMPARE(db.rows(kCatalogueCounts), before);
    // Each expected next value lies two above the largest id checked in idSets: 139, 14, 351 and
    // 103.
    QCOMPARE(db.rows("SELECT nextval('typewires_t_w_id_seq'), nextval('troswire_id_seq'),"
                     " nextval('transformator_id_seq'), nextval('opory_id_seq')"),
             QStringList{"141|16|353|105"});
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
