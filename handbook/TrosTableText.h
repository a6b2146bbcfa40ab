#pragma once

#include <QString>

class QObject;
class QValidator;
struct TrosTable;
struct TrosWireRec;

// The ";"-separated lists of a protection wire's current/reactance/resistance
// table: one number per point, 'g' with six digits, decimal point.
QString formatTrosList(const double *values, int count);

// Points of a stored table for the engine: at most 19, zeros beyond the
// stored points. False, with a message for the user in error, when the
// lists differ in length or hold a text that is not a number.
bool trosTableFromRecord(const TrosWireRec &record, int mode, TrosTable &table, QString &error);

// What the user is told when a wire's table cannot be computed from its
// steel cross-section and resistance.
QString uncomputableTableMessage(const QString &name, double sst, double r20);

// What a typed table number may hold: digits with at most one "." or ",".
QValidator *newTableNumberValidator(QObject *parent);
