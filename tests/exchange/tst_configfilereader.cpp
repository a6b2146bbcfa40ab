/*
 * Checks the three config-file readers (AC, DC and protection wire) against fixture files built in
 * the test support code, through Qt Test's data-driven slots. Each test either reads a whole
 * sample and compares single fields, names or derived reactances with fixed numbers, or damages
 * the sample by overwriting one int32 or float, or cutting it short, and expects the reader to
 * return false with a reason containing a given phrase. The helpers in the anonymous namespace
 * pick the reader and sample by kind, name the output fields by string, and patch little-endian
 * values in place. Every test builds its own ConfigFileData, so the tests share no state.
 */
#include "exchange/ConfigFileReader.h"
#include "tests/support/ConfigFileFixtures.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ConfigFixtures;

namespace {

// Kind values travel through the data tables as plain ints and are turned back into a reader by
// readKind and into a sample by sample.
enum Kind { Ac, Dc, Tros };

// Sends the bytes to the reader for the kind and returns its success flag; reason and data are
// filled by that reader.
bool readKind(int kind, const QByteArray &bytes, ConfigFileData &data, QString &reason)
{
    switch (kind) {
    case Ac:
        return readAcConfig(bytes, data, reason);
    case Dc:
        return readDcConfig(bytes, data, reason);
    // Any value other than Ac or Dc falls through to the protection wire reader, as it does in
    // sample below.
    default:
        return readTrosConfig(bytes, data, reason);
    }
}

QByteArray sample(int kind)
{
    return kind == Ac ? sampleAcFile() : kind == Dc ? sampleDcFile() : sampleTrosFile();
}

// One destination of record k by the name the tables below use.
double destination(const ConfigFileData &data, int k, const QString &name)
{
    const CalcInputRow &row = data.rows.at(k);
    const SegmentCalcData &s = data.segments.at(k);
    const MeltingParams &m = data.melting.at(k);
    // Flattens row, segment and melting fields into one lookup so the data tables can name a field
    // as a string; the table keys are this map's keys.
    const QMap<QString, double> values{
        {"row.length", row.length}, {"row.line", row.lineNumber}, {"length", s.length}, {"SAl", s.SAl},
        {"Sst", s.Sst}, {"dpr", s.dpr}, {"mAl", s.mAl}, {"mst", s.mst}, {"r20", s.r20}, {"beta", s.beta},
        {"p_count", s.p_count}, {"maxTemp", s.maxTempInLongTime}, {"Lgu", s.Lgu}, {"T", s.T}, {"Vv", s.Vv},
        {"Ang", s.Ang}, {"bg", s.bg}, {"gamma", s.gamma}, {"xUd", s.xUd}, {"uClass", m.uClass},
        {"scheme", m.scheme}, {"X1", m.xSys1}, {"X2", m.xSys2}, {"R1", m.rSys1}, {"R2", m.rSys2},
        {"rZaz1", m.rZaz1}, {"rZaz2", m.rZaz2}, {"rUd", m.rUd}, {"uLin1", m.uLin1}, {"uLin2", m.uLin2},
        {"xReak1", m.xReak1}, {"xReak2", m.xReak2}, {"table1[5]", row.entryValues1[5]},
        {"table2[19]", row.entryValues2[19]}};
    // An unknown name stops debug builds here; without asserts, QMap::value would return 0.0, and
    // a test expecting 0 would then pass for the wrong reason.
    Q_ASSERT(values.contains(name));
    return values.value(name);
}

// Overwrites four bytes at position with value in little-endian order; the sample must already be
// long enough, because the buffer is not grown.
void putInt32(QByteArray &bytes, int position, qint32 value)
{
    qToLittleEndian(value, bytes.data() + position);
}

void putFloat(QByteArray &bytes, int position, float value)
{
    quint32 bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules, so NaN and infinities
    // reach the file bit for bit.
    std::memcpy(&bits, &value, 4);
    qToLittleEndian(bits, bytes.data() + position);
}

// Bytes before the first AC record; the AC error texts below work out as 428 + n · 493, so 493 is
// the size of one record.
const int kAcRecords = 428;
const int kDcFirstBlock = 9 + 2 * 565; // the sample's entries end here
// The second block starts after the first block's 164-byte header and its two 163-byte records:
// 1139 + 164 + 326 = 1629.
const int kDcSecondBlock = kDcFirstBlock + 164 + 2 * 163;

} // namespace

// QTEST_APPLESS_MAIN runs each private slot; a slot with a _data twin runs once per row that the
// twin adds.
class TestConfigFileReader : public QObject
{
    Q_OBJECT

private slots:
    void fieldsLandInTheirRecords_data();
    void fieldsLandInTheirRecords();
    void namesAndTexts();
    void nameDecodings_data();
    void nameDecodings();
    void directCurrentHierarchy();
    void acReactanceBySchemeCode_data();
    void acReactanceBySchemeCode();
    void emptyFiles();
    void everyTruncationIsRefused();
    void damagedCountsAndOffsets_data();
    void damagedCountsAndOffsets();
    void valuesThatAreNoNumbers_data();
    void valuesThatAreNoNumbers();
};

// Expected values are distinct per field, so a field read from a neighbouring offset or another
// record lands on a different number and fails.
void TestConfigFileReader::fieldsLandInTheirRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    // AC record 1 of the sample: base 1000, voltage byte 200, scheme 8, line 1, diameter 1.14.
    const QList<QPair<QString, double>> ac{
        {"row.line", 1},       {"row.length", 1004.25}, {"length", 1004.25},  {"uClass", -56},
        {"scheme", 8},         {"X1", 1009.25},         {"X2", 1010.25},      {"R1", 1011.25},
        {"R2", 1012.25},       {"rZaz1", 1013.25},      {"rZaz2", 1014.25},   {"rUd", 1015.25},
        {"T", 1018.25},        {"Vv", 1019.25},         {"Ang", 1020.25},     {"bg", 1022.25},
        {"gamma", 1024.25},    {"maxTemp", 1025.25},    {"SAl", 1027.25},     {"Sst", 1028.25},
        {"r20", 1031.25},      {"beta", 1032.25},       {"mAl", 1033.25},     {"mst", 1034.25},
        {"uLin1", 1200.25},    {"table1[5]", 1105.25},  {"table2[19]", 1219.25}, {"p_count", 1},
        {"uLin2", 0},          {"xReak1", 0},           {"xReak2", 0},        {"Lgu", 0},
        {"xUd", 0.464929848}};
    // Every AC row checks record index 1, the second record in data.rows.
    for (const auto &c : ac)
        QTest::addRow("AC %s", qPrintable(c.first)) << int(Ac) << 1 << c.first << c.second;
    // DC record 1: the first block (scheme 2, header base 0), record base 1000, two wires.
    const QList<QPair<QString, double>> dc{
        {"SAl", 1002.25},  {"Sst", 1003.25},   {"dpr", 1004.25},   {"r20", 1006.25},  {"beta", 1007.25},
        {"mAl", 1008.25},  {"mst", 1009.25},   {"length", 1012.25}, {"row.length", 1012.25},
        {"p_count", 2},    {"T", 1016.25},     {"Vv", 1017.25},    {"Ang", 1018.25},  {"bg", 1023.25},
        {"gamma", 1025.25}, {"maxTemp", 1026.25}, {"scheme", 11},  {"xReak1", 13.25}, {"X1", 15.25},
        {"rZaz1", 16.25},  {"uLin1", 17.25},   {"xReak2", 28.25},  {"X2", 30.25},     {"rZaz2", 31.25},
        {"uLin2", 32.25},  {"uClass", -1},     {"R1", 0},          {"R2", 0},         {"rUd", 0},
        {"Lgu", 0},        {"xUd", 0},         {"row.line", 0}};
    // Small values such as 13.25 for xReak1 come from the block header, whose base is 0; values
    // near 1000 come from the record itself.
    for (const auto &c : dc)
        QTest::addRow("DC %s", qPrintable(c.first)) << int(Dc) << 1 << c.first << c.second;
    // DC record 2 belongs to the second block: its header values, scheme 0 + 9.
    QTest::newRow("DC second block X1") << int(Dc) << 2 << "X1" << 5015.25;
    QTest::newRow("DC second block scheme") << int(Dc) << 2 << "scheme" << 9.0;
    // Protection wire record 0: base 0, scheme 1, line 2; record 1: bytes 255 and 0x90.
    const QList<QPair<QString, double>> tros{
        {"row.line", 2},   {"uClass", 3},     {"row.length", 6.25}, {"length", 6.25}, {"T", 7.25},
        {"Vv", 8.25},      {"Ang", 9.25},     {"bg", 11.25},        {"gamma", 13.25}, {"Lgu", 14.25},
        {"Sst", 16.25},    {"dpr", 17.25},    {"mst", 18.25},       {"scheme", 23},   {"uLin1", 23.25},
        {"X1", 24.25},     {"R1", 25.25},     {"rZaz1", 27.25},     {"rUd", 28.25},   {"SAl", 0},
        {"mAl", 0},        {"p_count", 1},    {"maxTemp", 0},       {"r20", 0},       {"beta", 0},
        {"X2", 0},         {"R2", 0},         {"rZaz2", 0},         {"uLin2", 0},     {"xReak1", 0},
        {"xReak2", 0},     {"xUd", 0}};
    for (const auto &c : tros)
        QTest::addRow("Tros %s", qPrintable(c.first)) << int(Tros) << 0 << c.first << c.second;
    // The voltage byte is read as signed, so 255 becomes -1, as 200 became -56 in the AC table.
    QTest::newRow("Tros voltage byte 255") << int(Tros) << 1 << "uClass" << -1.0;
    // Byte 0x90 read as signed is -112; the reader adds 22 to it, as scheme 1 gave 23 in record 0.
    QTest::newRow("Tros scheme byte 0x90") << int(Tros) << 1 << "scheme" << double(-112 + 22);
}

void TestConfigFileReader::fieldsLandInTheirRecords()
{
    QFETCH(int, kind);
    QFETCH(int, record);
    QFETCH(QString, field);
    QFETCH(double, expected);
    ConfigFileData data;
    QString reason;
    // The failure text from the reader is printed if reading the untouched sample fails.
    QVERIFY2(readKind(kind, sample(kind), data, reason), qPrintable(reason));
    // A tolerance of 1e-6 absorbs float-to-double widening and the rounding in the derived xUd
    // values.
    QVERIFY(std::abs(destination(data, record, field) - expected) < 1e-6);
}

void TestConfigFileReader::namesAndTexts()
{
    ConfigFileData ac, dc, tros;
    QString reason;
    QVERIFY(readAcConfig(sampleAcFile(), ac, reason));
    QVERIFY(readDcConfig(sampleDcFile(), dc, reason));
    QVERIFY(readTrosConfig(sampleTrosFile(), tros, reason));
    QCOMPARE(ac.type, QStringLiteral("AC"));
    QCOMPARE(dc.type, QStringLiteral("DC"));
    QCOMPARE(tros.type, QStringLiteral("Tros"));
    // The AC sample holds three records, and its separate list of 20 names holds empty strings
    // where a slot is unused.
    QCOMPARE(ac.count(), 3);
    QCOMPARE(ac.acNames.size(), 20);
    QCOMPARE(ac.acNames.mid(0, 3), (QStringList{"Энергосистема", "ПС Северная", ""}));
    QCOMPARE(ac.rows.at(1).name1, QStringLiteral("оп. 12"));
    QCOMPARE(ac.rows.at(1).name2, QStringLiteral("ПС Южная"));
    QCOMPARE(ac.rows.at(1).wireName, QStringLiteral("АС-70"));
    QCOMPARE(ac.segments.at(1).typeName, QStringLiteral("АС-70"));
    // Row-only values, in file order: #5, #7 (ints), #16, #17 (a byte), #21, #23, #30.
    QCOMPARE(ac.rows.at(1).fileValues, (QVector<double>{1005, 1007, 1016.25, 17, 1021.25, 1023.25, 1030.25}));
    QCOMPARE(dc.rows.at(2).name1, QStringLiteral("ПС А"));
    QCOMPARE(dc.rows.at(2).name2, QStringLiteral("ПС В"));
    QCOMPARE(dc.rows.at(2).wireName, QStringLiteral("АС-95"));
    QCOMPARE(tros.rows.at(1).name2, QStringLiteral("ПС Южная"));
    QCOMPARE(tros.segments.at(1).typeName, QStringLiteral("ТК-70"));
    // Entry and block bookkeeping lists are filled only by the DC reader.
    QVERIFY(ac.entryNames.isEmpty() && ac.linesPerEntry.isEmpty() && tros.recordsPerBlock.isEmpty());
}

// Each row gives a raw name field and what decodeNameField and decodeNameTail should make of it;
// the fixture's third argument sets the leading byte.
void TestConfigFileReader::nameDecodings_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("byField");
    QTest::addColumn<QString>("byTail");
    const QString full = QStringLiteral("Подстанция Заречная-110кВ"); // 25 characters
    QTest::newRow("25 characters fill the field") << Bytes().name(full, 26).data << full << full;
    // A leading byte of 0 makes decodeNameField return empty, while decodeNameTail still reads the
    // text after it.
    QTest::newRow("length byte 0") << Bytes().name(QStringLiteral("Опора"), 26, 0).data << QString()
                                   << QStringLiteral("Опора");
    // A leading byte of 3 does not cut the eight-letter name to three letters in either decoder.
    QTest::newRow("length byte never a length")
        << Bytes().name(QStringLiteral("Северная"), 26, 3).data << QStringLiteral("Северная")
        << QStringLiteral("Северная");
    QTest::newRow("bytes of 128 and more") << Bytes().name(QStringLiteral("ЁЖЯёжя№"), 26).data
                                           << QStringLiteral("ЁЖЯёжя№") << QStringLiteral("ЁЖЯёжя№");
    QTest::newRow("all zeros") << Bytes().zeros(26).data << QString() << QString();
    // The field is 4 bytes wide and the appended X lies beyond it; within the field the zero after
    // the text already ends it.
    QTest::newRow("text after the first zero is not read")
        << (Bytes().name(QStringLiteral("АБ"), 4).data + "X") << QStringLiteral("АБ") << QStringLiteral("АБ");
}

void TestConfigFileReader::nameDecodings()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, byField);
    QFETCH(QString, byTail);
    // Only the last row is 5 bytes long (a 4-byte field plus X); all other fields are 26 bytes.
    const int width = field.size() == 5 ? 4 : 26;
    QCOMPARE(decodeNameField(field.constData(), width), byField);
    QCOMPARE(decodeNameTail(field.constData(), width), byTail);
}

void TestConfigFileReader::directCurrentHierarchy()
{
    // Entry names keep codes 4 and 13; the other 18 control codes vanish.
    QString low = QStringLiteral("Л");
    QString high = QStringLiteral("Б");
    // Builds names holding control codes 1 to 10 and 11 to 20, so the test can check which of the
    // 20 codes survive decoding.
    for (int code = 1; code <= 10; ++code) {
        low.append(QChar(code));
        high.append(QChar(code + 10));
    }
    low.append(QStringLiteral("Ж"));
    DcEntry entry{1, QStringLiteral("Ввод"), {low, high}, {1}};
    // The fixture writes 20 names per entry; empty ones pad the list up to index 10.
    while (entry.names.size() < 20)
        entry.names.append(QString());
    entry.names[10] = QStringLiteral("Конец");
    // Block 0 is written to the file but named by no entry; its record names differ from block 1
    // so a wrong read shows in name1.
    const DcBlock unused{0, 0, {{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("М"), 1, 0}}};
    const DcBlock used{3, 0, {{QStringLiteral("в"), QStringLiteral("г"), QStringLiteral("М"), 1, 0}}};
    ConfigFileData data;
    QString reason;
    // The entry lists one line and one block reference, to the second block.
    QVERIFY2(readDcConfig(dcFile({entry}, {unused, used}), data, reason), qPrintable(reason));
    QCOMPARE(data.entryNameLists.size(), 1);
    QCOMPARE(data.entryNameLists.at(0).size(), 20);
    QCOMPARE(data.entryNameLists.at(0).at(0), QStringLiteral("Л") + QChar(4) + QStringLiteral("Ж"));
    QCOMPARE(data.entryNameLists.at(0).at(1), QStringLiteral("Б") + QChar(13));
    QCOMPARE(data.entryNameLists.at(0).at(10), QStringLiteral("Конец"));
    // Only the block the offset table names is read.
    QCOMPARE(data.recordsPerBlock, (QList<int>{1}));
    QCOMPARE(data.rows.at(0).name1, QStringLiteral("в"));
    // The used block has scheme code 3, and DC records report it plus 9.
    QCOMPARE(data.melting.at(0).scheme, 12);

    // Reading into the same data object again also shows that the earlier result is replaced and
    // not appended.
    QVERIFY(readDcConfig(sampleDcFile(), data, reason));
    QCOMPARE(data.entryNames, (QStringList{"Подстанция А", "Подстанция Б"}));
    QCOMPARE(data.linesPerEntry, (QList<int>{2, 1}));
    QCOMPARE(data.recordsPerBlock, (QList<int>{2, 1, 0}));
    QCOMPARE(data.count(), 3);
    QCOMPARE(data.entryNameLists.at(1).at(13), QStringLiteral("Б13"));
}

// Each row reads a one-record AC file with the given scheme code and checks the derived reactance
// xUd.
void TestConfigFileReader::acReactanceBySchemeCode_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<double>("reactance");
    // 0.144 · lg(...) + 0.016 with ab 9, bc 5.39, ca 8.6, d 1000 and one wire of 1.35 cm.
    QTest::newRow("0 c3FKz") << 0 << 0.454356084;
    QTest::newRow("1 c2FKz") << 1 << 0.465991178;
    // Codes 2 and 3, 4 and 5, and 6 and 7 give the same reactance in pairs, and 8 matches 0.
    QTest::newRow("2 cZmY") << 2 << 1.660500474;
    QTest::newRow("3 cZmD") << 3 << 1.660500474;
    QTest::newRow("4 cF_ZY") << 4 << 0.760580257;
    QTest::newRow("5 cF_ZD") << 5 << 0.760580257;
    QTest::newRow("6 c3F_ZY") << 6 << 1.352601558;
    QTest::newRow("7 c3F_ZD") << 7 << 1.352601558;
    QTest::newRow("8 cVstr") << 8 << 0.454356084;
    // Codes with no formula, 9 here and the byte 255, give a reactance of 0 rather than an error.
    QTest::newRow("9 none") << 9 << 0.0;
    QTest::newRow("byte 255 none") << 255 << 0.0;
}

void TestConfigFileReader::acReactanceBySchemeCode()
{
    QFETCH(int, scheme);
    QFETCH(double, reactance);
    // Only the scheme code changes between rows; the other segment values stay fixed so the
    // table's numbers apply.
    AcSegment segment{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("АС"), 1, 3, scheme, 0, 1.35};
    ConfigFileData data;
    QString reason;
    QVERIFY2(readAcConfig(acFile({}, {segment}), data, reason), qPrintable(reason));
    // On failure the actual reactance is printed with 10 significant digits for comparison with
    // the table.
    QVERIFY2(std::abs(data.segments.at(0).xUd - reactance) < 1e-6, qPrintable(QString::number(data.segments.at(0).xUd, 'g', 10)));
}

// Files with no records are valid and read as zero records.
void TestConfigFileReader::emptyFiles()
{
    ConfigFileData data;
    QString reason;
    QVERIFY(readAcConfig(acFile({}, {}), data, reason));
    QCOMPARE(data.count(), 0);
    QVERIFY(readTrosConfig(trosFile({}), data, reason));
    QCOMPARE(data.count(), 0);
    QVERIFY(readDcConfig(dcFile({}, {}), data, reason));
    QCOMPARE(data.count(), 0);
    // An entry without lines and without offsets.
    QVERIFY(readDcConfig(dcFile({{0, QStringLiteral("Пусто"), {}, {}}}, {}), data, reason));
    // An entry with no lines still keeps its name, though it adds no records.
    QCOMPARE(data.entryNames, QStringList{QStringLiteral("Пусто")});
    QCOMPARE(data.count(), 0);
}

// Tries every prefix of each sample, from 0 bytes up to one byte short, and each must be refused.
void TestConfigFileReader::everyTruncationIsRefused()
{
    for (int kind : {Ac, Dc, Tros}) {
        const QByteArray whole = sample(kind);
        for (int size = 0; size < whole.size(); ++size) {
            ConfigFileData data;
            // A stale type before the call shows that a failed read clears data rather than
            // leaving earlier contents.
            data.type = QStringLiteral("old");
            QString reason;
            // The failing prefix length is printed, which locates the field the reader did not
            // bounds-check.
            QVERIFY2(!readKind(kind, whole.left(size), data, reason), qPrintable(QString::number(size)));
            QVERIFY(!reason.isEmpty());
            QVERIFY(data.type.isEmpty() && data.count() == 0);
        }
    }
}

// Each row overwrites one int32 of a sample with value at position and names a phrase the reason
// must contain.
void TestConfigFileReader::damagedCountsAndOffsets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("reason");
    const int max = std::numeric_limits<qint32>::max();
    const int dcSize = sampleDcFile().size();
    QTest::newRow("AC n -1") << int(Ac) << 0 << -1 << "отрицательное число записей (-1)";
    // The sample's real length is 428 + 3 · 493 = 1907; with n = 2^31 − 1 the needed size is
    // computed in 64 bits, so the message shows the true product rather than a wrapped one.
    QTest::newRow("AC n 2^31-1") << int(Ac) << 0 << max
                                 << QStringLiteral("длина файла %1 байт, а его заголовок и записи занимают %2 байт")
                                        .arg(428 + 3 * 493)
                                        .arg(428 + qint64(max) * 493);
    // With n = 4 the records need 428 + 4 · 493 = 2400 bytes, one record more than the file holds.
    QTest::newRow("AC n one past the end") << int(Ac) << 0 << 4 << "занимают 2400 байт";
    QTest::newRow("Tros n -1") << int(Tros) << 0 << -1 << "отрицательное число записей";
    QTest::newRow("Tros n 2^31-1") << int(Tros) << 0 << max << "занимают";
    QTest::newRow("DC K -1") << int(Dc) << 5 << -1 << "отрицательное число записей";
    QTest::newRow("DC K 2^31-1") << int(Dc) << 5 << max << "занимают";
    QTest::newRow("DC K past the blocks") << int(Dc) << 5 << 10 << "занимают";
    // Error texts number entries from 1, so slot (0, 1) is reported under the first entry.
    QTest::newRow("DC offset -1") << int(Dc) << dcOffsetSlot(0, 1) << -1 << "раздел 1: смещение блока -1";
    QTest::newRow("DC offset 2^31-1") << int(Dc) << dcOffsetSlot(1, 0) << max << "раздел 2: смещение блока 2147483647";
    // An offset equal to the file size points just past the end and lies outside the block area,
    // which the next row's message shows starts at 1139.
    QTest::newRow("DC offset at the end") << int(Dc) << dcOffsetSlot(0, 0) << dcSize << "вне области блоков";
    QTest::newRow("DC offset inside the entries") << int(Dc) << dcOffsetSlot(0, 0) << dcEntryOffset(1)
                                                  << "вне области блоков (1139–";
    QTest::newRow("DC block header cut by the end") << int(Dc) << dcOffsetSlot(1, 0) << dcSize - 100
                                                    << "вне области блоков";
    QTest::newRow("DC 11 lines in an entry") << int(Dc) << dcEntryOffset(0) << 11
                                             << "раздел 1: число линий 11 (допустимо от 0 до 10)";
    QTest::newRow("DC -1 lines") << int(Dc) << dcEntryOffset(1) << -1 << "раздел 2: число линий -1";
    // Raising the second entry to 2 lines gives 2 + 2 = 4 lines in all, against only 3 blocks in
    // the sample.
    QTest::newRow("DC more lines than blocks") << int(Dc) << dcEntryOffset(1) << 2
                                               << "линий 4, а блоков с участками только 3";
    QTest::newRow("DC block count -1") << int(Dc) << kDcFirstBlock << -1 << "-1 участков не помещаются";
    QTest::newRow("DC block count 2^31-1") << int(Dc) << kDcSecondBlock << max << "2147483647 участков";
    QTest::newRow("DC two entries share a block") << int(Dc) << dcOffsetSlot(1, 0) << kDcFirstBlock
                                                  << "перекрываются";
    // Byte 94 of the first record in the first block holds its wire count per phase; 0 is refused,
    // and records are numbered from 1 in the text.
    QTest::newRow("DC no wire in a phase") << int(Dc) << kDcFirstBlock + 164 + 94 << 0
                                           << "запись 1: число проводов в фазе 0";
}

// Besides the failing result and its reason, a damaged file must leave no records in data.
void TestConfigFileReader::damagedCountsAndOffsets()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(QString, reason);
    QByteArray bytes = sample(kind);
    // The sample is a fresh copy for each row, so each row damages only the one value it names.
    putInt32(bytes, position, value);
    ConfigFileData data;
    QString given;
    QVERIFY(!readKind(kind, bytes, data, given));
    QVERIFY2(given.contains(reason), qPrintable(given));
    QCOMPARE(data.count(), 0);
}

// Each row writes a float that is not a finite number, or a disallowed zero, at one field and
// expects the reader to name that field.
void TestConfigFileReader::valuesThatAreNoNumbers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("reason");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Byte 70 of the first AC record holds X1.
    QTest::newRow("AC X1 NaN") << int(Ac) << kAcRecords + 70 << nan << "запись 1: значение «X1» не является числом";
    QTest::newRow("AC second record length infinite")
        << int(Ac) << kAcRecords + 493 + 56 << infinity << "запись 2: значение «длина»";
    // A diameter of 0 is refused for the first record, whose sample scheme code is 0.
    QTest::newRow("AC diameter 0 under scheme 0") << int(Ac) << kAcRecords + 149 << 0.0f
                                                  << "запись 1: при диаметре провода 0";
    QTest::newRow("Tros length -inf") << int(Tros) << 4 + 52 + 9 << -infinity << "запись 1: значение «длина»";
    QTest::newRow("DC block X1 NaN") << int(Dc) << kDcFirstBlock + 74 << nan
                                     << "блок по смещению 1139: значение «X1»";
    QTest::newRow("DC ice wall NaN") << int(Dc) << kDcFirstBlock + 164 + 139 << nan
                                     << "запись 1: значение «толщина стенки гололеда»";
}

// Unlike damagedCountsAndOffsets, these rows do not check that data was left empty.
void TestConfigFileReader::valuesThatAreNoNumbers()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(QString, reason);
    QByteArray bytes = sample(kind);
    putFloat(bytes, position, value);
    ConfigFileData data;
    QString given;
    QVERIFY(!readKind(kind, bytes, data, given));
    QVERIFY2(given.contains(reason), qPrintable(given));
}

// The appless main creates no QApplication, and the moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_APPLESS_MAIN(TestConfigFileReader)
#include "tst_configfilereader.moc"
