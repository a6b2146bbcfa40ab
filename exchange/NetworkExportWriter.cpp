#include "exchange/NetworkExportWriter.h"

#include "data/CDbConnection.h"
#include "data/CDbReadSnapshot.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeFeedback.h"

#include <QIODevice>
#include <QSet>

using namespace NetworkExport;

namespace {

// Keys come from cells and from the items of encoded task texts that imports
// fill from outside files: only a whole number is a key, anything else finds no row.
bool keyFrom(const QString &text, int &key)
{
    bool ok = false;
    key = text.toInt(&ok);
    return ok;
}

// Appends item n of a text split at every ";" (empty items kept) when there is one.
void appendItem(QStringList &keys, const QString &text, int n)
{
    const QStringList items = text.split(QLatin1Char(';'));
    if (n < items.size())
        keys.append(items.at(n));
}

// Positions of the columns whose texts become the keys of later sections.
const int kLineVoltage = 4;
const int kSegmentWireType = 5;
const int kWireBrand = 2;
const int kWireBeta = 9;
const int kBrandClass = 3;
const int kTaskTower = 5;
const int kTaskSupply1 = 25;
const int kTaskSupply2 = 26;

// Why a read failed: the server refused it, or the connection is gone (which
// the reason names itself).
QString readFailure(const QString &reason)
{
    return g_dbConnection.isConnected() ? QStringLiteral("база данных отказала в чтении: ") + reason : reason;
}

QString keyArray(const QSet<int> &keys)
{
    QStringList texts;
    texts.reserve(keys.size());
    for (int key : keys)
        texts.append(QString::number(key));
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

NetworkExportWriter::NetworkExportWriter(const QStringList &networks, const QStringList &substations,
                                         const QStringList &lines, bool withArchive)
    : m_networks(networks)
    , m_substations(substations)
    , m_lines(lines)
    , m_withArchive(withArchive)
{
}

bool NetworkExportWriter::write(QIODevice *device)
{
    m_error.clear();
    CDbReadSnapshot snapshot(g_dbConnection);
    if (!snapshot.isOpen()) {
        m_error = readFailure(snapshot.error());
        return false;
    }
    m_xml.setDevice(device);
    m_xml.setAutoFormatting(true);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("NewDataSet"));

    QStringList voltages, wireTypes, betas, brands, classes, transformers, towers;
    const bool read =
        writeSection(Station, FirstRowOrEmpty, m_networks) && writeSection(Substation, FirstRowOrEmpty, m_substations)
        && writeSection(Line, FirstRowOrEmpty, m_lines, [&](const Row &row) { voltages.append(row.at(kLineVoltage)); })
        && writeSection(Voltage, FirstRowOrEmpty, voltages)
        && writeSection(LineSegment, EveryRow, m_lines, [&](const Row &row) { wireTypes.append(row.at(kSegmentWireType)); })
        && writeSection(TypeWires, EveryRow, wireTypes,
                        [&](const Row &row) {
                            betas.append(row.at(kWireBeta));
                            brands.append(row.at(kWireBrand));
                        })
        && writeSection(BetaTable, EveryRow, betas)
        && writeSection(MarkWires, EveryRow, brands, [&](const Row &row) { classes.append(row.at(kBrandClass)); })
        && writeSection(ClassWires, EveryRow, classes)
        && (!m_withArchive
            || (writeSection(Task, EveryRow, m_lines,
                             [&](const Row &row) {
                                 // Item 1 of each supply text is its melting transformer,
                                 // item 0 of the tower text the tower type.
                                 appendItem(transformers, row.at(kTaskSupply1), 1);
                                 appendItem(transformers, row.at(kTaskSupply2), 1);
                                 appendItem(towers, row.at(kTaskTower), 0);
                             })
                && writeSection(Transformator, EveryRow, transformers) && writeSection(Opory, EveryRow, towers)));
    if (!read)
        return false;

    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    if (m_xml.hasError()) {
        // A value holding a character XML cannot carry, or a device that refused the text.
        m_error = QStringLiteral("документ не записан целиком: ") + device->errorString();
        return false;
    }
    return true;
}

bool NetworkExportWriter::writeSection(Section section, Rows kind, const QStringList &keys, const PassOn &passOn)
{
    const NetworkExportTable &t = table(section);
    if (m_feedback)
        m_feedback->startStep(QStringLiteral("Экспорт таблицы '%1'").arg(t.rowElement), keys.size());
    QHash<int, QVector<Row>> rows;
    if (!lookUp(t, keys, rows))
        return false;
    qint64 done = 0;
    for (const QString &text : keys) {
        if (m_feedback) {
            m_feedback->advance(done++);
            if (m_feedback->isCancelled()) {
                m_error = QStringLiteral("экспорт прерван пользователем");
                return false;
            }
        }
        int key = 0;
        const QVector<Row> found = keyFrom(text, key) ? rows.value(key) : QVector<Row>();
        if (found.isEmpty() && kind == FirstRowOrEmpty)
            m_xml.writeEmptyElement(t.rowElement);
        for (const Row &row : kind == FirstRowOrEmpty ? found.mid(0, 1) : found) {
            writeRow(t, row);
            if (passOn)
                passOn(row);
        }
    }
    return true;
}

bool NetworkExportWriter::lookUp(const NetworkExportTable &t, const QStringList &keys,
                                 QHash<int, QVector<Row>> &rows)
{
    QSet<int> wanted;
    for (const QString &text : keys) {
        int key = 0;
        if (keyFrom(text, key))
            wanted.insert(key);
    }
    if (wanted.isEmpty())
        return true;

    // One query per section; rows of one key (the segments or tasks of a line) come in
    // the order of their own key, the first column, so that an edited row keeps its place.
    PGresult *result = nullptr;
    const int count = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ANY($1::int[]) ORDER BY 1").arg(t.table, t.keyColumn),
        {keyArray(wanted)}, result);
    if (count < 0 || PQresultStatus(result) != PGRES_TUPLES_OK) {
        m_error = readFailure(g_dbConnection.lastFailure());
        if (count >= 0)
            g_dbConnection.clearResult(result);
        return false;
    }
    const int fields = PQnfields(result);
    for (int r = 0; r < count; ++r) {
        Row row;
        row.reserve(t.columns.size());
        for (int c = 0; c < t.columns.size(); ++c)
            row.append(c < fields ? cellText(result, r, c) : QString());
        rows[cellInt(result, r, t.keyPosition)].append(row);
    }
    g_dbConnection.clearResult(result);
    return true;
}

void NetworkExportWriter::writeRow(const NetworkExportTable &t, const Row &row)
{
    m_xml.writeStartElement(t.rowElement);
    for (int c = 0; c < t.columns.size(); ++c)
        writeExchangeValue(m_xml, t.columns.at(c), row.at(c));
    m_xml.writeEndElement();
}

