/*
 * Encodes parts of a task as the delimited texts stored in the archive. Each number passes through
 * numberText, and typed fields have "," turned into ".". Every item ends with its separator, so a
 * list of none gives an empty text.
 */
#include "input/TaskArchiveTexts.h"

#include "input/InputNumber.h"

namespace {
QString withDecimalPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

QString archivedSegmentsText(const QList<TaskSegment> &segments)
{
    QString text;
    for (const TaskSegment &segment : segments) {
        text += QString::number(segment.t_w_id) + QLatin1Char(':');
        // The order is Vv, Ang, Lgu, bg, gamma, T. For example, type 3 with 10, 45, 2, 1.5, 0.9,
        // -5 gives "3:10;45;2;1.5;0.9;-5;|".
        for (double value : {segment.Vv, segment.Ang, segment.Lgu, segment.bg, segment.gamma, segment.T})
            text += numberText(value) + QLatin1Char(';');
        text += QLatin1Char('|');
    }
    return text;
}

QString archivedReactancesText(const QList<TaskSegment> &segments, const QList<SegmentRow> &rows)
{
    QString text;
    // Pairs stop at the shorter list, so extra rows or segments are left out.
    for (int i = 0; i < rows.size() && i < segments.size(); ++i)
        text += QString::number(segments.at(i).t_w_id) + QLatin1Char('-') + numberText(rows.at(i).xUd)
                + QLatin1Char(';');
    return text;
}

QString archivedSchemeListText(const QList<SchemeRec> &schemes)
{
    QString text;
    // Two passes: every auto-selected id comes before any combo-selected id, and a scheme with
    // both marks is written twice.
    for (const SchemeRec &scheme : schemes)
        if (scheme.autoSelected == 1)
            text += QString::number(scheme.scheme_id) + QLatin1Char(';');
    for (const SchemeRec &scheme : schemes)
        if (scheme.comboSelected == 1)
            text += QString::number(scheme.scheme_id) + QLatin1Char(';');
    return text;
}

QString archivedTowerText(const OporaRec &tower)
{
    return QString::number(tower.id) + QLatin1Char(';') + numberText(tower.ab) + QLatin1Char(';')
           + numberText(tower.bc) + QLatin1Char(';') + numberText(tower.ca);
}

QString archivedSupplySystemText(int uclass, int transformerId, const QString &xras, const QString &rras)
{
    // xras and rras are stored as typed, not parsed, with only the decimal comma replaced.
    return QString::number(uclass) + QLatin1Char(';') + QString::number(transformerId) + QLatin1Char(';')
           + withDecimalPoint(xras) + QLatin1Char(';') + withDecimalPoint(rras);
}
