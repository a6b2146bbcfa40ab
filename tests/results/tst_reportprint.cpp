#include "input/CCheckAutoSPG.h"
#include "results/CResultForm.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/input/PairWindowDriver.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/Screenshots.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Seeded scheme ids.
constexpr int kThreePhaseShortCircuit = 13; // c3FKz, "Переменный ток"
constexpr int kPhasePhaseOneEnd = 1;        // cF_F10, "Постоянный ток"
constexpr int kWireToEarth = 25;            // cTZW, "Трос"
constexpr int kAutomaticChoice = 38;        // cAuto_DC
constexpr int kCombinedDc = 39;
constexpr int kCombinedAc = 40;

constexpr double kReadablePoints = 7;

// The captions of the four results, in row 3 of a scheme's sheet: blocks of
// five segments start at columns A, M, Y and AK.
const char *const kCaptionCells[] = {"A3", "M3", "Y3", "AK3"};

enum class Run { Ac, Dc, Rectifier, ProtectionWire, Automatic, CombinedAc, CombinedDc };

// "AK" -> 37.
int columnNumber(const QString &letters)
{
    int column = 0;
    for (const QChar c : letters)
        column = column * 26 + (c.unicode() - 'A' + 1);
    return column;
}

} // namespace

Q_DECLARE_METATYPE(Run)

// Every kind of report, written after a real run and printed by LibreOffice:
// text at least 7 points high on every page, every sheet one page wide (or one
// page per column block it sets), and each result of the automatic choice
// whole on a page of its own. Line 4 has five segments here, so that the
// automatic choice's blocks start at columns A, M, Y and AK.
class tst_reportprint : public QObject
{
    Q_OBJECT

private:
    InputPageFixture f;
    std::unique_ptr<ReportOutputFolder> m_output;

    // The line with ice on 5 km of every segment, the voltage at both melting
    // buses behind reactors of 0.5 ohm, and the load of the iced wire asked for.
    void prepare(int lineId, bool rectifier)
    {
        f.reset();
        f.window().config->openXls = false;
        panel::chooseLine(f, lineId);
        for (int row = 0; row < panel::table(f)->rowCount(); ++row)
            panel::edit(f, row, 8, QStringLiteral("5"));
        f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), rectifier);
    }
    void typeSupplyAndLoad(const QString &kV)
    {
        for (const char *name : {"uLin1TextBox", "uLin2TextBox"})
            f.field(QLatin1String(name))->setText(kV);
        for (const char *name : {"xReak1TextBox", "xReak2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("0.5"));
        f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
        f.field(QStringLiteral("L_TextBox"))->setText(QStringLiteral("250"));
        f.field(QStringLiteral("S_TextBox"))->setText(QStringLiteral("5,5"));
    }
    void setUp(Run run)
    {
        switch (run) {
        case Run::Ac:
        case Run::Dc:
        case Run::Rectifier:
        case Run::ProtectionWire:
            prepare(run == Run::ProtectionWire ? 6 : 4, run == Run::Rectifier);
            f.window().schemePage->selectScheme(run == Run::Ac               ? kThreePhaseShortCircuit
                                                : run == Run::ProtectionWire ? kWireToEarth
                                                                             : kPhasePhaseOneEnd);
            break;
        case Run::Automatic:
            prepare(4, true);
            f.window().schemePage->selectScheme(kAutomaticChoice);
            f.window().checkAutoSPG->hide();
            f.window().taskState.tr1 = CalcFixtures::tmn6300();
            f.window().taskState.tr2 = CalcFixtures::tmn6300();
            // One scheme from one end, one over both wires of a phase, one from both ends.
            for (int entry : {2, 3, 4})
                f.window().schemePage->offeredSchemes[entry].autoSelected = 1;
            // The transformers' 6 kV, below the seeded range of the melting voltage.
            f.window().config->checkRanges = false;
            break;
        case Run::CombinedAc:
        case Run::CombinedDc:
            prepare(4, false);
            pairWindow::open(f, run == Run::CombinedAc ? kCombinedAc : kCombinedDc);
            pairWindow::choose(f, run == Run::CombinedAc ? QStringLiteral("c2FKz") : QStringLiteral("cF_F10"),
                               run == Run::CombinedAc ? QStringLiteral("cF_ZY") : QStringLiteral("cF_2F10"));
            // A tower 5, 5 and 10 m between the phases.
            f.window().taskState.tower.ab = 5;
            f.window().taskState.tower.bc = 5;
            f.window().taskState.tower.ca = 10;
            break;
        }
        typeSupplyAndLoad(run == Run::Automatic ? QStringLiteral("6") : QStringLiteral("10.5"));
        f.boxes().clear();
    }
    // The report the result window opens now; "" when none.
    QString openedReport()
    {
        UrlRecorder opened;
        f.window().resultForm->on_button1_clicked();
        return opened.opened.size() == 1 ? opened.opened.first().toLocalFile() : QString();
    }
    static QPair<QString, int> lastText(const QJsonObject &cells, int j);
    static void savePage(const QString &pdf, int page, const QString &fileName);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readableOnPaper_data();
    void readableOnPaper();
};

void tst_reportprint::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    m_output.reset(new ReportOutputFolder);
    QVERIFY(m_output->ok());
    // Line 4 grows from three segments to five.
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES "
                                       "('Западная-Озерная', 4, 12, 1, 1), ('Озерная-Южная', 4, 8, 1, 2)")));
}

void tst_reportprint::cleanupTestCase()
{
    m_output.reset();
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void tst_reportprint::readableOnPaper_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("kind");
    QTest::newRow("AC") << Run::Ac << "AC";
    QTest::newRow("DC") << Run::Dc << "DC";
    QTest::newRow("DC through the rectifier") << Run::Rectifier << "UP";
    QTest::newRow("protection wire") << Run::ProtectionWire << "TR";
    QTest::newRow("automatic choice") << Run::Automatic << "AUTO";
    QTest::newRow("combined AC") << Run::CombinedAc << "COMBO";
    QTest::newRow("combined DC") << Run::CombinedDc << "cCombo_DC";
}

void tst_reportprint::readableOnPaper()
{
    QFETCH(Run, run);
    setUp(run);

    f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click();

    QTEST(f.window().calcKind, "kind");
    const QString workbook = openedReport();
    QVERIFY(QFile::exists(workbook));
    const QJsonObject book = readXlsx(workbook);
    // Every report carries the load sheet.
    QVERIFY(book[QStringLiteral("sheets")].toArray().contains(QStringLiteral("Механические параметры")));

    QTemporaryDir printed;
    QString error;
    const OfficeDocument office = convertWithOffice(workbook, QStringLiteral("pdf"), printed.path(), &error);
    QVERIFY2(office.loaded && QFile::exists(office.output), qPrintable(error + office.failure));
    QCOMPARE(pageWidthMismatch(office), QString());

    const QVector<PrintedWord> words = printedWords(office.output);
    QVERIFY(!words.isEmpty());
    QStringList small;
    for (const PrintedWord &word : words)
        if (word.box.height() < kReadablePoints)
            small << QStringLiteral("page %1: \"%2\" %3 pt").arg(word.page).arg(word.text).arg(word.box.height());
    QVERIFY2(small.isEmpty(), qPrintable(small.mid(0, 10).join(QLatin1Char('\n'))));

    if (run != Run::Automatic)
        return;
    const QJsonArray sheets = book[QStringLiteral("sheets")].toArray();
    QCOMPARE(sheets.size(), 5); // the summary, three schemes, the load sheet
    const QJsonObject data = book[QStringLiteral("data")].toObject();
    QStringList captions;
    for (const char *cell : kCaptionCells)
        captions << data[sheets[1].toString()].toObject()[QStringLiteral("cells")].toObject()[QLatin1String(cell)]
                        .toObject()[QStringLiteral("value")]
                        .toString();
    QVERIFY2(!captions.contains(QString()) && QSet<QString>(captions.begin(), captions.end()).size() == 4,
             qPrintable(captions.join(QLatin1String(" | "))));
    // Every page of a scheme's sheet holds one result under its caption: the
    // blocks of each sheet in turn, each on one page.
    const QStringList pages = printedPages(office.output);
    QVector<int> captioned; // the pages with a caption, in order
    QVector<int> shown;     // and which
    for (int page = 0; page < pages.size(); ++page) {
        for (int j = 0; j < 4; ++j) {
            if (pages[page].contains(captions[j])) {
                captioned << page;
                shown << j;
            }
        }
    }
    QCOMPARE(shown, (QVector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    // The blocks print across the page.
    QMap<int, QSizeF> pageSizes; // by page, from 0
    for (const PrintedWord &word : words)
        pageSizes[word.page - 1] = word.pageSize;
    for (int page : captioned)
        QVERIFY2(pageSizes[page].width() > pageSizes[page].height(), qPrintable(QString::number(page + 1)));
    QStringList split;
    for (int k = 0; k < captioned.size(); ++k) {
        const QString name = sheets[1 + k / 4].toString();
        const QJsonObject cells = data[name].toObject()[QStringLiteral("cells")].toObject();
        QCOMPARE(cells[QLatin1String(kCaptionCells[k % 4])].toObject()[QStringLiteral("value")].toString(),
                 captions[k % 4]);
        const QPair<QString, int> last = lastText(cells, k % 4);
        const int printedThere = pages[captioned[k]].count(last.first);
        if (last.first.isEmpty() || printedThere != last.second)
            split << QStringLiteral("%1, block %2: \"%3\" prints %4 of %5 times on its caption's page")
                         .arg(name)
                         .arg(k % 4)
                         .arg(last.first)
                         .arg(printedThere)
                         .arg(last.second);
    }
    QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
    savePage(office.output, captioned.first(), QStringLiteral("report-print-automatic-choice.png"));
}

// The text of the last row of block j in its first column, and how often that column holds it.
QPair<QString, int> tst_reportprint::lastText(const QJsonObject &cells, int j)
{
    static const QRegularExpression cellName(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const int firstColumn = 1 + 12 * j;
    int lastRow = 0;
    QString last;
    QMap<QString, int> counts;
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        const QRegularExpressionMatch m = cellName.match(cell.key());
        const QString text = cell.value().toObject()[QStringLiteral("value")].toString();
        if (columnNumber(m.captured(1)) != firstColumn || text.isEmpty())
            continue;
        ++counts[text];
        if (m.captured(2).toInt() > lastRow) {
            lastRow = m.captured(2).toInt();
            last = text;
        }
    }
    return qMakePair(last, counts.value(last));
}

// A page of the PDF as a picture, for a person to look at.
void tst_reportprint::savePage(const QString &pdf, int page, const QString &fileName)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                         QString::number(page + 1), QStringLiteral("-r"), QStringLiteral("110"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(p.waitForFinished(120000) && p.exitCode() == 0);
    QFile::remove(screenshotPath(fileName));
    QVERIFY(QFile::copy(prefix + QStringLiteral(".png"), screenshotPath(fileName)));
}

QTEST_MAIN(tst_reportprint)
#include "tst_reportprint.moc"
