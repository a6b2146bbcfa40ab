#pragma once

#include <QByteArray>
#include <QString>

// Wire types of TYPEWIRES_USER carry their table id plus this in every
// wire-type list and in line segments; an id above 999 is a user type.
constexpr int kUserWireTypeShift = 1000;
inline bool isUserWireType(int t_w_id) { return t_w_id >= kUserWireTypeShift; }
// The id a wire type has in its own table (user types lose the shift).
inline int storedWireTypeId(int t_w_id) { return isUserWireType(t_w_id) ? t_w_id - kUserWireTypeShift : t_w_id; }

// One record per reference table row, fields in the order of the table's
// columns. Plain values: the configuration's lists hold copies of them.

struct StationRec
{
    int id = 0;
    QString name;
};

struct SubstationRec
{
    int sbs_id = 0;
    QString name;
    int bs_id = 0; // electric network (STATION id)
};

struct LineRec
{
    int l_id = 0;
    QString name;
    int sbs_id = 0;
    int vlt_id = 0;
};

struct LineSegmentRec
{
    int l_s_id = 0;
    QString name;
    int l_id = 0;
    double length = 0.0;   // km
    unsigned int p_count = 0; // wires per phase
    int t_w_id = 0;        // user wire types carry their id plus 1000
};

struct VoltageRec
{
    int vlt_id = 0;
    double value = 0.0; // class voltage in kV, read from the name column
    QString description;
};

struct ClassWireRec
{
    int id = 0;
    QString name;
};

struct MarkWireRec
{
    int mk_w_id = 0;
    QString name;
    QString description;
    int c_w_id = 0; // wire class; 4 marks protection wires
};

// Both wire-type tables; rows of TYPEWIRES_USER carry their id plus 1000.
struct TypeWireRec
{
    int t_w_id = 0;
    QString name;
    int mk_w_id = 0;
    double SAl = 0.0;
    double Sst = 0.0;
    double mAl = 0.0;
    double mst = 0.0;
    double dpr = 0.0;
    double r20 = 0.0;
    double b = 0.0;
    double dst = 0.0;
    double maxTempInLongTime = 0.0;
};

// Current/reactance/resistance table of a protection wire; I, X and R are
// lists of numbers separated by ";". t_w_id is stored without the user shift.
struct TrosWireRec
{
    int id = 0;
    int t_w_id = 0;
    QString I;
    QString X;
    QString R;
    int R1 = 0;
    int R2 = 0;
};

struct BetaRec
{
    int id = 0;
    QString name;
    QString val;
};

struct WindSpeedRec
{
    int w_s_id = 0;
    QString name;
    int ball = 0;
    double min = 0.0;
    double max = 0.0;
    double avg = 0.0;
};

struct TransformatorRec
{
    int id = 0;
    int delrecord_id = 0;
    QString name;
    double snom = 0.0;
    double uvn = 0.0;
    double usvn = 0.0;
    double usn = 0.0;
    double ussn = 0.0;
    double unn = 0.0;
    double usnn = 0.0;
    int krpn_minus = 0;
    int krpn_plus = 0;
    double drpn = 0.0;
    double ukz_vn = 0.0;
    double ukz_sn = 0.0;
    double ukz_nn = 0.0;
    double pkz = 0.0;
    double pxx = 0.0;
    double ixx = 0.0;
};

struct OporaRec
{
    int id = 0;
    QString name;
    int us_id = 0;      // voltage class
    double cep = 0.0;   // number of circuits
    double ab = 0.0;
    double bc = 0.0;
    double ca = 0.0;
    double a0 = 0.0;
    double b0 = 0.0;
    double c0 = 0.0;
    double hab = 0.0;
    double hac = 0.0;
};

struct TypeSchemeRec
{
    int t_sc_id = 0;
    QString name;
};

struct SchemeRec
{
    int scheme_id = 0;
    QString name;        // scheme key
    QString description;
    QString img;         // picture path
    int t_sc_id = 0;
    int numPosition = 0;
    QByteArray imgData;  // left empty by the loader
    int autoSelected = 0;  // member of the automatic set / first of a combined pair
    int comboSelected = 0; // second scheme of a combined pair
};

struct UserRec
{
    int Id = 0;
    QString UserName;
    QString FirstName;
    QString LastName;
    QString SecondName;
    QString Position;
    QString Password;
    int UserRole = 0;
    int UserLan = 0;
    QString roleName;
};

struct UserRoleRec
{
    int Id = 0;
    QString Name;
    int IsSysCreate = 0;
    int IsSysEdit = 0;
    int IsSysRead = 0;
    int IsSysPrint = 0;
    int IsSysDelete = 0;
    int IsCalcCreate = 0;
    int IsCalcEdit = 0;
    int IsCalcRead = 0;
    int IsCalcPrint = 0;
    int IsCalcDelete = 0;
    int IsAdmin = 0;
};
