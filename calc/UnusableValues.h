#pragma once

#include "data/ReferenceRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the engine needs of a number of a wire type, tower or transformer.
enum class ValueNeed
{
    Positive,    // it divides by the number, or nothing flows or heats at zero
    NotNegative, // zero means "none"; below zero it is no physical quantity
    OnePositive, // of two parts (aluminium and steel) at least one is there
};

// A number the engine cannot compute with, named by the caption of the field
// that edits it, as its dialog shows it; two captions for OnePositive.
struct UnusableValue
{
    QStringList captions;
    ValueNeed need;
};

// A phase wire is heated as a whole: its aluminium (or copper) and its steel
// together carry the current, hold the heat and bear the load. A protection
// wire is heated by its steel alone, and its current table is computed from
// its steel section.
QVector<UnusableValue> unusableWireValues(const TypeWireRec &wire, bool protectionWire);
// The reactance of a line takes the logarithm of the distances between its
// phase wires; the other numbers of a tower place it and are not computed with.
QVector<UnusableValue> unusableTowerValues(const OporaRec &tower);
// The melting transformer is referred to its rated power and high side (the
// engine divides by both) and feeds the rectifier from its medium or low side.
QVector<UnusableValue> unusableTransformerValues(const TransformatorRec &transformer);

// Adds the value of the field captioned so when it does not meet the need
// (a number that is not finite never does).
void checkValue(QVector<UnusableValue> &unusable, const QString &caption, double value, ValueNeed need);

// For a dialog: one line per value, such as
// Неверное число в поле "Сечение стали, мм²:" (нужно число больше нуля).
QString unusableValuesWarning(const QVector<UnusableValue> &unusable);
// For the check of a task: one line per value of the stored row, such as
// Тип провода «А-50», Сечение стали, мм²: Число должно быть больше 0 \n
// (the captions without their colons).
QString unusableValuesOfRow(const QString &row, const QVector<UnusableValue> &unusable);
// What the check of a task says of a number that does not meet the need.
QString unmetNeedText(ValueNeed need);
