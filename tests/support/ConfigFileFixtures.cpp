/*
 * Builds byte images of the older programs' configuration files for tests. Bytes appends
 * little-endian fields and returns itself so writes chain, and acFile, dcFile and trosFile lay out
 * their records field by field through it. Most number fields take fieldValue(base, field), while
 * some hold their own field number or the fixed values -1, -2 or -5, and skipped gaps hold kFiller
 * bytes. Each record writer asserts its size, so a change to one field's width shows at once.
 * dcFile builds the blocks first to learn their offsets, then writes the entry table that points
 * at them.
 */
#include "tests/support/ConfigFileFixtures.h"

#include <QTextCodec>
#include <QtEndian>

#include <cstring>

namespace ConfigFixtures {

namespace {

// Bytes a reader must step over: not zero, so a reader that lands on them by
// mistake reads nonsense.
const char kFiller = char(0xAB);

// Appends count filler bytes for a gap the reader must step over.
void fill(Bytes &out, int count)
{
    out.data.append(count, kFiller);
}

} // namespace

Bytes &Bytes::int32(qint32 value)
{
    char raw[4];
    // qToLittleEndian writes the four bytes low byte first, whatever the host's byte order.
    qToLittleEndian(value, raw);
    data.append(raw, 4);
    return *this;
}

Bytes &Bytes::real(double value)
{
    // The files hold single-precision numbers, so the double is narrowed to float and its raw bits
    // are written little-endian; values such as 5.25 survive the narrowing exactly.
    const float single = float(value);
    quint32 bits;
    std::memcpy(&bits, &single, 4);
    char raw[4];
    qToLittleEndian(bits, raw);
    data.append(raw, 4);
    return *this;
}

Bytes &Bytes::byte(int value)
{
    // Only the low eight bits are kept: 0x90 is written as 144, and 256 would become 0.
    data.append(char(value & 0xFF));
    return *this;
}

Bytes &Bytes::name(const QString &text, int width, int lengthByte)
{
    // Names are encoded as Windows-1251, one byte per character, and cut to width - 1 bytes so the
    // length byte still fits.
    QByteArray characters = QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
    characters.truncate(width - 1);
    // A non-negative lengthByte replaces the real length, so a test can write a length that
    // disagrees with the characters.
    byte(lengthByte < 0 ? characters.size() : lengthByte);
    data.append(characters);
    // The padding makes the field exactly width bytes: "АС-95" in a 6-byte field is 1 length byte,
    // 5 characters and 0 zeros, and "ПС Северная" in 26 bytes is 1 + 11 + 14.
    return zeros(width - 1 - characters.size());
}

Bytes &Bytes::zeros(int count)
{
    data.append(count, '\0');
    return *this;
}

Bytes &Bytes::append(const QByteArray &bytes)
{
    data.append(bytes);
    return *this;
}

double fieldValue(double base, int field)
{
    // For base 1000 and field 5 the value is 1005.25; the quarter keeps every value off the
    // integers and still exact in float.
    return base + field + 0.25;
}

QByteArray acRecord(const AcSegment &s)
{
    const auto f = [&s](int field) { return fieldValue(s.base, field); };
    Bytes out;
    // Fields 5 and 7 are integers made by truncating the field value, so with base 0 they hold 5
    // and 7.
    out.name(s.name1, 26).name(s.name2, 26).int32(s.line).real(f(4)).int32(int(f(5))).byte(s.voltage);
    out.int32(int(f(7))).byte(s.scheme);
    for (int field = 9; field <= 16; ++field)
        out.real(f(field));
    // Field 17 is a byte holding its own number, 17, rather than a fieldValue.
    out.byte(17);
    for (int field = 18; field <= 25; ++field)
        out.real(f(field));
    out.name(s.wire, 6).real(f(27)).real(f(28)).real(s.diameter);
    for (int field = 30; field <= 34; ++field)
        out.real(f(field));
    // Twenty four-number entries, each written as f(100 + entry), -1, f(200 + entry), -1.
    for (int entry = 0; entry < 20; ++entry)
        out.real(f(100 + entry)).real(-1).real(f(200 + entry)).real(-1);
    // 493 bytes: 65 up to the voltage byte, 70 after the scheme byte, 135 after fields 9 to 25,
    // 153 after the wire and the next three numbers, 173 after fields 30 to 34, and then 20
    // entries of 16 bytes.
    Q_ASSERT(out.size() == 493);
    return out.data;
}

QByteArray acFile(const QStringList &nameTable, const QVector<AcSegment> &segments)
{
    Bytes out;
    // The header is the record count and the fixed number 777, then a table of 20 names of 21
    // bytes each; a name missing from nameTable comes out as a zero length byte and 20 zero bytes.
    out.int32(segments.size()).int32(777);
    for (int i = 0; i < 20; ++i)
        out.name(nameTable.value(i), 21);
    for (const AcSegment &segment : segments)
        out.append(acRecord(segment));
    return out.data;
}

int dcEntryOffset(int entry)
{
    // The file opens with 5 filler bytes and a 4-byte entry count, and each entry is 565 bytes: 4
    // for lines, 21 for the name, 40 for ten offsets, 80 for twenty -5 values and 420 for twenty
    // names. Entry 2 therefore starts at 1139.
    return 9 + entry * 565;
}

int dcOffsetSlot(int entry, int slot)
{
    // Skips the entry's line count and name, so entry 1's slot 0 lies at 9 + 565 + 25 = 599.
    return dcEntryOffset(entry) + 4 + 21 + slot * 4;
}

namespace {

QByteArray dcBlockBytes(const DcBlock &block)
{
    const auto f = [&block](int field) { return fieldValue(block.base, field); };
    Bytes out;
    // In the block header, some fields hold their own field number as a plain integer or byte (4,
    // 6, 10, 18, 19, 21, 25), and the gaps between the groups are filler.
    out.int32(block.segments.size()).real(f(2)).byte(block.scheme).int32(4);
    fill(out, 11);
    out.int32(6).real(f(7)).real(f(8));
    fill(out, 11);
    out.int32(10).real(f(11));
    fill(out, 11);
    out.real(f(13)).real(f(14)).real(f(15)).real(f(16)).real(f(17)).byte(18).int32(19);
    fill(out, 10);
    out.int32(21).real(f(22)).real(f(23));
    fill(out, 10);
    out.int32(25).real(f(26));
    fill(out, 10);
    out.real(f(28)).real(f(29)).real(f(30)).real(f(31)).real(f(32));
    fill(out, 3);
    // The header is 164 bytes, and each segment written after it is 163.
    Q_ASSERT(out.size() == 164);
    for (const DcSegment &s : block.segments) {
        const auto g = [&s](int field) { return fieldValue(s.base, field); };
        const int start = out.size();
        out.name(s.wire, 6);
        for (int field = 2; field <= 9; ++field)
            out.real(g(field));
        out.name(s.name1, 26).name(s.name2, 26).real(g(12)).int32(s.wires).real(g(14)).real(g(15));
        out.real(g(16)).real(g(17)).real(g(18)).int32(19);
        fill(out, 1);
        // After the marker 19 and one filler byte come three -1 values, and two more -1 values
        // close the segment.
        out.real(-1).real(-1).real(-1);
        for (int field = 22; field <= 26; ++field)
            out.real(g(field));
        out.real(-1).real(-1);
        Q_ASSERT(out.size() - start == 163);
        Q_UNUSED(start);
    }
    return out.data;
}

} // namespace

QByteArray dcFile(const QVector<DcEntry> &entries, const QVector<DcBlock> &blocks)
{
    QVector<int> offsets;
    // The blocks go right after the entry table, so the first one lies at
    // dcEntryOffset(entries.size()); for two entries that is 1139.
    int position = dcEntryOffset(entries.size());
    QByteArray blockBytes;
    for (const DcBlock &block : blocks) {
        // Each block's offset is taken before its bytes are added, so offsets[i] is where block i
        // starts.
        offsets.append(position);
        const QByteArray bytes = dcBlockBytes(block);
        blockBytes.append(bytes);
        position += bytes.size();
    }
    Bytes out;
    fill(out, 5);
    out.int32(entries.size());
    for (const DcEntry &entry : entries) {
        out.int32(entry.lines).name(entry.name, 21);
        // An entry's first ten slots hold the offsets of the blocks it lists, in order, and its
        // unused slots hold 0; offsets.at requires every listed index to lie within blocks.
        for (int slot = 0; slot < 10; ++slot)
            out.int32(slot < entry.blocks.size() ? offsets.at(entry.blocks.at(slot)) : 0);
        // The second table of 20 slots holds -5 in every slot.
        for (int slot = 0; slot < 20; ++slot)
            out.int32(-5);
        for (int i = 0; i < 20; ++i)
            out.name(entry.names.value(i), 21);
    }
    out.append(blockBytes);
    return out.data;
}

QByteArray trosFile(const QVector<TrosSegment> &segments)
{
    Bytes out;
    out.int32(segments.size());
    for (const TrosSegment &s : segments) {
        const auto f = [&s](int field) { return fieldValue(s.base, field); };
        const int start = out.size();
        out.name(s.name1, 26).name(s.name2, 26).int32(s.line).byte(s.voltage).int32(int(f(5)));
        for (int field = 6; field <= 14; ++field)
            out.real(f(field));
        out.name(s.wire, 6).real(f(16)).real(f(17)).real(f(18)).int32(19);
        for (int value = 0; value < 30 * 5; ++value)
            out.real(-2);
        out.int32(21).byte(s.scheme);
        for (int field = 23; field <= 28; ++field)
            out.real(f(field));
        Q_ASSERT(out.size() - start == 748);
        Q_UNUSED(start);
    }
    return out.data;
}

QByteArray sampleAcFile()
{
    // Only two of the twenty table names are given, so the other eighteen are empty; the second
    // segment's voltage of 200 is a byte of 128 or more.
    return acFile({QStringLiteral("Энергосистема"), QStringLiteral("ПС Северная")},
                  {{QStringLiteral("ПС Северная"), QStringLiteral("оп. 12"), QStringLiteral("АС-95"), 3, 3, 0, 0, 1.35},
                   {QStringLiteral("оп. 12"), QStringLiteral("ПС Южная"), QStringLiteral("АС-70"), 1, 200, 8, 1000, 1.14},
                   {QStringLiteral("ПС Южная"), QStringLiteral("оп. 40"), QStringLiteral("АС-95"), 3, 4, 12, 2000, 1.35}});
}

QByteArray sampleDcFile()
{
    // first lists blocks 0 and 1, and second lists block 2. With two entries, the blocks start at
    // 1139, 1629 and 1956, since block one is 164 + 2 × 163 = 490 bytes and block two is 327.
    DcEntry first{2, QStringLiteral("Подстанция А"), {}, {0, 1}};
    DcEntry second{1, QStringLiteral("Подстанция Б"), {}, {2}};
    for (int i = 0; i < 20; ++i) {
        first.names.append(QStringLiteral("А%1").arg(i));
        second.names.append(QStringLiteral("Б%1").arg(i));
    }
    const DcBlock one{2, 0, {{QStringLiteral("ПС А"), QStringLiteral("оп. 1"), QStringLiteral("АС-95"), 1, 0},
                             {QStringLiteral("оп. 1"), QStringLiteral("оп. 9"), QStringLiteral("АС-70"), 2, 1000}}};
    const DcBlock two{0, 5000, {{QStringLiteral("ПС А"), QStringLiteral("ПС В"), QStringLiteral("АС-95"), 1, 2000}}};
    // With scheme 200 and no segments, this block is only its 164-byte header.
    const DcBlock three{200, 7000, {}};
    return dcFile({first, second}, {one, two, three});
}

QByteArray sampleTrosFile()
{
    // Voltage 255 and scheme 0x90 put bytes above 127 into the second record.
    return trosFile({{QStringLiteral("ПС Северная"), QStringLiteral("оп. 7"), QStringLiteral("ТК-50"), 2, 3, 1, 0},
                     {QStringLiteral("оп. 7"), QStringLiteral("ПС Южная"), QStringLiteral("ТК-70"), 2, 255, 0x90, 1000}});
}

} // namespace ConfigFixtures
