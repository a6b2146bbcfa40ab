/*
 * Writes the file segments the user dropped onto database lines, all inside one ImportRun
 * transaction. First every target line is checked to still lie in the user's network. Then each
 * move inserts a LINESEGMENT with a wire type found by its sections, and lines that already held
 * segments are queued. For each queued line a TASK row is built from its stored segments, matched
 * back to the file records by caption and length. Any failure or server refusal rolls back the
 * whole run, while a missing wire type or scheme only lists the item as skipped.
 */
#include "exchange/ConfigFileWrite.h"

#include "calc/CRasPG.h"
#include "data/CurrentUser.h"
#include "data/UserAccess.h"
#include "exchange/ConfigFileReader.h"
#include "exchange/ConfigFileTree.h"
#include "exchange/ImportRun.h"

#include <QHash>

namespace {

// The archive's writer of calculations stores this user for every task.
const char *const kTaskUser = "Администратор";
// Stored in the task's result column.
const char *const kNoReport = "none.xls";

QString g6(double value)
{
    // Six significant digits: 1234.5678 becomes "1234.57". The same text is used for writing and
    // for matching lengths back to records.
    return QString::number(value, 'g', 6);
}

class MovedSegmentWriter
{
public:
    MovedSegmentWriter(CDbConnection &db, const ConfigFileData &data, const QDateTime &now)
        : m_run(db), m_data(data), m_now(now)
    {
    }

    // Whatever does not reach the commit is rolled back when the run ends.
    ConfigWriteOutcome write(const QVector<PendingSegmentMove> &moves)
    {
        // Short-circuit order: nothing is written unless every line is reachable, and tasks come
        // only after all segments are stored.
        if (m_run.begin() && linesReachable(moves) && writeSegments(moves) && writeTasks() && m_run.commit())
            return m_outcome;
        ConfigWriteOutcome failed;
        failed.failed = true;
        // A refusal explained by this writer is preferred over the run's own failure text.
        failed.failure = m_refusal.isEmpty() ? m_run.failure() : m_refusal;
        return failed;
    }

private:
    // The tree the segments were dropped on may be older than a change by
    // another user: every target line must still exist in the user's network.
    bool linesReachable(const QVector<PendingSegmentMove> &moves)
    {
        for (const PendingSegmentMove &move : moves) {
            QVector<QStringList> found;
            // The network condition uses parameter 2, filled with the user's station id.
            if (!select(QStringLiteral("SELECT 1 FROM LINE WHERE l_id = $1 AND ")
                            + lineInUsersNetwork(QStringLiteral("l_id"), 2),
                        {move.line, g_userStationId}, found))
                return false;
            if (found.isEmpty()) {
                m_refusal = unreachedRowMessage(QStringLiteral("SELECT 1 FROM LINE WHERE l_id=$1"), move.line);
                return false;
            }
        }
        return true;
    }

    bool select(const QString &sql, const QVector<QVariant> &params, QVector<QStringList> &rows)
    {
        return m_run.selectAll(sql, params, &rows);
    }

    // A statement that stores a row; a refusal of the server ends the whole run.
    bool store(const QString &table, const QString &name, const QString &sql, const QVector<QVariant> &params)
    {
        // The row is stored through the run, which records either a failure or a skipped row.
        m_run.row(table, name, [&](ImportRowScope &scope) { scope.select(sql, params, static_cast<QString *>(nullptr)); });
        if (m_run.failed())
            return false;
        if (!m_run.skipped().isEmpty()) {
            // The first skipped row's reason becomes the refusal and ends the run.
            m_refusal = m_run.skipped().constFirst().reason;
            return false;
        }
        return true;
    }

    bool writeSegments(const QVector<PendingSegmentMove> &moves)
    {
        // 0 never matches a move's line, so the first move always checks its line.
        int lastWrittenLine = 0;
        for (const PendingSegmentMove &move : moves) {
            const SegmentCalcData &segment = m_data.segments.at(move.record);
            QVector<QStringList> found;
            // When several wire types share the sections, the lowest id is used.
            if (!select(QStringLiteral("SELECT t_w_id FROM TYPEWIRES WHERE SAl = $1 AND Sst = $2 ORDER BY t_w_id LIMIT 1"),
                        {g6(segment.SAl), g6(segment.Sst)}, found))
                return false;
            if (found.isEmpty()) {
                // A segment with no matching wire type is listed as caption (SAl/Sst) and skipped,
                // not refused.
                m_outcome.skippedSegments.append(QStringLiteral("%1 (%2/%3)")
                                                     .arg(move.caption, g6(segment.SAl), g6(segment.Sst)));
                continue;
            }
            // The held check runs whenever the line differs from the previous move's line, before
            // this segment is inserted.
            if (move.line != lastWrittenLine) {
                lastWrittenLine = move.line;
                QVector<QStringList> held;
                if (!select(QStringLiteral("SELECT 1 FROM LINESEGMENT WHERE l_id = $1 LIMIT 1"), {move.line}, held))
                    return false;
                // A line that already had segments is queued once for a task.
                if (!held.isEmpty() && !m_taskLines.contains(move.line))
                    m_taskLines.append(move.line);
            }
            if (!store(QStringLiteral("LINESEGMENT"), move.caption,
                       QStringLiteral("INSERT INTO LINESEGMENT (Name, l_id, length, p_count, t_w_id) "
                                      "VALUES ($1, $2, $3, $4, $5) RETURNING l_s_id"),
                       {move.caption, move.line, g6(m_data.rows.at(move.record).length), segment.p_count,
                        found.first().first()}))
                return false;
            // Counted only after the insert succeeded.
            ++m_outcome.segmentsStored;
        }
        return true;
    }

    // SCHEME or VOLTAGE id of a key, empty when the key or the row is unknown.
    QString idOfKey(QHash<QString, QString> &cache, const QString &sql, const QString &key)
    {
        // An empty key gives an empty id without a query.
        if (key.isEmpty())
            return QString();
        auto cached = cache.constFind(key);
        if (cached != cache.constEnd())
            return cached.value();
        QVector<QStringList> rows;
        if (!select(sql, {key}, rows))
            return QString();
        // Unknown keys are cached as empty too; a failed query returns empty and is not cached.
        const QString id = rows.isEmpty() ? QString() : rows.first().first();
        cache.insert(key, id);
        return id;
    }

    QString schemeId(int record)
    {
        const QString key = CRasPG::valueKey("TCxPG", m_data.melting.at(record).scheme);
        return idOfKey(m_schemes, QStringLiteral("SELECT scheme_id FROM SCHEME WHERE name = $1 ORDER BY scheme_id LIMIT 1"),
                       key);
    }

    QString voltageId(int record)
    {
        const QString key = CRasPG::valueKey("TClassU", m_data.melting.at(record).uClass);
        return idOfKey(m_voltages, QStringLiteral("SELECT vlt_id FROM VOLTAGE WHERE name = $1 ORDER BY vlt_id LIMIT 1"),
                       key.mid(1));
    }

    bool writeTasks()
    {
        for (const int line : qAsConst(m_taskLines)) {
            if (!writeTask(line))
                return false;
        }
        return true;
    }

    bool writeTask(int line)
    {
        QVector<QStringList> lineRow;
        QVector<QStringList> segments;
        if (!select(QStringLiteral("SELECT name, vlt_id FROM LINE WHERE l_id = $1"), {line}, lineRow)
            || !select(QStringLiteral("SELECT name, length, t_w_id FROM LINESEGMENT WHERE l_id = $1 ORDER BY l_s_id"),
                       {line}, segments))
            return false;
        QString segmentText;
        QString reactanceText;
        int chosen = -1;
        QString scheme;
        QString voltage;
        for (const QStringList &segment : qAsConst(segments)) {
            bool first = true;
            // A stored segment may match several file records; all of them add text, but only the
            // first looks up scheme and voltage.
            for (int k = 0; k < m_data.count(); ++k) {
                if (segment.at(0) != segmentCaption(m_data, k) || segment.at(1) != g6(m_data.rows.at(k).length))
                    continue;
                if (first) {
                    first = false;
                    // The first matched record overall supplies the task's melting values.
                    if (chosen < 0)
                        chosen = k;
                    const QString foundScheme = schemeId(k);
                    const QString foundVoltage = voltageId(k);
                    // An empty id can also come from a failed query, so the run's state decides.
                    if (m_run.failed())
                        return false;
                    // A later found id replaces an earlier one; an empty one never does.
                    if (!foundScheme.isEmpty())
                        scheme = foundScheme;
                    if (!foundVoltage.isEmpty())
                        voltage = foundVoltage;
                }
                const SegmentCalcData &s = m_data.segments.at(k);
                segmentText += segment.at(2) + QLatin1Char(':');
                // Example part: wire id 12 with values 5, 90, 0, 10, 0.9 and −5 adds
                // "12:5;90;0;10;0.9;-5;|".
                for (const double value : {s.Vv, s.Ang, s.Lgu, s.bg, s.gamma, s.T})
                    segmentText += g6(value) + QLatin1Char(';');
                segmentText += QLatin1Char('|');
                reactanceText += segment.at(2) + QLatin1Char('-') + g6(s.xUd) + QLatin1Char(';');
            }
        }
        const QString lineName = lineRow.isEmpty() ? QString::number(line) : lineRow.first().at(0);
        // No scheme found means no task: the line is listed as skipped and the run goes on. When a
        // scheme exists, chosen is set, because both are set only inside a match.
        if (scheme.isEmpty()) {
            m_outcome.skippedTasks.append(lineName);
            return true;
        }
        // Falls back to the line's own voltage id, and to NULL when that is missing too.
        if (voltage.isEmpty() && !lineRow.isEmpty())
            voltage = lineRow.first().at(1);
        const MeltingParams &m = m_data.melting.at(chosen);
        // Values follow the placeholders: line, segments, scheme and voltage ($1–$4), then the
        // nine system values ($5–$13), then reactance, report, date, user and the two reactor
        // values ($14–$19).
        QVector<QVariant> params{line, segmentText, scheme, voltage.isEmpty() ? QVariant() : QVariant(voltage)};
        for (const double value : {m.xSys1, m.xSys2, m.rSys1, m.rSys2, m.rZaz1, m.rZaz2, m.rUd, m.uLin1, m.uLin2})
            params.append(g6(value));
        params << reactanceText << QString::fromLatin1(kNoReport)
               << m_now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) << QString::fromUtf8(kTaskUser)
               << g6(m.xReak1) << g6(m.xReak2);
        if (!store(QStringLiteral("TASK"), lineName,
                   QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, Xsys1, Xsys2, Rsys1, Rsys2, "
                                  "Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, user_who_calc, "
                                  "Xpeak1, Xpeak2) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
                                  "$14, $15, $16, $17, $18, $19) RETURNING task_id"),
                   params))
            return false;
        ++m_outcome.tasksStored;
        return true;
    }

    ImportRun m_run;
    // A reference: the caller's data must outlive the writer.
    const ConfigFileData &m_data;
    const QDateTime m_now;
    ConfigWriteOutcome m_outcome;
    QString m_refusal;
    // Lines queued for a task, each at most once, in the order found.
    QVector<int> m_taskLines;
    QHash<QString, QString> m_schemes;
    QHash<QString, QString> m_voltages;
};

} // namespace

ConfigWriteOutcome writeMovedSegments(CDbConnection &db, const QVector<PendingSegmentMove> &moves,
                                      const ConfigFileData &data, const QDateTime &now)
{
    // A new writer per call, so counts, caches and the queue start empty.
    return MovedSegmentWriter(db, data, now).write(moves);
}

QString importOutcomeText(const ConfigWriteOutcome &outcome)
{
    // Skipped items also come from tasks, so stored segments alone do not decide the heading.
    const bool skipped = !outcome.skippedSegments.isEmpty() || !outcome.skippedTasks.isEmpty();
    QString text;
    // Nothing stored and nothing skipped means no moves were made.
    if (outcome.segmentsStored == 0 && !skipped)
        return QStringLiteral("Нечего записывать: перетащите участки файла на линии базы данных.");
    if (!skipped)
        text = QStringLiteral("Импорт успешно завершён");
    else if (outcome.segmentsStored == 0)
        text = QStringLiteral("Импорт не выполнен: ни один участок не записан.");
    else
        text = QStringLiteral("Импорт выполнен не полностью.");
    text += QStringLiteral("\n\nЗаписано участков: %1, расчетов: %2.").arg(outcome.segmentsStored).arg(outcome.tasksStored);
    if (!outcome.skippedSegments.isEmpty())
        text += QStringLiteral("\n\nНе записаны участки, сечения которых (алюминий/сталь) нет в справочнике проводов:\n")
                + outcome.skippedSegments.join(QLatin1Char('\n'));
    if (!outcome.skippedTasks.isEmpty())
        text += QStringLiteral("\n\nНе записаны расчеты линий, схемы плавки которых нет в базе данных:\n")
                + outcome.skippedTasks.join(QLatin1Char('\n'));
    return text;
}
