/*
 * Tests a reader that turns XML exchange files into an ExchangeDocument, and the helpers built on
 * that document. Bytes go through a read-only QBuffer into readExchangeDocument, which fills a
 * document and an error text. ExchangeRows then lists the rows of an element by name, and
 * NetworkImportTree nests networks, substations and lines by matching their id texts. IdMap maps a
 * key from the file to a new key, and TaskTexts reads and rewrites the separated items inside task
 * texts, using an IdMap for wire types.
 */
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/IdMap.h"
#include "exchange/NetworkImportTree.h"
#include "exchange/TaskTexts.h"

#include <QBuffer>
#include <QtTest>

namespace {

// The outcome of one read: the success flag, the error text and the filled document, so that a
// test can check all three.
struct Read
{
    bool ok = false;
    QString error;
    ExchangeDocument document;
};

// Wraps the bytes in a read-only QBuffer that lives only for the call, so each call parses into a
// fresh document.
Read read(const QByteArray &bytes)
{
    Read result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    result.ok = readExchangeDocument(&buffer, result.document, result.error);
    return result;
}

// Looks up the file under golden/ with QFINDTESTDATA. If the file cannot be opened it returns an
// empty array, which reads as an empty file and fails with an error.
QByteArray golden(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("golden/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of one column of every row of an element, in row order.
QStringList column(const ExchangeDocument &document, const QString &element, const QString &name)
{
    QStringList values;
    // A row without the column adds an empty string, so the list always has one entry per row.
    for (const ExchangeRow &row : ExchangeRows(document).rows(element))
        values.append(row.value(name));
    return values;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the table rows for the slot of
// the same name.
class TestExchangeReader : public QObject
{
    Q_OBJECT

private slots:
    void rowsAtAnyDepthInDocumentOrder();
    void valuesAsTheFileHoldsThem();
    void refusedDocuments_data();
    void refusedDocuments();
    void encodingsThatRead_data();
    void encodingsThatRead();
    void distinctRowsReadDifferently();
    void goldenFilesRead();
    void treeMatchesParentsByText();
    void idMapFirstPairAnswers();
    void items_data();
    void items();
    void wireTypesRewritten_data();
    void wireTypesRewritten();
};

void TestExchangeReader::rowsAtAnyDepthInDocumentOrder()
{
    // A row inside another element, a row inside a row, a value nested one
    // level deeper than usual, and values missing from a row.
    const Read r = read("<NewDataSet>"
                        "<STATION><id>1</id><name>Первая</name></STATION>"
                        "<group><STATION><id>2</id><name>Вторая</name><extra><name>вложенное</name></extra>"
                        "</STATION></group>"
                        "<STATION><wrap><id>3</id></wrap><id>30</id>"
                        "<STATION><id>4</id><name>Внутренняя</name></STATION></STATION>"
                        "<STATION/>"
                        "</NewDataSet>");
    QVERIFY2(r.ok, qPrintable(r.error));
    // The third row yields "3", not "30": the first id at any depth below the row wins, even
    // inside wrap. The empty STATION still counts as a row and gives "".
    QCOMPARE(column(r.document, QStringLiteral("STATION"), QStringLiteral("id")),
             (QStringList{"1", "2", "3", "4", ""}));
    // The row holding another takes the first name below it, the inner row's.
    QCOMPARE(column(r.document, QStringLiteral("STATION"), QStringLiteral("name")),
             (QStringList{"Первая", "Вторая", "Внутренняя", "Внутренняя", ""}));
    // Every element is a row of its own name, so the four name elements give four (empty) ids.
    QCOMPARE(column(r.document, QStringLiteral("name"), QStringLiteral("id")).size(), 4);
    // An element the file lacks gives an empty list, not an error.
    QCOMPARE(column(r.document, QStringLiteral("LINE"), QStringLiteral("id")), QStringList());

    // The root is the document, no row, whatever its name.
    const Read named = read("<STATION><id>0</id><STATION><id>1</id></STATION></STATION>");
    QVERIFY2(named.ok, qPrintable(named.error));
    // The outer STATION is the root and is skipped; only its inner STATION is a row.
    QCOMPARE(column(named.document, QStringLiteral("STATION"), QStringLiteral("id")), QStringList{"1"});
}

void TestExchangeReader::valuesAsTheFileHoldsThem()
{
    // Blanks that are a whole value stay; a carriage return written as a
    // character reference comes back; markup and CDATA are text.
    const Read r = read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet>\n"
                        "    <TASK>\n        <comment>а&#13;\nб &amp; &lt;в&gt; \"г\"</comment>\n"
                        "        <culc_rezalt>   </culc_rezalt>\n        <Xyd><![CDATA[12-0.42;<x>]]></Xyd>\n"
                        "        <opory> 45;9 </opory>\n        <ParamSys1></ParamSys1>\n    </TASK>\n</NewDataSet>\n");
    QVERIFY2(r.ok, qPrintable(r.error));
    const ExchangeRow task = ExchangeRows(r.document).rows(QStringLiteral("TASK")).value(0);
    // The &#13; reference survives as \r before the literal newline, and the entities decode to
    // plain characters.
    QCOMPARE(task.value(QStringLiteral("comment")), QStringLiteral("а\r\nб & <в> \"г\""));
    QCOMPARE(task.value(QStringLiteral("culc_rezalt")), QStringLiteral("   "));
    QCOMPARE(task.value(QStringLiteral("Xyd")), QStringLiteral("12-0.42;<x>"));
    // Leading and trailing blanks are kept, not trimmed.
    QCOMPARE(task.value(QStringLiteral("opory")), QStringLiteral(" 45;9 "));
    // An empty element and a column the row lacks both read as an empty string.
    QCOMPARE(task.value(QStringLiteral("ParamSys1")), QString());
    QCOMPARE(task.value(QStringLiteral("ParamSys2")), QString());
}

void TestExchangeReader::refusedDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorPart");

    // Cutting the golden file in half leaves elements unclosed, so the reader must fail and name a
    // line.
    const QByteArray whole = golden(QStringLiteral("line-east-west.xml"));
    QTest::newRow("cut file") << whole.left(whole.size() / 2) << QStringLiteral("строка");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("строка 1");
    QTest::newRow("not XML") << QByteArray("id;name\n1;Сеть\n") << QStringLiteral("строка 1");
    QTest::newRow("two roots") << QByteArray("<NewDataSet/><NewDataSet/>") << QStringLiteral("строка 1");
    // Nested entity definitions; the reader refuses the DOCTYPE rather than expanding it.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE NewDataSet [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><NewDataSet><STATION><name>&b;</name>"
                      "</STATION></NewDataSet>")
        << QStringLiteral("DOCTYPE");
    QTest::newRow("undeclared entity") << QByteArray("<NewDataSet><STATION><name>&x;</name></STATION></NewDataSet>")
                                       << QStringLiteral("строка 1");
    // The reader refuses 300 levels of nesting with an error about depth, before the matching end
    // tags are reached.
    QTest::newRow("nesting without end") << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)
                                         << QStringLiteral("вложенность");

    // A byte that is no UTF-8 is named where it stands, the column counted in characters.
    const QString broken = QStringLiteral("Файл не в кодировке UTF-8: недопустимый байт (строка %1, позиция %2)");
    // Column 30 is counted in characters: 12 for <NewDataSet>, 9 for <STATION>, 6 for <name>, then
    // С and е put the 0xFF byte at 30. Counting bytes would give 32.
    QTest::newRow("broken byte on line 2")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet><STATION><name>Се\xFFть</name>"
                      "</STATION></NewDataSet>\n")
        << broken.arg(2).arg(30);
    // Each filler line is 22 bytes, so 5000 of them pass 64 KB. Line counting must carry across
    // pieces: 1 + 5000 lines puts the broken line at 5002, and \xD0 followed by 'A' stands at
    // column 7, after <name>.
    QTest::newRow("broken byte past the first 64 KB")
        << QByteArray("<NewDataSet>\n") + QByteArray("<name>Сеть</name>\n").repeated(5000)
               + QByteArray("<name>\xD0\x41</name>\n</NewDataSet>\n")
        << broken.arg(5002).arg(7);
    // <NewDataSet> (12) plus <name> (6) plus "a" puts the overlong lead byte at column 20.
    QTest::newRow("overlong form of a slash") << QByteArray("<NewDataSet><name>a\xC0\xAF</name></NewDataSet>")
                                              << broken.arg(1).arg(20);
    QTest::newRow("half of a surrogate pair") << QByteArray("<NewDataSet>\n\n<name>\xED\xA0\x80</name></NewDataSet>")
                                              << broken.arg(3).arg(7);
    // A lead byte with nothing after it is reported where it starts, even at the end of the file.
    QTest::newRow("file ends inside a character") << QByteArray("<NewDataSet>\n<name>\xD0")
                                                  << broken.arg(2).arg(7);
    QTest::newRow("an error before the broken byte comes first")
        << QByteArray("<NewDataSet>\n<a></b>\n\xFF</NewDataSet>") << QStringLiteral("(строка 2,");
}

void TestExchangeReader::refusedDocuments()
{
    // A valid document is loaded first so the test can show that a failed read empties it.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorPart);
    // A document loaded before is dropped by a refused one.
    Read r = read("<NewDataSet><STATION/></NewDataSet>");
    QVERIFY(r.ok && !r.document.isEmpty());
    // The buffer is opened directly rather than through read(), so the same document and error
    // objects are reused.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(!readExchangeDocument(&buffer, r.document, r.error));
    QVERIFY2(r.error.contains(errorPart), qPrintable(r.error));
    QVERIFY(r.document.isEmpty());
}

void TestExchangeReader::encodingsThatRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    // The file is read in pieces of 64 KB; this "Я" starts in the first and ends in the second.
    const QByteArray head = "<NewDataSet><STATION><name>";
    // head is 27 bytes, so the filler takes 65508 and head plus filler fill 65535 bytes. The two
    // bytes of "Я" then sit at the last byte of the first piece and the first byte of the second.
    const QString filler(65536 - 1 - head.size(), QLatin1Char('x'));
    QTest::newRow("character across two pieces")
        << head + filler.toUtf8() + "Я</name></STATION></NewDataSet>" << filler + QStringLiteral("Я");
    // The UTF-8 byte-order mark is skipped and not taken as text.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                   "<NewDataSet><STATION><name>Сеть</name></STATION></NewDataSet>")
                                     << QStringLiteral("Сеть");
    // A declared windows-1251 encoding is honoured, so single-byte Cyrillic decodes to the same
    // text as UTF-8.
    QTest::newRow("another encoding declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                      "<NewDataSet><STATION><name>\xD1\xE5\xF2\xFC</name></STATION></NewDataSet>")
        << QStringLiteral("Сеть");
    // A character outside the basic plane must come back whole as a surrogate pair in the QString.
    QTest::newRow("four-byte character") << QByteArray("<NewDataSet><STATION><name>\xF0\x9F\xA7\x8A</name>"
                                                       "</STATION></NewDataSet>")
                                         << QString::fromUtf8("\xF0\x9F\xA7\x8A");
}

void TestExchangeReader::encodingsThatRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    const Read r = read(bytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(r.document, QStringLiteral("STATION"), QStringLiteral("name")), QStringList{name});
}

void TestExchangeReader::distinctRowsReadDifferently()
{
    // Rows are the same when they read the same: the same columns, first met
    // in the same order, with the same texts, however the file nests them.
    const Read r = read("<NewDataSet>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>110</name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>5</vlt_id><name>220</name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>110</name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>110</name><description/></VOLTAGE>"
                        "<VOLTAGE><name>110</name><vlt_id>4</vlt_id></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>1<!-- x -->10</name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>11<b>0</b></name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>11<b>1</b></name></VOLTAGE>"
                        "<VOLTAGE><vlt_id>4</vlt_id><name>110 </name></VOLTAGE>"
                        "</NewDataSet>");
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList rows;
    // distinctRows drops the exact repeat of row 1 and also the row whose comment splits "110",
    // since it reads the same. A child element's text joins its parent's value ("11"+"0" gives
    // "110") and is also a column "b" of its own.
    for (const ExchangeRow &row : ExchangeRows(r.document).distinctRows(QStringLiteral("VOLTAGE")))
        rows.append(row.value(QStringLiteral("vlt_id")) + '|' + row.value(QStringLiteral("name")) + '|'
                    + row.value(QStringLiteral("b")));
    // The second 4|110 goes; an empty description, another order, a column "b"
    // and another text each make a row of its own.
    QCOMPARE(rows, (QStringList{"4|110|", "5|220|", "4|110|", "4|110|", "4|110|0", "4|111|1", "4|110 |"}));
}

void TestExchangeReader::goldenFilesRead()
{
    // Checks the golden files against known values, including repeated values, which are kept.
    const Read line = read(golden(QStringLiteral("line-east-west.xml")));
    QVERIFY2(line.ok, qPrintable(line.error));
    QCOMPARE(column(line.document, QStringLiteral("LINESEGMENT"), QStringLiteral("name")),
             (QStringList{"Восточная-Завод", "Завод-Песчанка", "Песчанка-Западная"}));
    QCOMPARE(column(line.document, QStringLiteral("TYPEWIRES"), QStringLiteral("maxtempinlongtime")),
             (QStringList{"90", "90", "90"}));

    const Read demo = read(golden(QStringLiteral("demo-network-with-tasks.xml")));
    QVERIFY2(demo.ok, qPrintable(demo.error));
    QCOMPARE(column(demo.document, QStringLiteral("TASK"), QStringLiteral("comment")),
             QStringList{QStringLiteral("Плавка после ремонта\nучасток «Завод» & <опора 12> \"срочно\"")});
    // An empty or absent Xpeak1 reads as one empty string for the single task.
    QCOMPARE(column(demo.document, QStringLiteral("TASK"), QStringLiteral("Xpeak1")), QStringList{QString()});
}

void TestExchangeReader::treeMatchesParentsByText()
{
    // Network 2 is written twice, so its substations stand under both copies;
    // substation 11 names a network the file lacks; line 103 a substation the
    // file lacks; " 10" is not "10".
    const Read r = read("<NewDataSet>"
                        "<STATION><id>2</id><name>Вторая</name></STATION>"
                        "<STATION><id>1</id><name>Первая</name></STATION>"
                        "<STATION><id>2</id><name>Вторая снова</name></STATION>"
                        "<SUBSTATION><sbs_id>12</sbs_id><name>ПС 12</name><bs_id>2</bs_id></SUBSTATION>"
                        "<SUBSTATION><sbs_id>11</sbs_id><name>Ничья</name><bs_id>9</bs_id></SUBSTATION>"
                        "<SUBSTATION><sbs_id>10</sbs_id><name>ПС 10</name><bs_id>1</bs_id></SUBSTATION>"
                        "<SUBSTATION><sbs_id>13</sbs_id><name>ПС 13</name><bs_id>2</bs_id></SUBSTATION>"
                        "<LINE><l_id>101</l_id><name>ВЛ 101</name><sbs_id>12</sbs_id></LINE>"
                        "<LINE><l_id>102</l_id><name>ВЛ 102</name><sbs_id> 10</sbs_id></LINE>"
                        "<LINE><l_id>103</l_id><name>ВЛ 103</name><sbs_id>99</sbs_id></LINE>"
                        "<LINE><l_id>100</l_id><name>ВЛ 100</name><sbs_id>12</sbs_id></LINE>"
                        "</NewDataSet>");
    QVERIFY2(r.ok, qPrintable(r.error));
    // The tree is built from the rows once and then queried by network and by substation.
    const NetworkImportTree tree{ExchangeRows(r.document)};
    QStringList lines;
    // Flattens the tree into indented lines so that the whole order, including duplicates, is
    // compared at once.
    for (const auto &network : tree.networks()) {
        lines.append(network.name + "#" + network.id);
        for (const auto &substation : tree.substationsOf(network)) {
            lines.append("  " + substation.name + "#" + substation.id);
            for (const auto &line : tree.linesOf(substation))
                lines.append("    " + line.name + "#" + line.id);
        }
    }
    QCOMPARE(lines, (QStringList{"Вторая#2", "  ПС 12#12", "    ВЛ 101#101", "    ВЛ 100#100", "  ПС 13#13",
                                 "Первая#1", "  ПС 10#10",
                                 "Вторая снова#2", "  ПС 12#12", "    ВЛ 101#101", "    ВЛ 100#100", "  ПС 13#13"}));
}

void TestExchangeReader::idMapFirstPairAnswers()
{
    IdMap map;
    // A second record for the same key does not replace the first, so "12" still answers "7".
    map.record(QStringLiteral("12"), QStringLiteral("7"));
    map.record(QStringLiteral("12"), QStringLiteral("8"));
    map.record(QStringLiteral("012"), QStringLiteral("9"));
    QString key;
    QVERIFY(map.find(QStringLiteral("12"), &key));
    QCOMPARE(key, QStringLiteral("7"));
    // Keys are compared as exact text: "012" is its own key, and "12 " with a trailing blank is
    // not found.
    QVERIFY(map.find(QStringLiteral("012"), &key));
    QCOMPARE(key, QStringLiteral("9"));
    QVERIFY(!map.find(QStringLiteral("12 "), &key));
    // clear removes every pair.
    map.clear();
    QVERIFY(!map.find(QStringLiteral("12"), &key));
}

void TestExchangeReader::items_data()
{
    QTest::addColumn<QString>("text");
    // n is a zero-based item index; has tells whether item n exists.
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("replaced"); // item n replaced by "K", four items kept

    QTest::newRow("tower text") << "45;9.21954;9.5;6.5" << 0 << true << "45" << "K;9.21954;9.5;6.5";
    QTest::newRow("power-system text") << "2;135;12.5;1.25" << 1 << true << "135" << "2;K;12.5;1.25";
    QTest::newRow("items after the fourth dropped") << "45;9;5;8;extra" << 0 << true << "45" << "K;9;5;8";
    QTest::newRow("short tower text") << "45;9" << 0 << true << "45" << "K;9";
    // A missing item leaves the text unchanged and is not padded up to n.
    QTest::newRow("power-system text without item 1") << "2" << 1 << false << "" << "2";
    QTest::newRow("empty text") << "" << 1 << false << "" << "";
    // An empty item still counts as present and can be replaced.
    QTest::newRow("empty item kept") << "2;;12.5" << 1 << true << "" << "2;K;12.5";
}

void TestExchangeReader::items()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, has);
    QFETCH(QString, item);
    QFETCH(QString, replaced);
    // The preset text shows that item() writes the output only when the item exists.
    QString value = QStringLiteral("untouched");
    QCOMPARE(TaskTexts::item(text, TaskTexts::kListSeparator, n, &value), has);
    QCOMPARE(value, has ? item : QStringLiteral("untouched"));
    // withItem puts "K" at n and keeps at most four items, as the last argument says.
    QCOMPARE(TaskTexts::withItem(text, TaskTexts::kListSeparator, n, QStringLiteral("K"), 4), replaced);
}

void TestExchangeReader::wireTypesRewritten_data()
{
    // The map takes file key 12 to 7 and 1 to 1005.
    QTest::addColumn<QString>("segments");
    // Segments are "key:rest" items ended by '|'; reactances are "key-value" items ended by ';'.
    QTest::addColumn<QString>("reactances");
    QTest::addColumn<QString>("newSegments");
    QTest::addColumn<QString>("newReactances");

    QTest::newRow("two mapped, one user type of the file")
        << "12:5;90;5.5;0.6;0.9;-5;|1040:5;90;3;0.6;0.9;-5;|1:5;90;1;0.6;0.9;-5;|"
        << "12-0.42;1040-0.4;1-0.41;"
        << "7:5;90;5.5;0.6;0.9;-5;|1040:5;90;3;0.6;0.9;-5;|1005:5;90;1;0.6;0.9;-5;|"
        << "7-0.42;1040-0.4;1005-0.41;";
    // The key ends at the first '-', so "-0.38" stays a negative value after the new key.
    QTest::newRow("negative reactance kept whole") << "12:5;90;1;0.6;0.9;-5;|" << "12--0.38;"
                                                   << "7:5;90;1;0.6;0.9;-5;|" << "7--0.38;";
    // A reactance takes the new key of the segment at the same position, so 99 and 98 become 7 and
    // 1005.
    QTest::newRow("the reactance at the same position is renamed, its own key aside")
        << "12:a|1:b|" << "99-0.1;98-0.2;" << "7:a|1005:b|" << "7-0.1;1005-0.2;";
    QTest::newRow("short Xyd not padded") << "12:a|12:b|" << "12-0.1" << "7:a|7:b|" << "7-0.1";
    // Counting the empty item after the trailing '|', l_segment has two items: the second
    // reactance stays unrenamed, and the third and the trailing ';' go.
    QTest::newRow("Xyd keeps no more items than l_segment") << "12:a|" << "12-0.1;12-0.2;12-0.3;"
                                                            << "7:a|" << "7-0.1;12-0.2";
    // "12" without ':' names no key, so its reactance keeps 12, while "12:b" maps its reactance to
    // 7.
    QTest::newRow("segment without its separator is no reference") << "12|12:b" << "12-0.1;12-0.2"
                                                                    << "12|7:b" << "12-0.1;7-0.2";
    // A reactance without '-' has no key and is left as it is, while its segment is still renamed.
    QTest::newRow("reactance without its separator stays") << "12:a|" << "0.42;" << "7:a|" << "0.42;";
    QTest::newRow("nothing to rewrite") << "" << "" << "" << "";
    // "012" and "12 " are not keys of the map, so both texts stay as they are.
    QTest::newRow("key compared as text") << "012:a|12 :b|" << "012-1;12 -2;" << "012:a|12 :b|" << "012-1;12 -2;";
}

void TestExchangeReader::wireTypesRewritten()
{
    QFETCH(QString, segments);
    QFETCH(QString, reactances);
    QFETCH(QString, newSegments);
    QFETCH(QString, newReactances);
    // The same two pairs as the data comment, 12 to 7 and 1 to 1005.
    IdMap wireTypes;
    wireTypes.record(QStringLiteral("12"), QStringLiteral("7"));
    wireTypes.record(QStringLiteral("1"), QStringLiteral("1005"));
    // Both strings are rewritten in place.
    TaskTexts::rewriteWireTypes(segments, reactances, wireTypes);
    QCOMPARE(segments, newSegments);
    QCOMPARE(reactances, newReactances);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestExchangeReader)
#include "tst_exchangereader.moc"
