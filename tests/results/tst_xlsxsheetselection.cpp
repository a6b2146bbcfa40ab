/*
 * Checks isSheetTabSelected and withSheetTabUnselected against sheets that share one head and one
 * cell block, with only the views between them changing. Each row gives the sheet, whether a tab
 * should be found selected, and the exact bytes expected after unselecting. Where nothing counts
 * as selected, the expected bytes equal the input, so unselecting must leave that sheet byte for
 * byte. The rows cover prefixes, quote styles, blanks, the word true, look-alikes in values,
 * comments, the list tag and the cells, and a megabyte of unfinished tags on either side of a
 * selected view.
 */
#include "results/XlsxSheetSelection.h"

#include <QtTest>

namespace {

// This is 23 bytes long, so kCrowd repeats it 1048576 / 23 = 45590 times, just under a megabyte.
const QByteArray kUnfinished = "<sheetView tabSelected=";
// A megabyte of view tags left unfinished, as a hostile sheet holds them.
const QByteArray kCrowd = kUnfinished.repeated((1024 * 1024) / kUnfinished.size());

} // namespace

// Whether a sheet's tab is selected is read from the views in its head, and
// only that is changed when it is unselected. The head is gone through once,
// whatever it holds.
class tst_xlsxsheetselection : public QObject
{
    Q_OBJECT

private slots:
    void selectedTabIsFoundAndUnselected_data();
    void selectedTabIsFoundAndUnselected();
};

void tst_xlsxsheetselection::selectedTabIsFoundAndUnselected_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QByteArray>("unselected");

    const QByteArray open = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetViews>";
    const QByteArray cells = "</sheetViews><sheetData><row r=\"1\"/></sheetData></worksheet>";
    // The expected flag comes from whether unselecting changes the views, so a row that expects
    // its views back unchanged is one where no tab counts as selected.
    auto row = [&](const char *name, const QByteArray &views, const QByteArray &unselectedViews) {
        QTest::newRow(name) << open + views + cells << (views != unselectedViews) << open + unselectedViews + cells;
    };
    row("selected", "<sheetView tabSelected=\"1\" workbookViewId=\"0\"/>",
        "<sheetView tabSelected=\"0\" workbookViewId=\"0\"/>");
    row("prefixed, in single quotes, said as true",
        "<x:sheetView workbookViewId='0' tabSelected='true'><x:selection/></x:sheetView>",
        "<x:sheetView workbookViewId='0' tabSelected='0'><x:selection/></x:sheetView>");
    row("blanks around the equals sign", "<sheetView\n tabSelected = \"1\">", "<sheetView\n tabSelected = \"0\">");
    row("two views selected", "<sheetView tabSelected=\"1\"/><sheetView tabSelected=\"true\"/>",
        "<sheetView tabSelected=\"0\"/><sheetView tabSelected=\"0\"/>");
    row("not selected", "<sheetView tabSelected=\"0\" workbookViewId=\"0\"/>",
        "<sheetView tabSelected=\"0\" workbookViewId=\"0\"/>");
    // The attribute name inside another attribute's quoted value is not a tabSelected attribute of
    // the view, so the sheet stays unselected.
    row("in another attribute's value", "<sheetView note=\"tabSelected='1'\"/>", "<sheetView note=\"tabSelected='1'\"/>");
    row("in a comment", "<!-- <sheetView tabSelected=\"1\"/> --><sheetView/>",
        "<!-- <sheetView tabSelected=\"1\"/> --><sheetView/>");
    // tabSelected counts only on a sheetView, not on the sheetViews list around it.
    row("on the list of views", "<sheetViews tabSelected=\"1\"><sheetView/></sheetViews>",
        "<sheetViews tabSelected=\"1\"><sheetView/></sheetViews>");
    // A value whose quote never closes is neither read as selected nor rewritten, even though a
    // complete view follows it.
    row("value left open", "<sheetView tabSelected=\"1<sheetView/>", "<sheetView tabSelected=\"1<sheetView/>");
    row("unfinished tags after a selected view", "<sheetView tabSelected=\"1\"/>" + kCrowd,
        "<sheetView tabSelected=\"0\"/>" + kCrowd);
    row("unfinished tags before a selected view", kCrowd + "<sheetView tabSelected=\"1\"/>",
        kCrowd + "<sheetView tabSelected=\"0\"/>");

    // The cells' text never counts.
    const QByteArray inCells = open + "<sheetView/></sheetViews><sheetData><row><c t=\"inlineStr\"><is><t>"
                               "<sheetView tabSelected=\"1\"/></t></is></c></row></sheetData></worksheet>";
    // Expected output equals the input: text inside the cells that looks like a selected view is
    // neither found nor rewritten.
    QTest::newRow("in the cells") << inCells << false << inCells;
    // A head of a sheet cut short has no cells after it.
    const QByteArray head = open + "<sheetView tabSelected=\"1\"/>" + kCrowd;
    // This head has no closing sheetViews and no sheetData, yet the selected view before the crowd
    // is still found and rewritten.
    QTest::newRow("a head without cells") << head << true
                                          << open + "<sheetView tabSelected=\"0\"/>" + kCrowd;
}

void tst_xlsxsheetselection::selectedTabIsFoundAndUnselected()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, selected);
    QFETCH(QByteArray, unselected);

    QCOMPARE(isSheetTabSelected(sheet), selected);
    const QByteArray changed = withSheetTabUnselected(sheet);
    // Only the first 300 bytes are printed on failure, since the crowded rows run to about a
    // megabyte.
    QVERIFY2(changed == unselected, changed.left(300).constData());
}

QTEST_GUILESS_MAIN(tst_xlsxsheetselection)
#include "tst_xlsxsheetselection.moc"
