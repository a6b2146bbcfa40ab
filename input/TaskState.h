#pragma once

#include "data/ReferenceRecords.h"

#include <QList>
#include <QString>
#include <QVector>
#include <array>

// The task being prepared on the input pages, shared through the main window.
struct TaskState
{
    QString schemeKey;    // scheme key, or "cAuto_DC", "cCombo_DC", "cCombo_AC"
    QString voltageClass; // VOLTAGE name of the chosen line
    int lineVoltageId = -1;
    double segmentDiameter = 0.0; // of the segment row whose Xуд is being computed
    double xydValue = 0.0;
    int archiveTaskId = 0; // archived task being repeated, 0 for none
    int segmentWires = 0;
    std::array<SchemeRec, 2> pairSchemes; // combined melting; id -1 for none
    OporaRec tower;
    int uclass1 = -1; // VOLTAGE id of the power system at substation 1, -1 for none
    int uclass2 = -1;
    TransformatorRec tr1; // id below 1: none
    TransformatorRec tr2;
    std::array<double, 7> loadInputs{}; // iced-wire load inputs of the segment being computed
    QVector<std::array<double, 6>> loadResults; // one iced-wire load result per segment

    // What a new calculation starts from; the chosen scheme and line are kept.
    void resetForNewCalculation();
};

// The transformer record that stands for none: id -1, no name, every number 0.
TransformatorRec noTransformer();
// The cached transformer with this id, or none when the catalogue lacks it.
TransformatorRec cachedTransformer(const QList<TransformatorRec> &catalogue, int id);
