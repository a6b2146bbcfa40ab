#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class CDbConnection;
struct ConfigFileData;

// A read segment dropped onto a line of the database, not yet written.
struct PendingSegmentMove
{
    int line = 0;    // LINE.l_id
    int record = 0;  // index of the segment's record in the file
    QString caption; // name 1, "/", name 2
};

struct ConfigWriteOutcome
{
    bool failed = false;
    QString failure;             // the server's text when the run failed
    QStringList skippedSegments; // captions with their cross-sections: no catalogue wire type matches
    QStringList skippedTasks;    // line names: the database knows no scheme for their task
    int segmentsStored = 0;
    int tasksStored = 0;
};

// Writes the moves in one transaction: every moved segment becomes a
// LINESEGMENT row of its line, and every line that already held segments when
// it was first written to gets one TASK row with the file's weather, ice and
// melting values of all its segments that came from the file. A statement the
// server refuses rolls everything back. now stamps the tasks.
ConfigWriteOutcome writeMovedSegments(CDbConnection &db, const QVector<PendingSegmentMove> &moves,
                                      const ConfigFileData &data, const QDateTime &now);

// What a write stored and what it skipped, for the user: "Импорт успешно
// завершён" only when everything moved was written.
QString importOutcomeText(const ConfigWriteOutcome &outcome);
