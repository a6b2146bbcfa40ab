/*
 * Turns the bytes of the older programs' AC, DC and protection-wire configuration files into
 * ConfigFileData. Each reader first checks the header's counts against the file size. It then
 * walks the file with a ByteCursor, and each record function takes exactly one record's bytes in
 * file order, filling row, segment and melting entry k. FiniteCheck keeps the first non-number of
 * a record, and computeReactance fills xUd for the AC phase schemes. DC files add a level: entries
 * list block offsets, and blocks are checked for fit and overlap before any record is read. Only
 * finish hands the result to the caller, so a refusal leaves data empty.
 */
#include "exchange/ConfigFileReader.h"

#include "calc/CRasPG.h"

#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// The count (4 bytes), 4 skipped bytes and 20 names of 21 bytes: 8 + 420 = 428, exactly what
// readAcConfig's header callback takes.
const qint64 kAcHeaderSize = 8 + 20 * 21;
// Equals what readAcRecord takes: 70 bytes of names, line, length and codes, 8 reals and a byte
// (103), 7 weather reals (131), a real (135), the 38-byte wire (173) and 20 × 16 entry bytes,
// giving 493.
const qint64 kAcRecordSize = 493;
// 5 skipped bytes plus the 4-byte entry count.
const qint64 kDcHeaderSize = 9;
// Line count 4, name 21, 10 offsets 40, 80 skipped bytes and 20 names of 21: 565 bytes per entry.
const qint64 kDcEntrySize = 565;
// Exactly what readDcBlockHeader takes, so a block's records start at its offset + 164.
const qint64 kDcBlockHeaderSize = 164;
// Exactly what readDcRecord takes: wire 38, names 52, length, count, 8 skipped, 3 reals, then the
// rest up to 163.
const qint64 kDcRecordSize = 163;
// The protection-wire header holds only the record count.
const qint64 kTrosHeaderSize = 4;
// Exactly what readTrosRecord takes, 604 skipped bytes included.
const qint64 kTrosRecordSize = 748;
// Also bounds the names used per line in the tree: names j and j + 10 of the entry's 20 names.
const int kDcLinesPerEntryMax = 10;
const int kDcOffsetSlots = 10;
const int kDcEntryNames = 20;
// The DC block's scheme byte is added to this, so byte 0 gives cF_F10.
const int kDcSchemeBase = CRasPG::cF_F10;
// The protection-wire scheme byte is added to this, so byte 0 gives cTZW.
const int kTrosSchemeBase = CRasPG::cTZW;

// The tower the older programs assumed for the specific reactance.
const double kTowerAb = 9.0;
const double kTowerBc = 5.39;
const double kTowerCa = 8.6;
const double kTowerDistance = 1000.0;

// Looked up once on first use and shared by every name decoding.
QTextCodec *windows1251()
{
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

// Reads a file front to back. The readers check every size before they read,
// so a read past the end is a fault of the reader: it yields zeros and is
// reported as a cut file rather than touching memory outside the bytes.
class ByteCursor
{
public:
    // Keeps a reference, so the bytes must outlive the cursor; each reader keeps both in one call.
    explicit ByteCursor(const QByteArray &bytes) : m_bytes(bytes) {}

    // Not checked here: a negative or too large position makes the next take report the overrun.
    void seek(qint64 position) { m_position = position; }
    bool overran() const { return m_overran; }

    // Comparing width with the bytes left, rather than adding width to the position, keeps the
    // test from overflowing.
    const char *take(qint64 width)
    {
        if (m_position < 0 || width > m_bytes.size() - m_position) {
            m_overran = true;
            // Parking at the end makes every later take of nonzero width fail as well.
            m_position = m_bytes.size();
            return nullptr;
        }
        const char *start = m_bytes.constData() + m_position;
        m_position += width;
        return start;
    }
    void skip(qint64 width) { take(width); }
    qint32 int32()
    {
        const char *p = take(4);
        // Little-endian whatever the host's byte order; a failed take yields 0.
        return p ? qFromLittleEndian<qint32>(p) : 0;
    }
    // A byte copied into an int is signed: 128 to 255 become -128 to -1.
    int signedByte()
    {
        const char *p = take(1);
        return p ? int(qint8(*p)) : 0;
    }
    double real()
    {
        const char *p = take(4);
        if (!p)
            return 0;
        // The 4 bytes are an IEEE single reinterpreted through memcpy and widened; NaN and
        // infinities pass through for FiniteCheck to catch.
        const quint32 bits = qFromLittleEndian<quint32>(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return double(value);
    }
    QString nameField(int width)
    {
        const char *p = take(width);
        // A failed take gives the empty name instead of decoding outside the bytes.
        return p ? decodeNameField(p, width) : QString();
    }
    QString nameTail(int width)
    {
        const char *p = take(width);
        return p ? decodeNameTail(p, width) : QString();
    }

private:
    const QByteArray &m_bytes;
    qint64 m_position = 0;
    bool m_overran = false;
};

QString recordName(int k)
{
    // Numbered from 1 for the user: index 0 is "запись 1".
    return QStringLiteral("запись %1").arg(k + 1);
}

// Gathers the first value of a record that the import would compute with or
// write although it is no number (NaN or infinite).
class FiniteCheck
{
public:
    double operator()(double value, const char *what)
    {
        // Only the first bad value is kept; later ones do not overwrite it.
        if (!std::isfinite(value) && m_bad.isEmpty())
            m_bad = QString::fromUtf8(what);
        // Returns the value unchanged, so the check can wrap a read inline.
        return value;
    }
    // The reason naming where the value stood, or empty when all were numbers.
    QString reason(const QString &where) const
    {
        return m_bad.isEmpty() ? QString() : where + QStringLiteral(": значение «%1» не является числом").arg(m_bad);
    }
    QString reasonFor(int k) const { return reason(recordName(k)); }

private:
    QString m_bad;
};

QString tooShort(qint64 size, qint64 needed)
{
    return QStringLiteral("длина файла %1 байт, а его заголовок и записи занимают %2 байт").arg(size).arg(needed);
}

// The header says n records of recordSize bytes after headerSize bytes; they must fit.
bool recordsFit(qint64 size, qint64 headerSize, qint32 n, qint64 recordSize, QString &reason)
{
    // A negative count is refused before it can shrink the needed size.
    if (n < 0) {
        reason = QStringLiteral("отрицательное число записей (%1)").arg(n);
        return false;
    }
    // In 64 bits no count can overflow: 2^31 − 1 records of 748 bytes still fit. Example: an AC
    // file with 3 records needs 428 + 3 × 493 = 1907 bytes.
    const qint64 needed = headerSize + qint64(n) * recordSize;
    if (needed > size) {
        reason = tooShort(size, needed);
        return false;
    }
    return true;
}

// Specific reactance of the older programs' tower for the AC phase schemes;
// other scheme codes leave it as it is.
bool computeReactance(const MeltingParams &melting, SegmentCalcData &segment, int k, QString &reason)
{
    // Only scheme codes from c3FKz to cVstr get a reactance.
    if (melting.scheme < CRasPG::c3FKz || melting.scheme > CRasPG::cVstr)
        return true;
    // Starts from the record's current xUd; xUd is replaced only by a finite result.
    double reactance = segment.xUd;
    CRasPG::lineReactance(melting, kTowerAb, kTowerBc, kTowerCa, kTowerDistance, segment.dpr, reactance,
                          segment.p_count);
    if (!std::isfinite(reactance)) {
        reason = recordName(k)
                 + QStringLiteral(": при диаметре провода %1 удельное реактивное сопротивление не вычисляется")
                       .arg(segment.dpr);
        return false;
    }
    segment.xUd = reactance;
    return true;
}

// The three vectors get one length so that index k names the same record in each.
void allocate(ConfigFileData &data, int n)
{
    data.rows.resize(n);
    data.segments.resize(n);
    data.melting.resize(n);
}

// The weather and ice values of an AC or protection-wire record.
void readWeather(ByteCursor &in, CalcInputRow &row, SegmentCalcData &segment, FiniteCheck &check)
{
    // Each read moves the cursor, so the statement order is the file's field order; the two
    // unnamed reals are kept as they are in fileValues.
    segment.T = check(in.real(), "температура воздуха");
    segment.Vv = check(in.real(), "скорость ветра");
    segment.Ang = check(in.real(), "угол ветра");
    row.fileValues.append(in.real());
    segment.bg = check(in.real(), "толщина стенки гололеда");
    row.fileValues.append(in.real());
    segment.gamma = check(in.real(), "плотность гололеда");
}

// The wire type of an AC or DC record: its name and eight numbers.
void readWire(ByteCursor &in, CalcInputRow &row, SegmentCalcData &segment, FiniteCheck &check)
{
    // A 6-byte name field; the same name goes to the segment's type name.
    row.wireName = in.nameField(6);
    segment.typeName = row.wireName;
    segment.SAl = check(in.real(), "сечение алюминия");
    segment.Sst = check(in.real(), "сечение стали");
    segment.dpr = check(in.real(), "диаметр провода");
    row.fileValues.append(in.real());
    segment.r20 = in.real();
    segment.beta = in.real();
    segment.mAl = in.real();
    segment.mst = in.real();
}

bool readAcRecord(ByteCursor &in, CalcInputRow &row, SegmentCalcData &segment, MeltingParams &melting, int k,
                  QString &reason)
{
    // A fresh check per record, so the reason names this record's first bad value.
    FiniteCheck check;
    row.name1 = in.nameField(26);
    row.name2 = in.nameField(26);
    row.lineNumber = in.int32();
    row.length = check(in.real(), "длина");
    segment.length = row.length;
    row.fileValues.append(in.int32());
    // Voltage class and scheme are single signed bytes.
    melting.uClass = in.signedByte();
    row.fileValues.append(in.int32());
    melting.scheme = in.signedByte();
    melting.xSys1 = check(in.real(), "X1");
    melting.xSys2 = check(in.real(), "X2");
    melting.rSys1 = check(in.real(), "R1");
    melting.rSys2 = check(in.real(), "R2");
    melting.rZaz1 = check(in.real(), "Rзаз1");
    melting.rZaz2 = check(in.real(), "Rзаз2");
    melting.rUd = check(in.real(), "Rуд");
    row.fileValues.append(in.real());
    row.fileValues.append(in.signedByte());
    readWeather(in, row, segment, check);
    segment.maxTempInLongTime = in.real();
    readWire(in, row, segment, check);
    // Each of the 20 entries takes 16 bytes: two reals, each followed by 4 skipped bytes.
    for (int entry = 0; entry < 20; ++entry) {
        row.entryValues1[entry] = in.real();
        in.skip(4);
        row.entryValues2[entry] = in.real();
        in.skip(4);
    }
    // Uпл1 is the second value of the first entry, checked only once the loop has read it.
    melting.uLin1 = check(row.entryValues2[0], "Uпл1");
    segment.p_count = 1;
    reason = check.reasonFor(k);
    // Short-circuit: the reactance is computed only when every checked value was a number, and a
    // non-number keeps its own reason.
    return reason.isEmpty() && computeReactance(melting, segment, k, reason);
}

// The block header's scheme and supply values, shared by the block's records.
MeltingParams readDcBlockHeader(ByteCursor &in, int &count, FiniteCheck &check)
{
    MeltingParams melting;
    // The same int that checkDcBlocks already read and validated at this block's offset.
    count = in.int32();
    in.skip(4);
    melting.scheme = in.signedByte() + kDcSchemeBase;
    in.skip(4 + 11 + 4 + 4 + 4 + 11 + 4 + 4 + 11);
    melting.xReak1 = check(in.real(), "Xреак1");
    in.skip(4);
    melting.xSys1 = check(in.real(), "X1");
    melting.rZaz1 = check(in.real(), "Rзаз1");
    melting.uLin1 = check(in.real(), "Uпл1");
    in.skip(1 + 4 + 10 + 4 + 4 + 4 + 10 + 4 + 4 + 10);
    melting.xReak2 = check(in.real(), "Xреак2");
    in.skip(4);
    melting.xSys2 = check(in.real(), "X2");
    melting.rZaz2 = check(in.real(), "Rзаз2");
    melting.uLin2 = check(in.real(), "Uпл2");
    // The last 3 bytes bring the header to 164, leaving the cursor on the block's first record.
    in.skip(3);
    return melting;
}

bool readDcRecord(ByteCursor &in, CalcInputRow &row, SegmentCalcData &segment, int k, QString &reason)
{
    FiniteCheck check;
    // A DC record starts with the wire, unlike an AC record.
    readWire(in, row, segment, check);
    row.name1 = in.nameField(26);
    row.name2 = in.nameField(26);
    row.length = check(in.real(), "длина");
    segment.length = row.length;
    segment.p_count = in.int32();
    in.skip(8);
    segment.T = check(in.real(), "температура воздуха");
    segment.Vv = check(in.real(), "скорость ветра");
    segment.Ang = check(in.real(), "угол ветра");
    row.fileValues.append(in.int32());
    in.skip(1 + 12);
    row.fileValues.append(in.real());
    segment.bg = check(in.real(), "толщина стенки гололеда");
    row.fileValues.append(in.real());
    segment.gamma = check(in.real(), "плотность гололеда");
    segment.maxTempInLongTime = in.real();
    in.skip(8);
    reason = check.reasonFor(k);
    // The wire-count test runs only when no non-number was found, so a record reports one reason.
    if (reason.isEmpty() && segment.p_count < 1)
        reason = recordName(k) + QStringLiteral(": число проводов в фазе %1").arg(segment.p_count);
    return reason.isEmpty();
}

bool readTrosRecord(ByteCursor &in, CalcInputRow &row, SegmentCalcData &segment, MeltingParams &melting, int k,
                    QString &reason)
{
    FiniteCheck check;
    row.name1 = in.nameField(26);
    row.name2 = in.nameField(26);
    row.lineNumber = in.int32();
    melting.uClass = in.signedByte();
    row.fileValues.append(in.int32());
    row.length = check(in.real(), "длина");
    segment.length = row.length;
    readWeather(in, row, segment, check);
    segment.Lgu = check(in.real(), "длина гололеда");
    row.wireName = in.nameField(6);
    segment.typeName = row.wireName;
    segment.Sst = check(in.real(), "сечение стали");
    segment.dpr = in.real();
    segment.mst = in.real();
    // Skips 604 bytes, which puts the cursor on the scheme values.
    in.skip(4 + 30 * 20);
    row.fileValues.append(in.int32());
    melting.scheme = in.signedByte() + kTrosSchemeBase;
    melting.uLin1 = check(in.real(), "Uпл1");
    melting.xSys1 = check(in.real(), "X1");
    melting.rSys1 = check(in.real(), "R1");
    row.fileValues.append(in.real());
    melting.rZaz1 = check(in.real(), "Rзаз1");
    melting.rUd = check(in.real(), "Rуд");
    // A protection wire has no aluminium; SAl = 0 is also what writeSegments looks the wire type
    // up by.
    segment.SAl = 0;
    segment.mAl = 0;
    segment.p_count = 1;
    reason = check.reasonFor(k);
    return reason.isEmpty();
}

bool finish(ByteCursor &in, ConfigFileData &result, ConfigFileData &data, QString &reason)
{
    // An overrun means some read returned zeros, so nothing read is kept.
    if (in.overran()) {
        reason = QStringLiteral("данные выходят за конец файла");
        return false;
    }
    // Only this success path moves the result into data.
    data = std::move(result);
    return true;
}

// A DC line block: where it starts and how many segment records follow its header.
struct DcBlock
{
    // Read from an entry's offset slot; count is filled later by checkDcBlocks.
    qint64 offset = 0;
    int count = 0;
};

// Reads the entries one after another from the cursor; each appends its line count, name and
// cleaned name list, plus one block per nonzero offset in slot order.
bool readDcEntries(ByteCursor &in, qint64 size, qint32 entries, ConfigFileData &result, QVector<DcBlock> &blocks,
                   QString &reason)
{
    // Built once: the control characters 1 to 20 except 4 and 13, removed from every entry name.
    static const QString removedCodes = [] {
        QString codes;
        for (int code = 1; code <= 20; ++code) {
            if (code != 4 && code != 13)
                codes.append(QChar(code));
        }
        return codes;
    }();
    // Blocks start after the entry area: with 2 entries, at 9 + 2 × 565 = 1139 or later.
    const qint64 entriesEnd = kDcHeaderSize + qint64(entries) * kDcEntrySize;
    int lines = 0;
    for (int entry = 0; entry < entries; ++entry) {
        const qint32 lineCount = in.int32();
        if (lineCount < 0 || lineCount > kDcLinesPerEntryMax) {
            reason = QStringLiteral("раздел %1: число линий %2 (допустимо от 0 до %3)")
                         .arg(entry + 1)
                         .arg(lineCount)
                         .arg(kDcLinesPerEntryMax);
            return false;
        }
        lines += lineCount;
        result.linesPerEntry.append(lineCount);
        result.entryNames.append(in.nameField(21));
        for (int slot = 0; slot < kDcOffsetSlots; ++slot) {
            const qint32 offset = in.int32();
            // A zero offset marks an empty slot.
            if (offset == 0)
                continue;
            // The offset must leave room for a whole block header; the counts are checked against
            // the file in checkDcBlocks.
            if (offset < entriesEnd || offset > size - kDcBlockHeaderSize) {
                reason = QStringLiteral("раздел %1: смещение блока %2 вне области блоков (%3–%4)")
                             .arg(entry + 1)
                             .arg(offset)
                             .arg(entriesEnd)
                             .arg(size - kDcBlockHeaderSize);
                return false;
            }
            blocks.append({offset, 0});
        }
        // 80 bytes between the offsets and the name list are skipped.
        in.skip(2 * kDcOffsetSlots * 4);
        QStringList names;
        for (int i = 0; i < kDcEntryNames; ++i) {
            QString name = in.nameTail(21);
            for (const QChar code : removedCodes)
                name.remove(code);
            names.append(name);
        }
        result.entryNameLists.append(names);
    }
    // Each line of the tree takes the next block, so more lines than blocks would run past the
    // block list.
    if (lines > blocks.size()) {
        reason = QStringLiteral("линий %1, а блоков с участками только %2").arg(lines).arg(blocks.size());
        return false;
    }
    return true;
}

// Every block lies after the entries and inside the file, and no two blocks
// share bytes: so the records cannot outnumber what the file holds.
bool checkDcBlocks(ByteCursor &in, qint64 size, QVector<DcBlock> &blocks, int &total, QString &reason)
{
    qint64 records = 0;
    for (DcBlock &block : blocks) {
        in.seek(block.offset);
        // Each block starts with its record count.
        block.count = in.int32();
        // The end is computed in 64 bits; a negative count is refused by the same test.
        const qint64 end = block.offset + kDcBlockHeaderSize + qint64(block.count) * kDcRecordSize;
        if (block.count < 0 || end > size) {
            reason = QStringLiteral("блок по смещению %1: %2 участков не помещаются в файле длиной %3 байт")
                         .arg(block.offset)
                         .arg(block.count)
                         .arg(size);
            return false;
        }
        records += block.count;
    }
    // A sorted copy: blocks keeps slot order, which decides how records are numbered.
    QVector<DcBlock> ordered = blocks;
    std::sort(ordered.begin(), ordered.end(),
              [](const DcBlock &a, const DcBlock &b) { return a.offset < b.offset; });
    for (int i = 1; i < ordered.size(); ++i) {
        const DcBlock &before = ordered.at(i - 1);
        // In offset order, comparing neighbours is enough; two slots with one offset count as
        // overlapping.
        if (before.offset + kDcBlockHeaderSize + qint64(before.count) * kDcRecordSize > ordered.at(i).offset) {
            reason = QStringLiteral("блоки по смещениям %1 и %2 перекрываются")
                         .arg(before.offset)
                         .arg(ordered.at(i).offset);
            return false;
        }
    }
    // Non-overlapping blocks inside the file keep the total below size / 163, so an int holds it.
    total = int(records);
    return true;
}

using RecordReader = bool (*)(ByteCursor &, CalcInputRow &, SegmentCalcData &, MeltingParams &, int, QString &);

// AC and protection-wire files: the record count, the rest of the header, then
// records of one size.
bool readFixedRecords(const QByteArray &bytes, qint64 headerSize, qint64 recordSize, const QString &type,
                      RecordReader readRecord, ConfigFileData &data, QString &reason,
                      const std::function<void(ByteCursor &, ConfigFileData &)> &readRestOfHeader)
{
    // Reset first, so every early refusal leaves data empty.
    data = ConfigFileData();
    const qint64 size = bytes.size();
    // The header must be whole before the count is read from it.
    if (size < headerSize) {
        reason = tooShort(size, headerSize);
        return false;
    }
    ByteCursor in(bytes);
    const qint32 n = in.int32();
    if (!recordsFit(size, headerSize, n, recordSize, reason))
        return false;
    ConfigFileData result;
    result.type = type;
    // The callback must leave the cursor on the first record.
    readRestOfHeader(in, result);
    allocate(result, n);
    for (int k = 0; k < n; ++k) {
        if (!readRecord(in, result.rows[k], result.segments[k], result.melting[k], k, reason))
            return false;
    }
    return finish(in, result, data, reason);
}

} // namespace

QString decodeNameTail(const char *field, int width)
{
    const char *end = static_cast<const char *>(std::memchr(field + 1, 0, size_t(width - 1)));
    // Example: width 6 with bytes L, 'A', 'B', 0: the zero is at field + 3, giving a length of 2;
    // with no zero, all 5 characters after the length byte are used.
    const int length = end ? int(end - field) - 1 : width - 1;
    return windows1251()->toUnicode(field + 1, length);
}

QString decodeNameField(const char *field, int width)
{
    // A length byte of 0 means no name, whatever bytes follow.
    return field[0] == 0 ? QString() : decodeNameTail(field, width);
}

bool readAcConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason)
{
    return readFixedRecords(bytes, kAcHeaderSize, kAcRecordSize, QStringLiteral("AC"), readAcRecord, data, reason,
                            [](ByteCursor &in, ConfigFileData &result) {
                                // The 4 bytes between the count and the 20-name table are skipped.
                                in.skip(4);
                                for (int i = 0; i < 20; ++i)
                                    result.acNames.append(in.nameTail(21));
                            });
}

bool readDcConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason)
{
    data = ConfigFileData();
    const qint64 size = bytes.size();
    if (size < kDcHeaderSize) {
        reason = tooShort(size, kDcHeaderSize);
        return false;
    }
    ByteCursor in(bytes);
    in.skip(5);
    const qint32 entries = in.int32();
    if (!recordsFit(size, kDcHeaderSize, entries, kDcEntrySize, reason))
        return false;
    ConfigFileData result;
    result.type = QStringLiteral("DC");
    QVector<DcBlock> blocks;
    int n = 0;
    // Entries and blocks are both validated before allocate, so n is bounded by the file size.
    if (!readDcEntries(in, size, entries, result, blocks, reason) || !checkDcBlocks(in, size, blocks, n, reason))
        return false;
    allocate(result, n);
    int k = 0;
    // Records are numbered across blocks in slot order: k keeps running from one block to the
    // next.
    for (const DcBlock &block : blocks) {
        in.seek(block.offset);
        FiniteCheck check;
        int count = 0;
        const MeltingParams melting = readDcBlockHeader(in, count, check);
        // A non-number in a block header refuses the file, naming the block's offset.
        reason = check.reason(QStringLiteral("блок по смещению %1").arg(block.offset));
        if (!reason.isEmpty())
            return false;
        // Kept parallel to blocks so that the tree can give each line its records.
        result.recordsPerBlock.append(count);
        for (int i = 0; i < count; ++i, ++k) {
            // Each record gets its own copy of the block's shared values.
            result.melting[k] = melting;
            if (!readDcRecord(in, result.rows[k], result.segments[k], k, reason)
                || !computeReactance(result.melting[k], result.segments[k], k, reason))
                return false;
        }
    }
    return finish(in, result, data, reason);
}

bool readTrosConfig(const QByteArray &bytes, ConfigFileData &data, QString &reason)
{
    return readFixedRecords(bytes, kTrosHeaderSize, kTrosRecordSize, QStringLiteral("Tros"), readTrosRecord, data,
                            reason, [](ByteCursor &, ConfigFileData &) {});
}
