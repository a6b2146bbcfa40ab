#pragma once

#include "exchange/NetworkExportTables.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamWriter>

#include <functional>

class IExchangeFeedback;
class QIODevice;

// Writes the network export file: the chosen networks, substations and lines
// (key texts in tree order), then section by section the rows they refer to
// and, with the archive option, the tasks of the chosen lines with the
// transformers and tower types the tasks name. Rows are read by key inside one
// read-only snapshot of g_dbConnection, so a row read once is written again for
// each later reference without another look-up.
class NetworkExportWriter
{
public:
    NetworkExportWriter(const QStringList &networks, const QStringList &substations, const QStringList &lines,
                        bool withArchive);

    // Told the progress section by section; a stop it asks for ends the writing.
    void setFeedback(IExchangeFeedback *feedback) { m_feedback = feedback; }
    // False when a look-up failed (a server error, a lost connection), the
    // document could not be written whole or the feedback asked to stop; the
    // device then holds a cut document that the caller must throw away.
    bool write(QIODevice *device);
    // Why the writing failed, in Russian.
    QString errorString() const { return m_error; }

private:
    using Row = QStringList;
    using PassOn = std::function<void(const Row &)>;

    // The first four sections write one element per key, an empty one when its
    // row is missing; the others one element per row found, key after key.
    enum Rows { FirstRowOrEmpty, EveryRow };
    bool writeSection(NetworkExport::Section section, Rows kind, const QStringList &keys, const PassOn &passOn = {});
    // Reads the rows of every key of the list that is a whole number, grouped by key.
    bool lookUp(const NetworkExportTable &table, const QStringList &keys, QHash<int, QVector<Row>> &rows);
    void writeRow(const NetworkExportTable &table, const Row &row);

    QStringList m_networks;
    QStringList m_substations;
    QStringList m_lines;
    bool m_withArchive = false;
    QXmlStreamWriter m_xml;
    QString m_error;
    IExchangeFeedback *m_feedback = nullptr;
};
