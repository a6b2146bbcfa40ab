#pragma once

#include "data/ReferenceRecords.h"

#include <QString>

// The input pages' own records of a task's segments; the Calculate commands
// turn them into the engine's records (calc/CalcInputs.h).

// One segment of the chosen line as the task panel holds it.
struct TaskSegment
{
    int l_s_id = 0;
    QString name;
    int l_id = 0;
    double length = 0.0;       // km, held within 5 to 20
    double storedLength = 0.0; // km, as LINESEGMENT holds it
    int p_count = 0;     // wires per phase
    int t_w_id = 0;      // wire type; user types carry their id plus 1000
    double Lgu = 0.0;    // iced length, km
    double T = 0.0;      // air temperature, °C
    double Vv = 0.0;     // wind speed, m/s
    double Ang = 0.0;    // angle of the wind to the line, degrees
    double bg = 0.0;     // ice-wall thickness, cm
    double gamma = 0.0;  // specific weight of the ice, g/cm³
};

// The ice and weather values of one segment as an editor left them.
struct SegmentIce
{
    int edited = 0; // 1 once an editor has stored the record
    int l_s_id = 0;
    QString T;
    QString Vv;
    QString Ang;
    QString Lgu;
    QString bg;
    QString gamma;
};

// One row of the settings page's segment table: the segment, its wire type
// and, for a protection wire, the wire's current/reactance/resistance table.
struct SegmentRow
{
    int trosMode = 0; // reactance interpolation of the protection-wire table: 2 when it has one
    int l_s_id = 0;
    QString name;
    int l_id = 0;
    double length = 0.0; // km
    int p_count = 0;
    int t_w_id = 0;
    int typeId = 0;
    QString typeName;
    int mk_w_id = 0;
    double SAl = 0.0;   // mm²
    double Sst = 0.0;   // mm²
    double mAl = 0.0;   // kg/km
    double mst = 0.0;   // kg/km
    double dpr = 0.0;   // wire diameter, cm
    double r20 = 0.0;   // ohm/km at 20 °C
    double b = 0.0;     // id of the wire's beta_table row
    double dst = 0.0;   // steel-core diameter, cm
    double maxTempInLongTime = 0.0; // °C
    int trosId = 0;
    int trosTypeId = 0;
    QString I; // currents, ";"-separated
    QString X; // reactances
    QString R; // resistances
    int R1 = 0;
    int R2 = 0;
    double beta = 0.0; // 1/°C, set before a calculation
    double xUd = 0.0;  // specific reactance, ohm/km
    // The wire type the fields above were read from, as the check of what a
    // calculation can use judges it; empty when the type was not found.
    TypeWireRec storedWireType;

    // The row's protection-wire table as a stored record, for trosTableFromRecord.
    TrosWireRec trosRecord() const
    {
        TrosWireRec record;
        record.id = trosId;
        record.t_w_id = trosTypeId;
        record.I = I;
        record.X = X;
        record.R = R;
        record.R1 = R1;
        record.R2 = R2;
        return record;
    }
};
