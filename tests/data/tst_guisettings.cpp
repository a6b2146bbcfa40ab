/*
 * Checks that GuiSettingsFile carries the layout of a list window through an XML settings file and
 * back: column widths, column order and window size. writeFile builds a NewDataSet document from a
 * ListWindow with the three writers. Each test then calls load() and the apply functions on a
 * fresh ListWindow and compares the result with saved or default values. init makes a new
 * temporary directory current before each test and cleanup returns to the old one. initTestCase
 * sets the primary screen size that the size-clamping cases count on.
 */
#include "data/GuiSettingsFile.h"
#include "tests/support/LaptopScreen.h"

#include <QDir>
#include <QHeaderView>
#include <QSaveFile>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {
// Default section widths for the 12 columns. ListWindow sets them, and they are expected back
// whenever no usable settings are applied.
const int defaultWidths[12] = {50, 300, 80, 100, 80, 100, 80, 60, 100, 100, 80, 100};

// A list window as the owning forms build it: a table and the window's own size.
struct ListWindow
{
    QWidget window;
    QTableWidget *table;
    // Starts at 400x300 with default widths and movable sections, so a moved column or a resized
    // window differs from a fresh one.
    ListWindow()
        : table(new QTableWidget(0, 12, &window))
    {
        window.resize(400, 300);
        table->horizontalHeader()->setSectionsMovable(true);
        for (int column = 0; column < 12; ++column)
            table->horizontalHeader()->resizeSection(column, defaultWidths[column]);
    }
    QHeaderView *header() const { return table->horizontalHeader(); }
};

void writeFile(const ListWindow &list)
{
    // QSaveFile replaces the target file only on commit, so load() never sees a half-written
    // document.
    QSaveFile file(GuiSettingsFile::path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("NewDataSet"));
    // The same header is written two ways: with the ordered writer under sublineTableWidget and
    // with the plain one under typeWireForm_TableWidget. fileFormat tells the two apart by the
    // pos_new element.
    GuiSettingsFile::writeOrderedColumns(xml, QStringLiteral("sublineTableWidget"), list.header(), 12);
    GuiSettingsFile::writeColumns(xml, QStringLiteral("typeWireForm_TableWidget"), list.header(), 12);
    GuiSettingsFile::writeWindowSize(xml, QStringLiteral("typeWireForm_Form"), &list.window);
    xml.writeEndElement();
    xml.writeEndDocument();
    QVERIFY(file.commit());
}
}

class TestGuiSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setPrimaryScreenSize(); }
    void init();
    void cleanup();
    void widthsOrderAndSizeComeBack();
    void sizeSavedOnALargerScreenShrinksToThisOne_data();
    void sizeSavedOnALargerScreenShrinksToThisOne();
    void fileFormat();
    void unusableFileKeepsDefaults_data();
    void unusableFileKeepsDefaults();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_oldDir;
};

void TestGuiSettings::init()
{
    m_dir.reset(new QTemporaryDir);
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void TestGuiSettings::cleanup()
{
    QDir::setCurrent(m_oldDir);
}

void TestGuiSettings::widthsOrderAndSizeComeBack()
{
    {
        // The inner block destroys the saved window before a new one is built, so everything
        // checked on after can only come from the file.
        ListWindow before;
        before.header()->resizeSection(2, 200);
        // Moves logical column 3 to the front; the others shift right by one, which gives the
        // order array below.
        before.header()->moveSection(before.header()->visualIndex(3), 0);
        before.window.resize(900, 600);
        writeFile(before);
    }
    ListWindow after;
    const QDomDocument doc = GuiSettingsFile::load();
    QVERIFY(!doc.isNull());
    GuiSettingsFile::applyOrderedColumns(doc, QStringLiteral("sublineTableWidget"), after.header());
    QCOMPARE(after.header()->sectionSize(2), 200);
    // Column 1 was never resized and must keep its default width of 300.
    QCOMPARE(after.header()->sectionSize(1), 300);
    const int order[] = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int visual = 0; visual < 12; ++visual)
        QCOMPARE(after.header()->logicalIndex(visual), order[visual]);
    // A refill applies the same file again and must land on the same order.
    GuiSettingsFile::applyOrderedColumns(doc, QStringLiteral("sublineTableWidget"), after.header());
    for (int visual = 0; visual < 12; ++visual)
        QCOMPARE(after.header()->logicalIndex(visual), order[visual]);

    QVERIFY(GuiSettingsFile::applyWindowSize(doc, QStringLiteral("typeWireForm_Form"), &after.window));
    QCOMPARE(after.window.size(), QSize(900, 600));
    const QRect area = after.window.screen()->availableGeometry();
    // The window is centred in the available area. QRect::right() and bottom() are one less than
    // left+width, so for an area running from x 0 to 1365 the left edge is 682-450=232.
    QCOMPARE(after.window.pos(), QPoint((area.left() + area.right()) / 2 - 450, (area.top() + area.bottom()) / 2 - 300));
}

void TestGuiSettings::sizeSavedOnALargerScreenShrinksToThisOne_data()
{
    QTest::addColumn<QSize>("saved");
    QTest::addColumn<QSize>("restored"); // on the laptop's screen of 1366x768
    // Each dimension is clamped on its own: a window 1600 wide becomes 1366 wide, while its height
    // of 500 fits and stays.
    QTest::newRow("wider") << QSize(1600, 500) << QSize(1366, 500);
    QTest::newRow("taller") << QSize(700, 990) << QSize(700, 768);
    QTest::newRow("both") << QSize(2560, 1440) << QSize(1366, 768);
}

void TestGuiSettings::sizeSavedOnALargerScreenShrinksToThisOne()
{
    QFETCH(QSize, saved);
    QFETCH(QSize, restored);
    {
        ListWindow before;
        before.window.resize(saved);
        writeFile(before);
    }
    ListWindow after;
    QVERIFY(GuiSettingsFile::applyWindowSize(GuiSettingsFile::load(), QStringLiteral("typeWireForm_Form"),
                                             &after.window));
    QCOMPARE(after.window.size(), restored);
    // Besides the size, the whole geometry must lie inside the available area, so the position is
    // adjusted as well.
    QVERIFY(after.window.screen()->availableGeometry().contains(after.window.geometry()));
}

void TestGuiSettings::fileFormat()
{
    ListWindow list;
    list.header()->moveSection(list.header()->visualIndex(3), 0);
    writeFile(list);
    const QDomDocument doc = GuiSettingsFile::load();
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("NewDataSet"));
    const QDomElement first = doc.documentElement().firstChildElement(QStringLiteral("sublineTableWidget"));
    // Each sublineTableWidget element describes one column, with pos and then pos_new as its first
    // two children.
    QCOMPARE(first.firstChildElement().tagName(), QStringLiteral("pos"));
    QCOMPARE(first.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("pos_new"));
    // Moving column 3 to the front pushed column 0 to visual position 1, so its pos_new is 1 and
    // its size is the default 50.
    QCOMPARE(first.firstChildElement(QStringLiteral("pos_new")).text(), QStringLiteral("1"));
    QCOMPARE(first.firstChildElement(QStringLiteral("size")).text(), QStringLiteral("50"));
    const QDomNodeList columns = doc.elementsByTagName(QStringLiteral("sublineTableWidget"));
    QCOMPARE(columns.size(), 12);
    // The fourth element, column 3, has pos_new 0 because it was moved to the front.
    QCOMPARE(columns.at(3).toElement().firstChildElement(QStringLiteral("pos_new")).text(), QStringLiteral("0"));
    // Columns written without order carry no pos_new.
    QVERIFY(doc.elementsByTagName(QStringLiteral("typeWireForm_TableWidget"))
                .at(0)
                .toElement()
                .firstChildElement(QStringLiteral("pos_new"))
                .isNull());
}

void TestGuiSettings::unusableFileKeepsDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // A null QByteArray means no file is written at all, unlike an empty one.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("plain text") << QByteArray("width=900\nheight=600\n");
    QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><NewDataSet><typeWireForm_Form><width>900");
}

void TestGuiSettings::unusableFileKeepsDefaults()
{
    QFETCH(QByteArray, content);
    // isNull, not isEmpty, is what separates the missing case from the others.
    if (!content.isNull()) {
        QFile file(GuiSettingsFile::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ListWindow list;
    const QDomDocument doc = GuiSettingsFile::load();
    // A missing file, plain text and XML cut short all load as a null document.
    QVERIFY(doc.isNull());
    // Applying a null document must leave the widths, the order and the 400x300 size as built, and
    // applyWindowSize reports false.
    GuiSettingsFile::applyOrderedColumns(doc, QStringLiteral("sublineTableWidget"), list.header());
    QVERIFY(!GuiSettingsFile::applyWindowSize(doc, QStringLiteral("typeWireForm_Form"), &list.window));
    QCOMPARE(list.window.size(), QSize(400, 300));
    for (int column = 0; column < 12; ++column) {
        QCOMPARE(list.header()->sectionSize(column), defaultWidths[column]);
        QCOMPARE(list.header()->visualIndex(column), column);
    }
}

QTEST_MAIN(TestGuiSettings)
#include "tst_guisettings.moc"
