/*
 * Checks that CConfiguration's load methods fill its lists from a restored TestDatabase: the order
 * of each list, how user wire types are merged after the catalogue with ids shifted by 1000,
 * filtering by protection class and by g_userStationId, and that joins drop rows that have no
 * partner. init makes a new database and configuration before every slot, and cleanup deletes
 * both, so inserts made by one test never reach the next. g_userStationId is reset in both because
 * the station list depends on it. everyFieldFromItsColumn prints each record through cell and
 * joined and compares it with the rows of an equivalent SQL query.
 */
#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

namespace {

// Columns of a wire type without its id; used whole, and with mid(1) to drop the "(" so that
// "t_w_id, " can be put in front. Unquoted mixed-case names fold to lower case in PostgreSQL.
const char *kWireColumns = "(name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime)";

// One overload per field type, so that each record field prints the way the database prints its
// column.
QString cell(int v) { return QString::number(v); }
QString cell(unsigned v) { return QString::number(v); }
// Shortest round-trip form, so 48.5 prints as "48.5" and not with padded digits, as the text of a
// float8 cell does.
QString cell(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }
QString cell(const QString &v) { return v; }

// A record's fields as the database prints a row: "|" between the cells.
template <typename... Fields>
QString joined(const Fields &...fields)
{
    // The pack expansion picks a cell overload for each field, so a field of a type with no
    // overload fails to compile and is not printed wrongly.
    return QStringList{cell(fields)...}.join(QLatin1Char('|'));
}

// Loads one cache and prints every record, sorted, to compare with the rows
// that the same columns give in the database.
QStringList loadedRecords(CConfiguration &c, const QString &list)
{
    // Each branch loads one list and prints every record; a name not listed gives an empty list,
    // which fails against the non-empty expected rows.
    QStringList out;
    if (list == "voltages") {
        c.loadVoltages();
        for (const VoltageRec &r : c.voltages)
            out << joined(r.vlt_id, r.value, r.description);
    } else if (list == "classWires") {
        c.loadClassWires();
        for (const ClassWireRec &r : c.classWires)
            out << joined(r.id, r.name);
    } else if (list == "markWires") {
        c.loadMarkWires();
        for (const MarkWireRec &r : c.markWires)
            out << joined(r.mk_w_id, r.name, r.description, r.c_w_id);
    } else if (list == "betaTable") {
        c.loadBetaTable();
        for (const BetaRec &r : c.betaTable)
            out << joined(r.id, r.name, r.val);
    } else if (list == "typeWires") {
        c.loadTypeWires();
        for (const TypeWireRec &r : c.typeWires)
            out << joined(r.t_w_id, r.name, r.mk_w_id, r.SAl, r.Sst, r.mAl, r.mst, r.dpr, r.r20, r.b, r.dst,
                          r.maxTempInLongTime);
    } else if (list == "windSpeeds") {
        c.loadWindSpeeds();
        for (const WindSpeedRec &r : c.windSpeeds)
            out << joined(r.w_s_id, r.name, r.ball, r.min, r.max, r.avg);
    } else if (list == "typeSchemes") {
        // loadSchemes fills both typeSchemes and schemes, so it is called for either name.
        c.loadSchemes();
        for (const TypeSchemeRec &r : c.typeSchemes)
            out << joined(r.t_sc_id, r.name);
    } else if (list == "schemes") {
        c.loadSchemes();
        for (const SchemeRec &r : c.schemes)
            out << joined(r.scheme_id, r.name, r.description, r.img, r.t_sc_id, r.numPosition);
    } else if (list == "substations") {
        c.loadSubstations();
        for (const SubstationRec &r : c.substations)
            out << joined(r.sbs_id, r.name, r.bs_id);
    } else if (list == "stations") {
        c.loadStations();
        for (const StationRec &r : c.stations)
            out << joined(r.id, r.name);
    } else if (list == "lines") {
        c.loadLines();
        for (const LineRec &r : c.lines)
            out << joined(r.l_id, r.name, r.sbs_id, r.vlt_id);
    } else if (list == "lineSegments") {
        c.loadLineSegments();
        for (const LineSegmentRec &r : c.lineSegments)
            out << joined(r.l_s_id, r.name, r.l_id, r.length, r.p_count, r.t_w_id);
    } else if (list == "transformators") {
        c.loadTransformators();
        for (const TransformatorRec &r : c.transformators)
            out << joined(r.id, r.delrecord_id, r.name, r.snom, r.uvn, r.usvn, r.usn, r.ussn, r.unn, r.usnn,
                          r.krpn_minus, r.krpn_plus, r.drpn, r.ukz_vn, r.ukz_sn, r.ukz_nn, r.pkz, r.pxx, r.ixx);
    } else if (list == "opory") {
        c.loadOpory();
        for (const OporaRec &r : c.opory)
            out << joined(r.id, r.name, r.us_id, r.cep, r.ab, r.bc, r.ca, r.a0, r.b0, r.c0, r.hab, r.hac);
    } else if (list == "users") {
        // Users are printed with roleName taken from the joined role, matching the JOIN in the
        // expected query.
        c.loadUsers();
        for (const UserRec &r : c.users)
            out << joined(r.Id, r.UserName, r.FirstName, r.LastName, r.SecondName, r.Position, r.Password,
                          r.UserRole, r.UserLan, r.roleName);
    } else if (list == "usersRoles") {
        c.loadUsersRoles();
        for (const UserRoleRec &r : c.usersRoles)
            out << joined(r.Id, r.Name, r.IsSysCreate, r.IsSysEdit, r.IsSysRead, r.IsSysPrint, r.IsSysDelete,
                          r.IsCalcCreate, r.IsCalcEdit, r.IsCalcRead, r.IsCalcPrint, r.IsCalcDelete, r.IsAdmin);
    }
    // Sorted on both sides so that only the contents are compared; the load order of each list is
    // checked in its own test.
    out.sort();
    return out;
}

// Names only, for checks of membership that do not depend on order.
QStringList names(const QList<TypeWireRec> &list)
{
    QStringList result;
    for (const TypeWireRec &rec : list)
        result << rec.name;
    return result;
}

} // namespace

class TestReferenceCaches : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void voltageClassesInOrder();
    void repeatedVoltageStaysSideBySide();
    void wireTypesWithUserShift();
    void wireTypesSplitByProtectionClass();
    void catalogueProtectionWires();
    void towersByVoltageClass();
    void everyFieldFromItsColumn_data();
    void everyFieldFromItsColumn();
    void windSpeedsByAverage();
    void stationsOfTheUsersNetwork_data();
    void stationsOfTheUsersNetwork();
    void joinsDropOrphans();
    void rolesAndSchemes();

private:
    // Both are created in init and deleted in cleanup, so each slot gets a new database and
    // configuration.
    TestDatabase *m_db = nullptr;
    CConfiguration *m_config = nullptr;
};

void TestReferenceCaches::init()
{
    m_db = new TestDatabase;
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_config = new CConfiguration;
    // Reset so that loadStations is not limited by a value left over from an earlier slot.
    g_userStationId = 0;
}

void TestReferenceCaches::cleanup()
{
    // The configuration is deleted before the database it was loaded from.
    delete m_config;
    delete m_db;
    g_userStationId = 0;
}

void TestReferenceCaches::voltageClassesInOrder()
{
    m_config->loadVoltages();
    QList<double> values;
    for (const VoltageRec &rec : m_config->voltages)
        values << rec.value;
    // Voltages are sorted by the numeric value of their name, ascending, whatever their ids.
    QCOMPARE(values, (QList<double>{0.4, 6, 10, 35, 110, 150, 220, 330, 500, 750, 1150}));
    QCOMPARE(m_config->voltages.first().description, QStringLiteral("-"));
    const QString id = m_db->scalar("SELECT vlt_id FROM VOLTAGE WHERE name='110'");
    // Index 4 is 110 in that order, and its id must match the database row for '110'.
    QCOMPARE(m_config->voltages.at(4).vlt_id, id.toInt());
}

void TestReferenceCaches::repeatedVoltageStaysSideBySide()
{
    // Adds a second '500' and a name that is not a number, to check sorting of duplicates and of
    // text.
    QVERIFY(m_db->exec("INSERT INTO VOLTAGE (name, description) VALUES ('500', 'второй'), ('кВ', NULL)"));
    m_config->loadVoltages();
    QList<double> values;
    for (const VoltageRec &rec : m_config->voltages)
        values << rec.value;
    // A name that is no number reads as 0 and sorts first.
    QCOMPARE(values, (QList<double>{0, 0.4, 6, 10, 35, 110, 150, 220, 330, 500, 500, 750, 1150}));
    // The list is replaced, not appended to, by a second load.
    m_config->loadVoltages();
    // 11 seeded + 2 inserted = 13 after the second load, so the list is not doubled.
    QCOMPARE(m_config->voltages.size(), 13);
}

void TestReferenceCaches::wireTypesWithUserShift()
{
    const QString brand = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE c_w_id=4 LIMIT 1");
    QVERIFY(!brand.isEmpty());
    // "Я-каталог" is a catalogue type that sorts last by name.
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES %1 VALUES ('Я-каталог', %2, 0, 50, 0, 400, 0.9, 3.1, 1, 0.9, 200)")
                           .arg(kWireColumns, brand)));
    // The user type gets id 7 explicitly; typewires_user.t_w_id is "identity always", so
    // OVERRIDING SYSTEM VALUE is required.
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES_USER (t_w_id, %1 OVERRIDING SYSTEM VALUE "
                               "VALUES (7, 'А-свой', %2, 0, 48.5, 0, 380, 0.91, 3.4, 2, 0.9, NULL)")
                           .arg(QString(kWireColumns).mid(1), brand)));
    QVERIFY(m_db->exec("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES (7, '20;40', '1.1;1.2', '3.4;3.5')"));

    m_config->loadTypeWires();
    const QList<TypeWireRec> &types = m_config->typeWires;
    QVERIFY(!types.isEmpty());
    const TypeWireRec user = types.last();
    // User types are shifted by 1000 and placed after every catalogue type: stored id 7 is loaded
    // as 1007.
    QCOMPARE(user.t_w_id, 1007);
    QCOMPARE(user.name, QStringLiteral("А-свой"));
    QCOMPARE(user.Sst, 48.5);
    QCOMPARE(user.r20, 3.4);
    QCOMPARE(user.b, 2.0);
    // A NULL in maxTempInLongTime is loaded as 0.
    QCOMPARE(user.maxTempInLongTime, 0.0); // NULL
    for (int i = 0; i < types.size() - 1; ++i)
        QVERIFY(types.at(i).t_w_id < 1000);
    // Catalogue types by name, "Я-каталог" the last of them, before the user type.
    QCOMPARE(types.at(types.size() - 2).name, QStringLiteral("Я-каталог"));

    // loadTrosWire takes the shifted id 1007, finds one row, and that row keeps the stored t_w_id
    // 7 from troswire_user.
    QCOMPARE(m_config->loadTrosWire(1007), 1);
    QCOMPARE(m_config->trosWires.size(), 1);
    const TrosWireRec table = m_config->trosWires.first();
    QCOMPARE(table.t_w_id, 7);
    QCOMPARE(table.I, QStringLiteral("20;40"));
    QCOMPARE(table.X, QStringLiteral("1.1;1.2"));
    QCOMPARE(table.R, QStringLiteral("3.4;3.5"));
}

void TestReferenceCaches::wireTypesSplitByProtectionClass()
{
    const QString protection = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE c_w_id=4 LIMIT 1");
    const QString other = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE c_w_id<>4 LIMIT 1");
    // A brand with a NULL class, to check that types of no class go into neither split list.
    QVERIFY(m_db->exec("INSERT INTO MARKWIRES (name, description, c_w_id) VALUES ('без класса', NULL, NULL)"));
    const QString classless = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE name='без класса'");
    // The same template makes one row per brand; only the name and the brand id change.
    const QString row = QString("('%1', %2, 0, 50, 0, 400, 0.9, 3.1, 1, 0.9, 200)");
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES %1 VALUES %2, %3, %4")
                           .arg(kWireColumns, row.arg("трос", protection), row.arg("фаза", other),
                                row.arg("ничей", classless))));
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES_USER %1 VALUES %2")
                           .arg(kWireColumns, row.arg("свой трос", protection))));

    // loadTypeTros keeps class-4 types, catalogue and user alike, and puts the user type last with
    // an id above 1000.
    m_config->loadTypeTros();
    QVERIFY(names(m_config->typeTros).contains("трос"));
    QVERIFY(!names(m_config->typeTros).contains("фаза"));
    QVERIFY(!names(m_config->typeTros).contains("ничей"));
    QCOMPARE(m_config->typeTros.last().name, QStringLiteral("свой трос"));
    QVERIFY(m_config->typeTros.last().t_w_id > 1000);

    // loadTypeWiresWithoutTros keeps other classes only; it drops the classless type and every
    // user type.
    m_config->loadTypeWiresWithoutTros();
    QVERIFY(names(m_config->typeWires).contains("фаза"));
    QVERIFY(!names(m_config->typeWires).contains("трос"));
    QVERIFY(!names(m_config->typeWires).contains("ничей"));
    QVERIFY(!names(m_config->typeWires).contains("свой трос"));

    // loadTypeWires keeps all four types, whatever their class.
    m_config->loadTypeWires();
    for (const char *name : {"трос", "фаза", "ничей", "свой трос"})
        QVERIFY(names(m_config->typeWires).contains(QString::fromUtf8(name)));
}

void TestReferenceCaches::catalogueProtectionWires()
{
    m_config->loadTypeTros();
    // 14 protection types in the seed, all with catalogue ids below 1000, sorted by name.
    QCOMPARE(m_config->typeTros.size(), 14);
    for (int i = 0; i < m_config->typeTros.size(); ++i) {
        const TypeWireRec &rec = m_config->typeTros.at(i);
        QVERIFY(rec.t_w_id > 0 && rec.t_w_id < 1000);
        QVERIFY(rec.Sst > 0);
        if (i > 0)
            QVERIFY(m_config->typeTros.at(i - 1).name <= rec.name);
    }
    m_config->loadTypeWires();
    // The full list equals the catalogue count here because typewires_user is empty in the seed.
    QCOMPARE(m_config->typeWires.size(), m_db->scalar("SELECT count(*) FROM TYPEWIRES").toInt());
}

void TestReferenceCaches::towersByVoltageClass()
{
    m_config->loadOpory();
    QVERIFY(!m_config->opory.isEmpty());
    // Towers are sorted by us_id.
    for (int i = 1; i < m_config->opory.size(); ++i)
        QVERIFY(m_config->opory.at(i - 1).us_id <= m_config->opory.at(i).us_id);
}

void TestReferenceCaches::everyFieldFromItsColumn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("sql");
    // coalesce(..., 0) mirrors fields that read a NULL column as 0.
    const QString wire = "name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, coalesce(dst, 0),"
                         " coalesce(maxtempinlongtime, 0)";
    QTest::newRow("voltages") << "voltages" << "SELECT vlt_id, name, description FROM voltage";
    QTest::newRow("classWires") << "classWires" << "SELECT id, name FROM classwires";
    QTest::newRow("markWires") << "markWires"
                               << "SELECT mk_w_id, name, description, coalesce(c_w_id, 0) FROM markwires";
    QTest::newRow("betaTable") << "betaTable" << "SELECT id, name, val FROM beta_table";
    QTest::newRow("typeWires") << "typeWires"
        << QString("SELECT t_w_id, %1 FROM typewires UNION ALL SELECT t_w_id + 1000, %1 FROM typewires_user")
               .arg(wire);
    QTest::newRow("windSpeeds") << "windSpeeds" << "SELECT w_s_id, name, ball, min, max, avg FROM windspeed";
    QTest::newRow("typeSchemes") << "typeSchemes" << "SELECT t_sc_id, name FROM type_scheme";
    QTest::newRow("schemes") << "schemes"
        << "SELECT scheme_id, name, description, img, t_sc_id, coalesce(numposition, 0) FROM scheme";
    QTest::newRow("substations") << "substations" << "SELECT sbs_id, name, bs_id FROM substation";
    QTest::newRow("stations") << "stations" << "SELECT id, name FROM station";
    QTest::newRow("lines") << "lines" << "SELECT l_id, name, sbs_id, vlt_id FROM line";
    QTest::newRow("lineSegments") << "lineSegments"
                                  << "SELECT l_s_id, name, l_id, length, p_count, t_w_id FROM linesegment";
    QTest::newRow("transformators") << "transformators"
        << "SELECT id, 0, name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, krpn_plus, drpn, ukz_vn,"
           " coalesce(ukz_sn, 0), coalesce(ukz_nn, 0), pkz, pxx, ixx FROM transformator";
    QTest::newRow("opory") << "opory"
        << "SELECT id, name, coalesce(us_id, 0), cep, ab, bc, ca, a0, b0, c0, hab, hac FROM opory";
    QTest::newRow("users") << "users"
        << "SELECT u.id, u.username, u.firstname, u.lastname, u.secondname, u.position, u.password,"
           " u.userrole, u.userlan, r.name FROM users u JOIN usersrole r ON r.id = u.userrole";
    QTest::newRow("usersRoles") << "usersRoles"
        << "SELECT id, name, issyscreate::int, issysedit::int, issysread::int, issysprint::int,"
           " issysdelete::int, iscalccreate::int, iscalcedit::int, iscalcread::int, iscalcprint::int,"
           " iscalcdelete::int, coalesce(isadmin::int, 0) FROM usersrole";
}

// Every field of every record comes from its own column: a shifted position
// or a field read as the wrong type shows as a differing cell.
void TestReferenceCaches::everyFieldFromItsColumn()
{
    QFETCH(QString, list);
    QFETCH(QString, sql);
    // Rows whose cells all differ, including NULLs and a user wire type.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TYPEWIRES_USER %1 VALUES ('ПС-пользователь', 4, 0, 48.5,"
                                      " 0, 390, 0.9, 2.7, 1, NULL, 250)").arg(kWireColumns)));
    // A brand with a NULL description and class, loaded with c_w_id 0.
    QVERIFY(m_db->exec("INSERT INTO MARKWIRES (name, description, c_w_id) VALUES ('Без класса', NULL, NULL)"));
    QVERIFY(m_db->exec("INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, Password,"
                       " UserRole, UserLan) VALUES ('petrov', 'Пётр', 'Петров', 'Петрович', 'Инженер',"
                       " 'x', 3, 1)"));
    // Flags alternate true and false, so any two fields read from swapped columns show as a
    // difference.
    QVERIFY(m_db->exec("INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete,"
                       " IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES"
                       " ('чередование', true, false, true, false, true, false, true, false, true, false, NULL)"));
    // Sorted in the same way as loadedRecords before the compare; an empty result would make the
    // compare prove nothing.
    QStringList expected = m_db->rows(sql);
    expected.sort();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(loadedRecords(*m_config, list), expected);
}

void TestReferenceCaches::windSpeedsByAverage()
{
    m_config->loadWindSpeeds();
    QCOMPARE(m_config->windSpeeds.size(), 13);
    // 13 wind speeds sorted by avg, from the calmest to the strongest.
    QCOMPARE(m_config->windSpeeds.first().name, QStringLiteral("Штиль"));
    QCOMPARE(m_config->windSpeeds.last().name, QStringLiteral("Ураган"));
    for (int i = 1; i < m_config->windSpeeds.size(); ++i)
        QVERIFY(m_config->windSpeeds.at(i - 1).avg <= m_config->windSpeeds.at(i).avg);
}

void TestReferenceCaches::stationsOfTheUsersNetwork_data()
{
    QTest::addColumn<int>("boundTo");
    QTest::addColumn<QStringList>("expected");
    // 0 means no binding: every station, by name; a bound id gives only that station, and an id
    // with no station gives an empty list.
    QTest::newRow("all networks, by name")
        << 0 << QStringList{"Восточные сети", "Западные сети", "Региональный филиал сетевой компании"};
    QTest::newRow("bound to network 3") << 3 << QStringList{"Западные сети"};
    QTest::newRow("bound to a missing network") << 42 << QStringList{};
}

void TestReferenceCaches::stationsOfTheUsersNetwork()
{
    QFETCH(int, boundTo);
    QFETCH(QStringList, expected);
    // Explicit ids 5 and 3 need OVERRIDING SYSTEM VALUE because station.id is "identity always".
    QVERIFY(m_db->exec("INSERT INTO STATION (id, name) OVERRIDING SYSTEM VALUE "
                       "VALUES (5, 'Восточные сети'), (3, 'Западные сети')"));
    g_userStationId = boundTo;
    m_config->loadStations();
    QStringList got;
    for (const StationRec &rec : m_config->stations)
        got << rec.name;
    QCOMPARE(got, expected);
}

void TestReferenceCaches::joinsDropOrphans()
{
    // A line with a NULL vlt_id and a user with role 999 have no partner in the join, so the loads
    // must leave both out.
    QVERIFY(m_db->exec("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) "
                       "SELECT 'без класса', sbs_id, sbs_id, NULL FROM SUBSTATION LIMIT 1"));
    QVERIFY(m_db->exec("INSERT INTO Users (UserName, UserRole, UserLan) VALUES ('сирота', 999, 0)"));
    m_config->loadLines();
    m_config->loadUsers();
    m_config->loadLineSegments();
    QCOMPARE(m_config->lines.size(), m_db->scalar("SELECT count(*) FROM LINE").toInt() - 1);
    for (const LineRec &line : m_config->lines)
        QVERIFY(line.name != "без класса");
    QCOMPARE(m_config->users.size(), m_db->scalar("SELECT count(*) FROM Users").toInt() - 1);
    for (const UserRec &user : m_config->users) {
        QVERIFY(user.UserName != "сирота");
        QVERIFY(!user.roleName.isEmpty());
    }
    // Every segment is loaded; none is dropped.
    QCOMPARE(m_config->lineSegments.size(), m_db->scalar("SELECT count(*) FROM LINESEGMENT").toInt());
    // The first segment by name in SQL has to equal the first loaded one, so segments are ordered
    // by name.
    const QStringList first = m_db->rows("SELECT l_s_id, name, l_id, length, p_count, t_w_id FROM LINESEGMENT "
                                         "ORDER BY name LIMIT 1");
    const LineSegmentRec &segment = m_config->lineSegments.first();
    QCOMPARE(QStringList({QString::number(segment.l_s_id), segment.name, QString::number(segment.l_id),
                          QString::number(segment.length), QString::number(segment.p_count),
                          QString::number(segment.t_w_id)})
                 .join('|'),
             first.value(0));
}

void TestReferenceCaches::rolesAndSchemes()
{
    // Flags not given are NULL, and IsAdmin is set to NULL explicitly; a NULL is loaded as 0.
    QVERIFY(m_db->exec("INSERT INTO UsersRole (Name, IsSysCreate, IsCalcRead, IsAdmin) VALUES ('проба', true, false, NULL)"));
    m_config->loadUsersRoles();
    const auto role = std::find_if(m_config->usersRoles.cbegin(), m_config->usersRoles.cend(),
                                   [](const UserRoleRec &rec) { return rec.Name == "проба"; });
    QVERIFY(role != m_config->usersRoles.cend());
    QCOMPARE(role->IsSysCreate, 1);
    QCOMPARE(role->IsCalcRead, 0);
    QCOMPARE(role->IsAdmin, 0);

    m_config->loadSchemes();
    // 3 scheme types in ascending id order.
    QCOMPARE(m_config->typeSchemes.size(), 3);
    for (int i = 1; i < m_config->typeSchemes.size(); ++i)
        QVERIFY(m_config->typeSchemes.at(i - 1).t_sc_id < m_config->typeSchemes.at(i).t_sc_id);
    // 33 schemes ordered by numPosition, each with a name and with both selection flags starting
    // at 0.
    QCOMPARE(m_config->schemes.size(), 33);
    for (int i = 1; i < m_config->schemes.size(); ++i)
        QVERIFY(m_config->schemes.at(i - 1).numPosition <= m_config->schemes.at(i).numPosition);
    for (const SchemeRec &scheme : m_config->schemes)
        QVERIFY(scheme.autoSelected == 0 && scheme.comboSelected == 0 && !scheme.name.isEmpty());
}

// Provides main, which creates the application object Qt Test needs and runs every slot.
QTEST_MAIN(TestReferenceCaches)
#include "tst_referencecaches.moc"
