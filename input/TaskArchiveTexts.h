#pragma once

#include "data/ReferenceRecords.h"
#include "input/InputRecords.h"

#include <QList>
#include <QString>

// The encoded texts of an archived task (TASK row). Numbers are written in
// general format with six significant digits and "." as decimal point.

// "t_w_id:Vv;Ang;Lgu;bg;gamma;T;|" per segment, in list order.
QString archivedSegmentsText(const QList<TaskSegment> &segments);
// "t_w_id-Xуд;" per settings-page row that has a segment at the same position.
QString archivedReactancesText(const QList<TaskSegment> &segments, const QList<SegmentRow> &rows);
// "id;" for every scheme of the automatic set (or first of a pair), then for
// the second scheme of a pair.
QString archivedSchemeListText(const QList<SchemeRec> &schemes);
// "id;ab;bc;ca".
QString archivedTowerText(const OporaRec &tower);
// "Uclass;transformer id;Xras;Rras", the two fields as typed with "," made ".".
QString archivedSupplySystemText(int uclass, int transformerId, const QString &xras, const QString &rras);
