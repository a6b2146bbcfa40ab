#pragma once

#include "exchange/IdMap.h"

#include <QSet>
#include <QString>
#include <QStringList>

class ExchangeRow;
class ExchangeRows;
class ImportRowScope;
class ImportRun;

// What the user checked in the import tree: ids as the file writes them, and
// the names beside them (the lists of one level are parallel).
struct NetworkImportChoice
{
    QStringList checkedStationIds;
    QStringList checkedStationNames;
    QStringList checkedSubstationIds;
    QStringList checkedSubstationNames;
    QStringList checkedLineIds;
    QStringList checkedLineNames;
};

// Which key of this database each file key became, table by table.
struct NetworkIdMaps
{
    IdMap stationIdMap;
    IdMap substationIdMap;
    IdMap voltageIdMap;
    IdMap lineIdMap;
    IdMap classWireIdMap;
    IdMap markWireIdMap;
    IdMap betaIdMap;
    IdMap typeWireIdMap;
    IdMap lineSegmentIdMap;
};

// Which file the steps read. Of a network export file they take what the user
// checked; of the previous version's exchange file every row, and its wire
// types, which carry no long-time temperature, are compared without it and
// stored with 90 degrees.
enum class ImportedFile { NetworkExport, V3Exchange };

// The reference-data steps of both exchange imports, in their order: checked
// networks, substations, the voltage classes of checked lines, checked lines,
// then every wire class, wire mark, beta coefficient and wire type of the file,
// and the segments of checked lines. A row already in the database (compared
// by the step's columns) is reused, any other is inserted; either way the map
// of its table records the pair. A reference without a pair skips its row.
class NetworkReferenceImport
{
public:
    NetworkReferenceImport(ImportRun &run, const ExchangeRows &rows, const NetworkImportChoice &choice,
                           NetworkIdMaps &maps, ImportedFile file = ImportedFile::NetworkExport);

    // Runs the nine steps; stops when the run fails.
    void importAll();

private:
    void importStations();
    void importSubstations();
    void importVoltages();
    void importLines();
    void importClassWires();
    void importMarkWires();
    void importBetas();
    void importTypeWires();
    void importLineSegments();

    // The wire type's key in TYPEWIRES, in TYPEWIRES_USER (plus 1000), or of
    // a new user wire type under a free name.
    void settleTypeWire(ImportRowScope &row, const ExchangeRow &wire, const QString &markWire, const QString &beta);
    // Whether the step takes the file's substation or line (of a network
    // export file only those checked).
    bool takesSubstation(const QString &fileId) const;
    bool takesLine(const QString &fileId) const;

    ImportRun &m_run;
    const ExchangeRows &m_rows;
    const NetworkImportChoice &m_choice;
    NetworkIdMaps &m_maps;
    ImportedFile m_file;
    QSet<QString> m_checkedSubstations;
    QSet<QString> m_checkedLines;
};
