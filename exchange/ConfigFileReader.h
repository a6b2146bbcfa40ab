#pragma once

#include "calc/CalcInputs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// What one configuration file of the older programs holds: per segment record
// the three engine input records (element k of each belongs to record k), the
// kind ("AC", "DC" or "Tros") and, for direct-current files, the lists that
// describe the hierarchy of entries, lines and blocks.
struct ConfigFileData
{
    QVector<CalcInputRow> rows;
    QVector<SegmentCalcData> segments;
    QVector<MeltingParams> melting;
    QString type;
    QStringList acNames; // the name table of an AC file
    QStringList entryNames;
    QList<QStringList> entryNameLists;
    QList<int> recordsPerBlock;
    QList<int> linesPerEntry;

    int count() const { return rows.size(); }
};

// The readers take a file's bytes. On success they fill data and return true;
// a file whose sizes, counts, offsets or values do not hold together is
// refused with the reason, and data is left empty.
bool readAcConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason);
bool readDcConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason);
bool readTrosConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason);

// Name fields: byte 0 is a length byte that is never used as a length, then
// Windows-1251 characters up to the first zero byte or the field's end.
// The field decoding gives the empty name when the length byte is 0; the tail
// decoding ignores the length byte.
QString decodeNameField(const char *field, int width);
QString decodeNameTail(const char *field, int width);
