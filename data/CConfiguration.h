#pragma once

#include "data/CurrentUser.h"
#include "data/RangeRec.h"
#include "data/ReferenceRecords.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class CLogger;
class QPropertyAnimation;
namespace Ui {
class CConfiguration;
}

// The login and connection window, and the holder of the program settings:
// the CONFIG row, the run settings of the calculation, the admissible ranges
// and the caches of the reference tables.
class CConfiguration : public QWidget
{
    Q_OBJECT
public:
    explicit CConfiguration(QWidget *parent = nullptr);
    ~CConfiguration() override;

    // Runs the login with the pre-filled values; shows the window instead
    // when the settings file gives no login.
    void login();

    void loadConfig();
    void loadRanges();
    // Default ("def"), lower ("min") or upper ("max") bound of a parameter; 0 when unknown.
    double rangeValue(const QString &sname, const QString &kind) const;

    // Run settings: copied whole, in this order, into CalcSettings before every run.
    double presision = 0.0;
    double maxTime = 0.0;
    double nominTime = 0.0;
    double maxInTime = 0.0;
    double maxInRepit = 0.0;
    bool fullResult = false;
    bool limitMeltingTime = false;
    bool useFixedCurrent = false;
    double fixedCurrent = 0.0;

    QList<RangeRec> ranges;
    bool checkRanges = false;
    bool openXls = false;
    bool createComment = false;
    int saveOnExit = 0;

    // --- Reference caches (loaded by CConfigurationCaches.cpp) ---
    // Each loader empties its list and refills it from its table; a failed
    // query leaves the list empty (a window tells it from an empty table with
    // a CDbReadCheck). User wire types carry their id plus 1000.
    QList<VoltageRec> voltages;
    QList<ClassWireRec> classWires;
    QList<MarkWireRec> markWires;
    QList<BetaRec> betaTable;
    QList<TypeWireRec> typeWires;
    QList<TypeWireRec> typeTros;
    QList<TrosWireRec> trosWires;
    QList<WindSpeedRec> windSpeeds;
    QList<TypeSchemeRec> typeSchemes;
    QList<SchemeRec> schemes;
    QList<SubstationRec> substations;
    QList<StationRec> stations;
    QList<LineRec> lines;
    QList<LineSegmentRec> lineSegments;
    QList<TransformatorRec> transformators;
    QList<OporaRec> opory;
    QList<UserRec> users;
    QList<UserRoleRec> usersRoles;

    void loadVoltages();
    void loadClassWires();
    void loadMarkWires();
    void loadBetaTable();
    void loadTypeWires();
    void loadTypeWiresWithoutTros();
    void loadTypeTros();
    // One wire type's row by its id, user types from TYPEWIRES_USER (the record
    // keeps the id as given); false, with type untouched, when it has no row.
    static bool readWireType(int t_w_id, TypeWireRec &type);
    // One tower type by id, read afresh; false when the table lacks it.
    static bool readTower(int id, OporaRec &tower);
    // Rows of the wire type's current/reactance/resistance table (-1 when it
    // could not be read). A protection wire without one gets the missing-table
    // dialog; a table stored there is read back at once. Defined with that
    // dialog in the wire reference books.
    int loadTrosWire(int t_w_id);
    void loadWindSpeeds();
    void loadSchemes();
    void loadSubstations();
    void loadStations();
    void loadLines();
    void loadLineSegments();
    void loadTransformators();
    void loadOpory();
    void loadUsers();
    void loadUsersRoles();

    // --- End of reference caches ---

    bool backupDB = false;
    bool logEnabled = false; // the journal switch of the whole program
    int archiveday = 0;

    CLogger *logger = nullptr;
    QPropertyAnimation *expandAnimation = nullptr;
    QPropertyAnimation *collapseAnimation = nullptr;

private slots:
    void on_pushButton_clicked();
    void on_checkBox_stateChanged(int state);

private:
    bool connectDatabase(QString &error);
    // False (with its message shown) when the CONFIG row cannot be read.
    bool readConfigRow();
    // True when a Users row has the typed name and password; gives its role and network.
    bool findUser(int &roleId, int &stationId);
    bool loadRole(int roleId);
    void upgradeStoredPassword(int userId, const QString &password);
    void showFailure(const QString &title, const QString &text);
    QStringList connectionFields() const;

    Ui::CConfiguration *ui;
    QStringList m_connectedWith; // the five connection values of the open connection
};
