#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

namespace {

const char *kWireColumns = "(name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime)";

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
    void equipmentReadByPosition();
    void windSpeedsByAverage();
    void stationsOfTheUsersNetwork_data();
    void stationsOfTheUsersNetwork();
    void joinsDropOrphans();
    void rolesAndSchemes();

private:
    TestDatabase *m_db = nullptr;
    CConfiguration *m_config = nullptr;
};

void TestReferenceCaches::init()
{
    m_db = new TestDatabase;
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_config = new CConfiguration;
    g_userStationId = 0;
}

void TestReferenceCaches::cleanup()
{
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
    QCOMPARE(values, (QList<double>{0.4, 6, 10, 35, 110, 150, 220, 330, 500, 750, 1150}));
    QCOMPARE(m_config->voltages.first().description, QStringLiteral("-"));
    const QString id = m_db->scalar("SELECT vlt_id FROM VOLTAGE WHERE name='110'");
    QCOMPARE(m_config->voltages.at(4).vlt_id, id.toInt());
}

void TestReferenceCaches::repeatedVoltageStaysSideBySide()
{
    QVERIFY(m_db->exec("INSERT INTO VOLTAGE (name, description) VALUES ('500', 'второй'), ('кВ', NULL)"));
    m_config->loadVoltages();
    QList<double> values;
    for (const VoltageRec &rec : m_config->voltages)
        values << rec.value;
    // A name that is no number reads as 0 and sorts first.
    QCOMPARE(values, (QList<double>{0, 0.4, 6, 10, 35, 110, 150, 220, 330, 500, 500, 750, 1150}));
    // The list is replaced, not appended to, by a second load.
    m_config->loadVoltages();
    QCOMPARE(m_config->voltages.size(), 13);
}

void TestReferenceCaches::wireTypesWithUserShift()
{
    const QString brand = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE c_w_id=4 LIMIT 1");
    QVERIFY(!brand.isEmpty());
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES %1 VALUES ('Я-каталог', %2, 0, 50, 0, 400, 0.9, 3.1, 1, 0.9, 200)")
                           .arg(kWireColumns, brand)));
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES_USER (t_w_id, %1 OVERRIDING SYSTEM VALUE "
                               "VALUES (7, 'А-свой', %2, 0, 48.5, 0, 380, 0.91, 3.4, 2, 0.9, NULL)")
                           .arg(QString(kWireColumns).mid(1), brand)));
    QVERIFY(m_db->exec("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES (7, '20;40', '1.1;1.2', '3.4;3.5')"));

    m_config->loadTypeWires();
    const QList<TypeWireRec> &types = m_config->typeWires;
    QVERIFY(!types.isEmpty());
    const TypeWireRec user = types.last();
    QCOMPARE(user.t_w_id, 1007);
    QCOMPARE(user.name, QStringLiteral("А-свой"));
    QCOMPARE(user.Sst, 48.5);
    QCOMPARE(user.r20, 3.4);
    QCOMPARE(user.b, 2.0);
    QCOMPARE(user.maxTempInLongTime, 0.0); // NULL
    for (int i = 0; i < types.size() - 1; ++i)
        QVERIFY(types.at(i).t_w_id < 1000);
    // Catalogue types by name, "Я-каталог" the last of them, before the user type.
    QCOMPARE(types.at(types.size() - 2).name, QStringLiteral("Я-каталог"));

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
    QVERIFY(m_db->exec("INSERT INTO MARKWIRES (name, description, c_w_id) VALUES ('без класса', NULL, NULL)"));
    const QString classless = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE name='без класса'");
    const QString row = QString("('%1', %2, 0, 50, 0, 400, 0.9, 3.1, 1, 0.9, 200)");
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES %1 VALUES %2, %3, %4")
                           .arg(kWireColumns, row.arg("трос", protection), row.arg("фаза", other),
                                row.arg("ничей", classless))));
    QVERIFY(m_db->exec(QString("INSERT INTO TYPEWIRES_USER %1 VALUES %2")
                           .arg(kWireColumns, row.arg("свой трос", protection))));

    m_config->loadTypeTros();
    QVERIFY(names(m_config->typeTros).contains("трос"));
    QVERIFY(!names(m_config->typeTros).contains("фаза"));
    QVERIFY(!names(m_config->typeTros).contains("ничей"));
    QCOMPARE(m_config->typeTros.last().name, QStringLiteral("свой трос"));
    QVERIFY(m_config->typeTros.last().t_w_id > 1000);

    m_config->loadTypeWiresWithoutTros();
    QVERIFY(names(m_config->typeWires).contains("фаза"));
    QVERIFY(!names(m_config->typeWires).contains("трос"));
    QVERIFY(!names(m_config->typeWires).contains("ничей"));
    QVERIFY(!names(m_config->typeWires).contains("свой трос"));

    m_config->loadTypeWires();
    for (const char *name : {"трос", "фаза", "ничей", "свой трос"})
        QVERIFY(names(m_config->typeWires).contains(QString::fromUtf8(name)));
}

void TestReferenceCaches::catalogueProtectionWires()
{
    m_config->loadTypeTros();
    QCOMPARE(m_config->typeTros.size(), 14);
    for (int i = 0; i < m_config->typeTros.size(); ++i) {
        const TypeWireRec &rec = m_config->typeTros.at(i);
        QVERIFY(rec.t_w_id > 0 && rec.t_w_id < 1000);
        QVERIFY(rec.Sst > 0);
        if (i > 0)
            QVERIFY(m_config->typeTros.at(i - 1).name <= rec.name);
    }
    m_config->loadTypeWires();
    QCOMPARE(m_config->typeWires.size(), m_db->scalar("SELECT count(*) FROM TYPEWIRES").toInt());
}

void TestReferenceCaches::equipmentReadByPosition()
{
    m_config->loadTransformators();
    m_config->loadOpory();
    QCOMPARE(m_config->transformators.size(), m_db->scalar("SELECT count(*) FROM transformator").toInt());
    QCOMPARE(m_config->opory.size(), m_db->scalar("SELECT count(*) FROM opory").toInt());
    QVERIFY(!m_config->transformators.isEmpty() && !m_config->opory.isEmpty());

    const TransformatorRec &tr = m_config->transformators.first();
    const QString trRow = m_db->rows(
        QString("SELECT name, snom, uvn, krpn_plus, ixx FROM transformator WHERE id=%1").arg(tr.id)).value(0);
    QCOMPARE(QStringList({tr.name, QString::number(tr.snom), QString::number(tr.uvn),
                          QString::number(tr.krpn_plus), QString::number(tr.ixx)})
                 .join('|'),
             trRow);

    for (int i = 1; i < m_config->opory.size(); ++i)
        QVERIFY(m_config->opory.at(i - 1).us_id <= m_config->opory.at(i).us_id);
    const OporaRec &tower = m_config->opory.last();
    const QString towerRow = m_db->rows(
        QString("SELECT name, us_id, cep, ab, hac FROM opory WHERE id=%1").arg(tower.id)).value(0);
    QCOMPARE(QStringList({tower.name, QString::number(tower.us_id), QString::number(tower.cep),
                          QString::number(tower.ab), QString::number(tower.hac)})
                 .join('|'),
             towerRow);
}

void TestReferenceCaches::windSpeedsByAverage()
{
    m_config->loadWindSpeeds();
    QCOMPARE(m_config->windSpeeds.size(), 13);
    QCOMPARE(m_config->windSpeeds.first().name, QStringLiteral("Штиль"));
    QCOMPARE(m_config->windSpeeds.last().name, QStringLiteral("Ураган"));
    for (int i = 1; i < m_config->windSpeeds.size(); ++i)
        QVERIFY(m_config->windSpeeds.at(i - 1).avg <= m_config->windSpeeds.at(i).avg);
}

void TestReferenceCaches::stationsOfTheUsersNetwork_data()
{
    QTest::addColumn<int>("boundTo");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all networks, by name")
        << 0 << QStringList{"Восточные сети", "Западные сети", "Региональный филиал сетевой компании"};
    QTest::newRow("bound to network 3") << 3 << QStringList{"Западные сети"};
    QTest::newRow("bound to a missing network") << 42 << QStringList{};
}

void TestReferenceCaches::stationsOfTheUsersNetwork()
{
    QFETCH(int, boundTo);
    QFETCH(QStringList, expected);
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
    QCOMPARE(m_config->lineSegments.size(), m_db->scalar("SELECT count(*) FROM LINESEGMENT").toInt());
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
    QVERIFY(m_db->exec("INSERT INTO UsersRole (Name, IsSysCreate, IsCalcRead, IsAdmin) VALUES ('проба', true, false, NULL)"));
    m_config->loadUsersRoles();
    const auto role = std::find_if(m_config->usersRoles.cbegin(), m_config->usersRoles.cend(),
                                   [](const UserRoleRec &rec) { return rec.Name == "проба"; });
    QVERIFY(role != m_config->usersRoles.cend());
    QCOMPARE(role->IsSysCreate, 1);
    QCOMPARE(role->IsCalcRead, 0);
    QCOMPARE(role->IsAdmin, 0);

    m_config->loadSchemes();
    QCOMPARE(m_config->typeSchemes.size(), 3);
    for (int i = 1; i < m_config->typeSchemes.size(); ++i)
        QVERIFY(m_config->typeSchemes.at(i - 1).t_sc_id < m_config->typeSchemes.at(i).t_sc_id);
    QCOMPARE(m_config->schemes.size(), 33);
    for (int i = 1; i < m_config->schemes.size(); ++i)
        QVERIFY(m_config->schemes.at(i - 1).numPosition <= m_config->schemes.at(i).numPosition);
    for (const SchemeRec &scheme : m_config->schemes)
        QVERIFY(scheme.autoSelected == 0 && scheme.comboSelected == 0 && !scheme.name.isEmpty());
}

QTEST_MAIN(TestReferenceCaches)
#include "tst_referencecaches.moc"
