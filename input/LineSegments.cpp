/*
 * Reads the LINESEGMENT rows of one line into records, keyed and ordered by l_s_id and limited to
 * the user's network.
 */
#include "input/LineSegments.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/UserAccess.h"

QList<LineSegmentRec> lineSegmentsOf(int lineId)
{
    PGresult *result = nullptr;
    // The network filter is given 2 for its parameter, and the second bound value is
    // g_userStationId.
    const int count = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT * FROM LINESEGMENT WHERE l_id=$1 AND ") + lineInUsersNetwork(QStringLiteral("l_id"), 2)
            + QStringLiteral(" ORDER BY l_s_id"),
        {lineId, g_userStationId}, result);
    QList<LineSegmentRec> segments;
    for (int i = 0; i < count; ++i) {
        LineSegmentRec segment;
        // Columns are read by position 0 to 5, so the table's column order must stay as this code
        // expects.
        segment.l_s_id = cellInt(result, i, 0);
        segment.name = cellText(result, i, 1);
        segment.l_id = cellInt(result, i, 2);
        segment.length = cellDouble(result, i, 3);
        segment.p_count = static_cast<unsigned int>(cellInt(result, i, 4));
        segment.t_w_id = cellInt(result, i, 5);
        segments.append(segment);
    }
    // The result is freed only after every row has been copied out of it.
    g_dbConnection.clearResult(result);
    return segments;
}
