#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Lays out configuration files of the older programs byte by byte, field by
// field, little-endian. Every number field that a record holds gets the value
// "base + its field number + 0.25" (exact in single precision), so a test can
// tell from a value which field it came from.
namespace ConfigFixtures {

class Bytes
{
public:
    Bytes &int32(qint32 value);
    Bytes &real(double value);
    Bytes &byte(int value);
    // A name field of width bytes: the length byte (by default the name's
    // length), the Windows-1251 characters, zero bytes up to the width.
    Bytes &name(const QString &text, int width, int lengthByte = -1);
    Bytes &zeros(int count);
    Bytes &append(const QByteArray &bytes);
    int size() const { return int(data.size()); }

    QByteArray data;
};

double fieldValue(double base, int field);

struct AcSegment
{
    QString name1;
    QString name2;
    QString wire;
    int line = 1;
    int voltage = 3;  // byte #6
    int scheme = 0;   // byte #8
    double base = 0;  // number fields: base + field + 0.25
    double diameter = 2.4;
};
QByteArray acFile(const QStringList &nameTable, const QVector<AcSegment> &segments);
QByteArray acRecord(const AcSegment &segment);

struct DcSegment
{
    QString name1;
    QString name2;
    QString wire;
    int wires = 1;    // #13
    double base = 0;
};
struct DcBlock
{
    int scheme = 0;   // #3, DC numbering
    double base = 0;  // header number fields: base + field + 0.25
    QVector<DcSegment> segments;
};
struct DcEntry
{
    int lines = 0;
    QString name;
    QStringList names; // up to 20, written with tail decoding in mind
    QVector<int> blocks; // indexes into the file's blocks, written into the first offset table
};
// Entries first, then the blocks in their order; offsets point at them.
QByteArray dcFile(const QVector<DcEntry> &entries, const QVector<DcBlock> &blocks);
// Where entry i's first offset slot and line count lie.
int dcEntryOffset(int entry);
int dcOffsetSlot(int entry, int slot);

struct TrosSegment
{
    QString name1;
    QString name2;
    QString wire;
    int line = 1;
    int voltage = 3;
    int scheme = 0;   // #22, protection-wire numbering
    double base = 0;
};
QByteArray trosFile(const QVector<TrosSegment> &segments);

// One small file of each kind, with Cyrillic names, bytes of 128 and more and
// scheme codes inside and outside the known ones: the tests' and fuzzers' seeds.
QByteArray sampleAcFile();
QByteArray sampleDcFile();
QByteArray sampleTrosFile();

} // namespace ConfigFixtures
