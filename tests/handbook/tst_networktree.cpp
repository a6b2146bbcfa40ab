/*
 * Tests the program's network tree window by driving its widgets and reading the database behind
 * it. init opens the database before each slot. Some slots then seed extra rows. Each slot starts
 * the program, opens the tree, clicks, presses keys or searches, and compares what the window
 * shows with what the tables hold. The fixture from the driver header supplies the running program
 * (m_app), the database (m_db) and helpers such as clickPath, treeLines, captions and selection.
 * Message boxes are answered in advance through m_app->boxes and checked afterwards from its list
 * of seen boxes; cleanup closes the program after every slot.
 */
#include "tests/handbook/NetworkTreeDriver.h"

#include "input/CNewTask.h"
#include "tests/support/Screenshots.h"

#include <QAbstractItemView>

using namespace networktree;

namespace {
// The tree as treeLines renders it for the starting data: one network, two substations, their
// lines and the lines' segments, each level indented two more spaces. It is compared whole after a
// show and after a refused delete. searchStepsThroughMatches also trims it into the order an empty
// search must visit. It has 15 entries.
const QStringList kDemonstrationTree = {
    kNetwork,
    "  Восточная",
    "    Восточная-Западная 220 кВ",
    "      Восточная-Завод",
    "      Завод-Песчанка",
    "      Песчанка-Западная",
    "    Восточная-Северная 110 кВ",
    "      Восточная-Лесхоз",
    "      Лесхоз-Северная",
    "    Восточная-Северная Трос",
    "      Восточная-Лесхоз Трос",
    "      Лесхоз-Северная Трос",
    "  Западная",
    "    Западная-Южная 330 кВ",
    "      ПС Западная - ПС Южная",
};

// The Add, Edit, Delete and Add-below captions while a network is described, joined with '|' as
// captions() is compared. The fourth caption names the level below a network.
const QString kNetworkCaptions =
    QStringLiteral("Добавить\n эл.сеть|Изменить\n эл.сеть|Удалить\n эл.сеть|Добавить\n подстанцию");

// Builds a full path from the network down by splitting on '/', so "Восточная/Линия 1" gives
// {kNetwork, "Восточная", "Линия 1"}. A name that itself contains '/' cannot be reached this way.
QStringList pathTo(const QString &lastNames)
{
    return QStringList{kNetwork} + lastNames.split(QLatin1Char('/'));
}

// Renders the icon at the tree's icon size and converts it to one pixel format, so two QImage
// values compare equal only when their pixels match, whatever format the resource was loaded in.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 27)).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Qt Test runs the private slots in declaration order, with init before and cleanup after each. A
// slot ending in _data supplies the rows its namesake reads with QFETCH.
class TestNetworkTree : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // The count comes back as text from m_db->scalar, so callers compare against strings such as
    // "0". The condition is pasted into the SQL as written, so quoted values must carry their own
    // quotes.
    QString count(const QString &table, const QString &where) const
    {
        return m_db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where));
    }
    // The described network after a show or a delete: its captions, title and line.
    void expectFirstNetworkDescribed(CsubstationLineForm *tree, const QString &name)
    {
        QCOMPARE(captions(tree), kNetworkCaptions);
        QCOMPARE(child<QGroupBox>(tree, "infoLineGroupBox")->title(), QStringLiteral("Информация о электрической сети:"));
        QCOMPARE(labelText(tree, "label1"), QStringLiteral("Наименование электрической сети: ") + name);
        // A described network shows no table, though the table keeps its header.
        QVERIFY(!tableOf(tree)->isVisible());
        // Every branch is collapsed, as the tree is after being rebuilt.
        QVERIFY(!anyExpanded(treeOf(tree)));
    }
    // Deletes the entry at path, answering the question as given.
    void deleteEntry(const QStringList &path, QMessageBox::StandardButton answer)
    {
        CsubstationLineForm *tree = m_app->window.substationLineForm;
        clickPath(tree, path);
        // Clearing first makes seen().first() the question asked by this delete and not an older
        // box.
        m_app->boxes.clear();
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        m_app->boxes.answer(answer);
        button(tree, "deleteButton")->click();
        // Checking that some box appeared guards the reads of first() below.
        QVERIFY(!m_app->boxes.seen().isEmpty());
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Вопрос"));
        QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Вы действительно хотите удалить запись?"));
    }

private slots:
    void init();
    void cleanup();
    void demonstrationNetworkFromTheToolButton();
    void boundUserSeesOnlyTheirNetwork();
    void lineIconsFollowTheVoltageClass();
    void clickDescribesEachLevel();
    void arrowKeysActAsClicks();
    void lineChoiceHandsTheLineOver();
    void searchStepsThroughMatches();
    void emptiedSegmentTableKeepsItsCaptions_data();
    void emptiedSegmentTableKeepsItsCaptions();
    void deleteRemovesTheBranch();
    void refusedDeleteKeepsTheBranch();
    void commandsFollowTheSelection_data();
    void commandsFollowTheSelection();
    void commandsActOnTheEntrySelectedNow();
    void changingButtonsFollowTheRights_data();
    void changingButtonsFollowTheRights();
};

// Runs before every slot, so a slot can change the data before calling start().
void TestNetworkTree::init()
{
    openDatabase();
}

// Closes the program after every slot, so the next slot starts a fresh one on freshly opened data.
void TestNetworkTree::cleanup()
{
    closeProgram();
}

void TestNetworkTree::demonstrationNetworkFromTheToolButton()
{
    start();
    // Two rounds: the same show with the journal on and then off. bool promotes to int in arg, so
    // the labels read "journal 1" and "journal 0".
    for (bool journalOn : {true, false}) {
        const CaseLabel label(QStringLiteral("journal %1").arg(journalOn));
        setJournal(journalOn);
        // The mark is taken before the open, so journalSince returns only the entries written by
        // this open.
        const QString mark = journalMark(*m_db);
        CsubstationLineForm *tree = openTree(m_app->window);
        QVERIFY(tree->isVisible());
        QVERIFY(tree->isWindow());
        QCOMPARE(tree->windowModality(), Qt::ApplicationModal);
        QCOMPARE(tree->windowTitle(), QStringLiteral("Подстанции и линии электропередачи"));
        const QStringList shownLines = {
            QStringLiteral("INFO|Vintaro.MainWindow|Открытие формы: Подстанции и линии"),
            line("DEBUG", "substationLineForm", QStringLiteral("Инициализация компонентов")),
            line("INFO", "substationLineForm", QStringLiteral("Обновление TreeView"))};
        // With the journal on, the open writes exactly these three entries. With it off, it writes
        // none.
        QCOMPARE(journalSince(*m_db, mark), journalOn ? shownLines : QStringList());

        QTreeWidget *view = treeOf(tree);
        QCOMPARE(treeLines(view), kDemonstrationTree);
        // The hidden column 1 holds each entry's key. Here the Трос line is 6, the 330 kV segment
        // is 32 and the network is 1, and later slots rely on these keys.
        QVERIFY(view->isColumnHidden(1));
        QCOMPARE(view->iconSize(), QSize(24, 27));
        QCOMPARE(entry(view, pathTo("Восточная/Восточная-Северная Трос"))->text(1), QStringLiteral("6"));
        QCOMPARE(entry(view, pathTo("Западная/Западная-Южная 330 кВ/ПС Западная - ПС Южная"))->text(1),
                 QStringLiteral("32"));
        QCOMPARE(view->topLevelItem(0)->text(1), QStringLiteral("1"));
        // Only the network entry has a tooltip, its own name; the substation's tooltip is empty.
        QCOMPARE(view->topLevelItem(0)->toolTip(0), kNetwork);
        QVERIFY(entry(view, pathTo("Восточная"))->toolTip(0).isEmpty());
        // Substations show the powersubstation picture and this segment shows linedown. Both are
        // compared pixel by pixel through imageOf.
        QCOMPARE(imageOf(entry(view, pathTo("Восточная"))->icon(0)), QImage(":/powersubstation.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(imageOf(entry(view, pathTo("Восточная/Восточная-Северная 110 кВ/Лесхоз-Северная"))->icon(0)),
                 QImage(":/linedown.png").convertToFormat(QImage::Format_ARGB32));

        // Shown, the window describes the first network, nothing selected.
        expectFirstNetworkDescribed(tree, kNetwork);
        QVERIFY(view->selectedItems().isEmpty());
        // selection() gives the form's station, substation, line and segment keys in that order.
        // With nothing clicked, only the first network's key 1 is set.
        QCOMPARE(selection(tree), QStringLiteral("1 0 0 0"));
        QVERIFY(button(tree, "addSubButton")->isVisible());
        // button1, the line-choice button, stays hidden when the tree is opened from the menu.
        QVERIFY(!button(tree, "button1")->isVisible());
        QVERIFY(!tableOf(tree)->horizontalHeader()->isHidden());

        // A new mark, so only entries written by the close are checked, and there must be none.
        const QString closeMark = journalMark(*m_db);
        button(tree, "closeButton")->click();
        QVERIFY(!tree->isVisible());
        QVERIFY(journalSince(*m_db, closeMark).isEmpty());
    }
    // Neither round may show a message box.
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::boundUserSeesOnlyTheirNetwork()
{
    // A second network, 'Южная сеть', with one substation and one line, so there is another
    // network to hide from the bound user.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (name) VALUES ('Южная сеть');"
                                      "INSERT INTO SUBSTATION (name, bs_id) SELECT 'Морская', id FROM STATION "
                                      "WHERE name = 'Южная сеть';"
                                      "INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) SELECT 'Морская-Порт', sbs_id, "
                                      "0, 3 FROM SUBSTATION WHERE name = 'Морская'")));
    const int south = m_db->scalar(QStringLiteral("SELECT id FROM STATION WHERE name = 'Южная сеть'")).toInt();
    // The user gets all three rights and is tied to the new network by its key, which is read back
    // because it is generated.
    QVERIFY(addUser(*m_db, QStringLiteral("south"), true, true, true, south));
    start(QStringLiteral("south"), QStringLiteral("p"));
    CsubstationLineForm *tree = openTree(m_app->window);
    // Only the bound network is listed; the demonstration network is absent.
    QCOMPARE(treeLines(treeOf(tree)), (QStringList{"Южная сеть", "  Морская", "    Морская-Порт"}));
    expectFirstNetworkDescribed(tree, QStringLiteral("Южная сеть"));
    // The form's selected station is the bound network, not key 1.
    QCOMPARE(tree->selectedStationId, south);
}

// Each voltage row maps to the picture its line must show. The whole part of the kilovolts
// decides: "1.99" gives powerlinepole1, "20" gives powerlinepole35, "700" gives powerlinepole800,
// and "750" and "1151" fall back to the plain powerlinepole. "1150.9" still counts as 1150.
void TestNetworkTree::lineIconsFollowTheVoltageClass()
{
    // Each class gets a line of its own under Западная; the kilovolts' whole part chooses the picture.
    const struct
    {
        const char *voltage;
        const char *icon;
    } cases[] = {
        {"0.4", "powerlinepole1"},   {"1.99", "powerlinepole1"}, {"2", "powerlinepole"},
        {"6", "powerlinepole6"},     {"10", "powerlinepole10"},  {"20", "powerlinepole35"},
        {"35", "powerlinepole35"},   {"110", "powerlinepole110"}, {"150", "powerlinepole150"},
        {"220", "powerlinepole220"}, {"330", "powerlinepole330"}, {"400", "powerlinepole400"},
        {"500", "powerlinepole500"}, {"700", "powerlinepole800"}, {"750", "powerlinepole"},
        {"800", "powerlinepole800"}, {"1150", "powerlinepole1150"}, {"1150.9", "powerlinepole1150"},
        {"1151", "powerlinepole"},
    };
    for (const auto &each : cases) {
        // One voltage per case, then a line under substation 2 (Западная) named after the voltage.
        // currval reads the key of the voltage just inserted, so each line gets its own class.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO VOLTAGE (name, description) VALUES ('%1', 'проба');"
                                          "INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('Линия %1', 2, 0, "
                                          "currval(pg_get_serial_sequence('voltage', 'vlt_id')))")
                               .arg(QLatin1String(each.voltage))));
    }
    // The program starts after the inserts, so the tree is built with the new lines.
    start();
    QTreeWidget *view = treeOf(openTree(m_app->window));
    QSet<QByteArray> distinct;
    for (const auto &each : cases) {
        const CaseLabel label(QLatin1String(each.voltage));
        const QTreeWidgetItem *item = entry(view, pathTo(QStringLiteral("Западная/Линия %1").arg(QLatin1String(each.voltage))));
        QVERIFY(item);
        const QImage expected = QImage(QStringLiteral(":/%1.png").arg(QLatin1String(each.icon)));
        QVERIFY(!expected.isNull());
        // The pictures are already 24×27, so imageOf's pixmap at that size leaves them unscaled.
        QCOMPARE(expected.size(), QSize(24, 27));
        QCOMPARE(imageOf(item->icon(0)), expected.convertToFormat(QImage::Format_ARGB32));
        distinct.insert(QByteArray(each.icon));
    }
    // The pictures differ, so a wrong choice cannot pass for the right one.
    QSet<QByteArray> pictures;
    for (const QByteArray &icon : qAsConst(distinct)) {
        const QImage image = QImage(QStringLiteral(":/%1.png").arg(QString::fromLatin1(icon)));
        // The raw pixel bytes are the set key: two files with identical pixels collapse into one
        // entry.
        pictures.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
    }
    // Equal counts mean every distinct picture name has distinct pixels, so the per-case checks
    // above could not pass with a wrong picture.
    QCOMPARE(pictures.size(), distinct.size());
    // The demonstration's 220 kV line follows the same mapping.
    QCOMPARE(imageOf(entry(view, pathTo("Восточная/Восточная-Западная 220 кВ"))->icon(0)),
             QImage(":/powerlinepole220.png").convertToFormat(QImage::Format_ARGB32));
}

void TestNetworkTree::clickDescribesEachLevel()
{
    // A line without segments, and a segment of a user wire type whose key (1)
    // is also that of a catalogue type (АС-300/48).
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('Западная-Пустырь', 2, 0, 9);"
        "INSERT INTO TYPEWIRES_USER (t_w_id, name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) OVERRIDING SYSTEM VALUE "
        "VALUES (1, 'АС-70/11 особый', 5, 70, 11, 190, 86, 1.14, 0.4218, 4);"
        "INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES ('Лесхоз-Озеро', 5, 5, 3, 1001)")));
    // Both keys are generated, so they are read back and spliced into the expected selection
    // strings below.
    const QString emptyLine = m_db->scalar(QStringLiteral("SELECT l_id FROM LINE WHERE name = 'Западная-Пустырь'"));
    const QString lakeSegment = m_db->scalar(QStringLiteral("SELECT l_s_id FROM LINESEGMENT WHERE name = 'Лесхоз-Озеро'"));
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    const QStringList segmentHeaders = {"Наименование участка", "Длина", "Тип провода", "Количество проводов в фазе"};
    const QStringList wireHeaders = {"Тип\nпровода",
                                     "Марка\nпровода",
                                     "Сечение\nалюминия\n(меди), мм2",
                                     "Сечение\nстали,\nмм2",
                                     "Диаметр\nпровода,\nсм",
                                     "Масса\nалюминия,\nкг/км",
                                     "Масса\nстали,\nкг/км",
                                     "Активное\nсопротивление\nпровода при\n20°С,Ом/км",
                                     "Температурный\nкоэффициент,\n1/°С"};
    const QString lineCaptions = QStringLiteral("Добавить\n линию|Изменить\n линию|Удалить\n линию|Добавить\n участок");
    const QString segmentCaptions =
        QStringLiteral("Добавить\n участок|Изменить\n участок|Удалить\n участок|Добавить\n участок");
    // One row per clicked level. The path is clicked and then the selection, group title, four
    // labels, captions, add-below button and table are compared.
    const struct
    {
        const char *name;
        QStringList path;
        // Because all four are reset to -7, a member left at -7 shows which keys the click did not
        // set. A line sets only substation and line, and a segment sets only line and segment.
        QString selection; // the members start at -7 before each click
        QString title;
        QStringList labels;
        QString captions;
        bool addSub;
        // When there are no headers, rows is empty too.
        QStringList headers; // empty: the table is hidden
        QStringList rows;
    } cases[] = {
        {"network", {kNetwork}, "1 -7 -7 -7", "Информация о электрической сети:",
         {"Наименование электрической сети: " + kNetwork, "", "", ""}, kNetworkCaptions, true, {}, {}},
        {"substation", pathTo("Восточная"), "1 3 -7 -7", "Информация о подстанции",
         {"Наименование подстанции: Восточная", "", "", ""},
         "Добавить\n подстанцию|Изменить\n подстанцию|Удалить\n подстанцию|Добавить\n линию", true, {}, {}},
        // 11.67 + 20 + 10 km; segments in the order they were entered.
        {"line", pathTo("Восточная/Восточная-Западная 220 кВ"), "-7 3 4 -7", "Информация о линии",
         {"Линия: Восточная-Западная 220 кВ", "Подстанция: Восточная", "Протяжённость, км:  41.67",
          "Класс напряжения: 220"},
         lineCaptions, true, segmentHeaders,
         {"Восточная-Завод|11.67|АС-300/48|1", "Завод-Песчанка|20|АС-300/66|1", "Песчанка-Западная|10|АС-300/39|1"}},
        // 15.7 + 22.4 + 5 km; the user type 1001 is named from the user table.
        {"line with a user wire type", pathTo("Восточная/Восточная-Северная 110 кВ"), "-7 3 5 -7",
         "Информация о линии",
         {"Линия: Восточная-Северная 110 кВ", "Подстанция: Восточная", "Протяжённость, км:  43.1",
          "Класс напряжения: 110"},
         lineCaptions, true, segmentHeaders,
         {"Восточная-Лесхоз|15.7|АС-120/27|1", "Лесхоз-Северная|22.4|АС-120/19|1", "Лесхоз-Озеро|5|АС-70/11 особый|3"}},
        {"line without segments", pathTo("Западная/Западная-Пустырь"), "-7 2 " + emptyLine + " -7", "Информация о линии",
         {"Линия: Западная-Пустырь", "Подстанция: Западная", "Протяжённость, км:  0", "Класс напряжения: 0.4"},
         lineCaptions, true, segmentHeaders, {}},
        // АС-240/39: brand АС, coefficient of beta row 2.
        {"segment", pathTo("Западная/Западная-Южная 330 кВ/ПС Западная - ПС Южная"), "-7 -7 12 32",
         "Информация об участке",
         {"Участок: ПС Западная - ПС Южная", "Протяжённость: 22.7", "Кол-во проводов в фазе: 2", ""},
         segmentCaptions, false, wireHeaders, {"АС-240/39|АС|240|39|2.16|651|302|0.125|0,00403"}},
        {"segment of catalogue type 1", pathTo("Восточная/Восточная-Западная 220 кВ/Восточная-Завод"), "-7 -7 4 7",
         "Информация об участке", {"Участок: Восточная-Завод", "Протяжённость: 11.67", "Кол-во проводов в фазе: 1", ""},
         segmentCaptions, false, wireHeaders, {"АС-300/48|АС|300|48|2.41|814|374|0.1|0,00403"}},
        // User type 1 with the coefficient of beta row 4.
        {"segment of user type 1", pathTo("Восточная/Восточная-Северная 110 кВ/Лесхоз-Озеро"), "-7 -7 5 " + lakeSegment,
         "Информация об участке", {"Участок: Лесхоз-Озеро", "Протяжённость: 5", "Кол-во проводов в фазе: 3", ""},
         segmentCaptions, false, wireHeaders, {"АС-70/11 особый|АС|70|11|1.14|190|86|0.4218|0,0036"}},
    };
    // A segment's click leaves the add-below caption of the click before it.
    clickPath(tree, pathTo("Восточная/Восточная-Западная 220 кВ"));
    // The cases run in order, and each click follows the one before. This is why a segment's
    // fourth caption reads "участок": the line was clicked before it.
    for (const auto &each : cases) {
        const CaseLabel label(QLatin1String(each.name));
        // All four members are reset to -7 before each click, so the selection string shows which
        // ones that click wrote.
        tree->selectedStationId = tree->selectedSubstationId = tree->selectedLineId = tree->selectedSegmentId = -7;
        clickPath(tree, each.path);
        QCOMPARE(selection(tree), each.selection);
        QCOMPARE(child<QGroupBox>(tree, "infoLineGroupBox")->title(), each.title);
        QCOMPARE((QStringList{labelText(tree, "label1"), labelText(tree, "label2"), labelText(tree, "label3"),
                              labelText(tree, "label4")}),
                 each.labels);
        QCOMPARE(captions(tree), each.captions);
        QCOMPARE(button(tree, "addSubButton")->isVisible(), each.addSub);
        // For a segment, add-below is both hidden and disabled. For other levels it is visible and
        // enabled.
        QCOMPARE(button(tree, "addSubButton")->isEnabled(), each.addSub);
        QVERIFY(button(tree, "editButton")->isEnabled());
        QVERIFY(button(tree, "deleteButton")->isEnabled());
        QVERIFY(!button(tree, "button1")->isVisible());
        QTableWidget *table = tableOf(tree);
        // The table is shown exactly when the case expects headers.
        QCOMPARE(table->isVisible(), !each.headers.isEmpty());
        // A hidden table must also be empty; its headers are not checked.
        if (each.headers.isEmpty()) {
            QCOMPARE(table->rowCount(), 0);
            continue;
        }
        QCOMPARE(headerTexts(table), each.headers);
        QCOMPARE(tableRows(table), each.rows);
    }
    // The wire-type table's column widths.
    QHeaderView *header = tableOf(tree)->horizontalHeader();
    // The last case leaves the wire-type table shown. Columns 1 to 6 must be 90 wide and 7 and 8
    // must be 120 wide; column 0 is not checked.
    for (int column = 1; column < 9; ++column)
        QCOMPARE(header->sectionSize(column), column <= 6 ? 90 : 120);
    // The screenshot shows the last case, a segment of user type 1.
    tree->grab().save(screenshotPath(QStringLiteral("network-tree-segment.png")));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::arrowKeysActAsClicks()
{
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    QTreeWidget *widget = treeOf(tree);
    clickPath(tree, pathTo("Восточная"));
    // Восточная's key is 3.
    QCOMPARE(tree->selectedSubstationId, 3);

    // Down passes the collapsed substation to the next one.
    QTest::keyClick(widget, Qt::Key_Down);
    // Exactly one entry is selected after the key press, the next substation Западная, and it is
    // described as a click would describe it.
    QCOMPARE(widget->selectedItems(), QList<QTreeWidgetItem *>{entry(widget, pathTo("Западная"))});
    QCOMPARE(labelText(tree, "label1"), QStringLiteral("Наименование подстанции: Западная"));
    QCOMPARE(child<QGroupBox>(tree, "infoLineGroupBox")->title(), QStringLiteral("Информация о подстанции"));
    QCOMPARE(tree->selectedSubstationId, 2);
    // Right opens it, Down reaches its line: the line is described, with its segments.
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Down);
    QCOMPARE(labelText(tree, "label1"), QStringLiteral("Линия: Западная-Южная 330 кВ"));
    // The line is described with its one segment and line captions, so the key acted like a click
    // on the line.
    QCOMPARE(tree->selectedLineId, 12);
    QCOMPARE(tableRows(tableOf(tree)).size(), 1);
    QCOMPARE(captions(tree),
             QStringLiteral("Добавить\n линию|Изменить\n линию|Удалить\n линию|Добавить\n участок"));

    // Delete acts on the line the keys selected, not on the substation clicked.
    m_app->boxes.clear();
    m_app->boxes.answer(QMessageBox::Yes);
    button(tree, "deleteButton")->click();
    QCOMPARE(count(QStringLiteral("LINE"), QStringLiteral("l_id = 12")), QStringLiteral("0"));
    QCOMPARE(count(QStringLiteral("SUBSTATION"), QStringLiteral("sbs_id IN (2, 3)")), QStringLiteral("2"));
    QCOMPARE(count(QStringLiteral("LINE"), QStringLiteral("sbs_id = 3")), QStringLiteral("3"));
}

void TestNetworkTree::lineChoiceHandsTheLineOver()
{
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    QPushButton *choose = button(tree, "button1");
    QCOMPARE(choose->text(), QStringLiteral("Выбрать\nлинию"));
    // Opened from the menu, a line offers no choice, and browsing leaves the task's line alone.
    clickPath(tree, pathTo("Западная/Западная-Южная 330 кВ"));
    QVERIFY(!choose->isVisible());
    button(tree, "closeButton")->click();
    // Browsing from the menu and closing leaves the task with no line, key 0.
    QCOMPARE(m_app->window.chosenLineId(), 0);

    // A left press on either list of the task panel opens the tree to choose a line.
    CNewTask *panel = m_app->window.taskPanel;
    auto *lines = child<QComboBox>(panel, "lineComboBox");
    auto *substations = child<QComboBox>(panel, "oneSubstationComboBox");
    // A right press does not open the tree.
    QTest::mouseClick(lines, Qt::RightButton);
    QVERIFY(!tree->isVisible());
    QTest::mouseClick(lines, Qt::LeftButton);
    QVERIFY(tree->isVisible());
    // The left press switches the form into line-choice mode.
    QCOMPARE(tree->lineChoiceMode, 1);
    // The combo box's own popup stays closed; the tree replaces it.
    QVERIFY(!lines->view()->isVisible());
    QVERIFY(!choose->isVisible()); // the first network is described
    clickPath(tree, pathTo("Восточная/Восточная-Северная 110 кВ"));
    QVERIFY(choose->isVisible());
    QVERIFY(choose->isEnabled());
    // A substation and a segment both hide and disable the choice button; only a line offers it.
    for (const char *other : {"Восточная", "Восточная/Восточная-Северная 110 кВ/Лесхоз-Северная"}) {
        clickPath(tree, pathTo(QString::fromUtf8(other)));
        QVERIFY2(!choose->isVisible(), other);
        QVERIFY2(!choose->isEnabled(), other);
    }
    clickPath(tree, pathTo("Западная/Западная-Южная 330 кВ"));
    choose->click();
    QVERIFY(!tree->isVisible());
    QCOMPARE(m_app->window.chosenLineId(), 12);
    QCOMPARE(m_app->window.chosenSubstationId(), 2);
    QCOMPARE(lines->currentText(), QStringLiteral("Западная-Южная 330 кВ"));
    QCOMPARE(substations->currentText(), QStringLiteral("Западная"));
    QCOMPARE(panel->segments.size(), 1);
    QCOMPARE(panel->segments.first().name, QStringLiteral("ПС Западная - ПС Южная"));

    // The mode stays: opened from the menu again, a line offers the choice,
    // and the substation list opens the tree as well.
    tree = openTree(m_app->window);
    clickPath(tree, pathTo("Восточная/Восточная-Северная Трос"));
    QVERIFY(choose->isVisible());
    button(tree, "closeButton")->click();
    QCOMPARE(m_app->window.chosenLineId(), 12);
    QTest::mouseClick(substations, Qt::LeftButton);
    QVERIFY(tree->isVisible());
    clickPath(tree, pathTo("Восточная/Восточная-Северная Трос"));
    choose->click();
    QCOMPARE(m_app->window.chosenLineId(), 6);
    QCOMPARE(lines->currentText(), QStringLiteral("Восточная-Северная Трос"));
    QCOMPARE(substations->currentText(), QStringLiteral("Восточная"));
    QCOMPARE(panel->segments.size(), 2);
}

void TestNetworkTree::searchStepsThroughMatches()
{
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    QTreeWidget *view = treeOf(tree);
    QLineEdit *text = child<QLineEdit>(tree, "textBox1");
    QPushButton *find = button(tree, "pushButton");
    // Gives the name of the single selected entry, or "<n selected>" when zero or several are
    // selected, so a wrong count shows in the failure message.
    const auto found = [view]() -> QString {
        const QList<QTreeWidgetItem *> selected = view->selectedItems();
        return selected.size() == 1 ? selected.first()->text(0) : QStringLiteral("<%1 selected>").arg(selected.size());
    };
    // True only when every ancestor of the item is expanded, that is, when the search opened the
    // branches down to it.
    const auto expandedAbove = [](const QTreeWidgetItem *item) {
        for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            if (!up->isExpanded())
                return false;
        return true;
    };

    // Any mix of cases, into collapsed branches, in tree order, then round again.
    enter(tree, QStringLiteral("textBox1"), QStringLiteral("ЗАПАДная"));
    // Five entries contain "западная" in some case. The list follows tree order, and the sixth and
    // seventh clicks wrap back to the first two matches.
    const QStringList matches = {"Восточная-Западная 220 кВ", "Песчанка-Западная", "Западная", "Западная-Южная 330 кВ",
                                 "ПС Западная - ПС Южная", "Восточная-Западная 220 кВ", "Песчанка-Западная"};
    for (const QString &match : matches) {
        find->click();
        QCOMPARE(found(), match);
        QVERIFY(expandedAbove(view->selectedItems().first()));
    }
    // A found entry is described as if clicked.
    QCOMPARE(tree->selectedSegmentId, 25);
    QCOMPARE(labelText(tree, "label1"), QStringLiteral("Участок: Песчанка-Западная"));

    // A changed text starts at the first match again.
    enter(tree, QStringLiteral("textBox1"), QStringLiteral("западная-"));
    // Only Западная-Южная 330 кВ contains "западная-", so the first click finds it and the second
    // click finds it again.
    find->click();
    QCOMPARE(found(), QStringLiteral("Западная-Южная 330 кВ"));
    QCOMPARE(tree->selectedLineId, 12);
    QCOMPARE(labelText(tree, "label1"), QStringLiteral("Линия: Западная-Южная 330 кВ"));
    find->click();
    QCOMPARE(found(), QStringLiteral("Западная-Южная 330 кВ"));

    // An empty text steps through every entry.
    text->clear();
    QStringList visited;
    // One more press than there are entries, 16 in all. The last press wraps back to the network,
    // which is appended to the expected list below.
    for (int press = 0; press < kDemonstrationTree.size() + 1; ++press) {
        find->click();
        visited << found();
    }
    QStringList expected;
    for (const QString &entryLine : kDemonstrationTree)
        expected << entryLine.trimmed();
    expected << kNetwork;
    QCOMPARE(visited, expected);

    // A show starts again at the first match too.
    enter(tree, QStringLiteral("textBox1"), QStringLiteral("лесхоз"));
    // "лесхоз" first matches Восточная-Лесхоз, so the second click reaches Лесхоз-Северная.
    find->click();
    find->click();
    QCOMPARE(found(), QStringLiteral("Лесхоз-Северная"));
    button(tree, "closeButton")->click();
    tree = openTree(m_app->window);
    // The search text survives closing and reopening, but the next click starts from the first
    // match again.
    QCOMPARE(text->text(), QStringLiteral("лесхоз"));
    find->click();
    QCOMPARE(found(), QStringLiteral("Восточная-Лесхоз"));

    // Nothing matching: nothing selected, the description stays.
    enter(tree, QStringLiteral("textBox1"), QStringLiteral("Нет такой"));
    find->click();
    // An empty selection with the previous description left in place, and no box shown.
    QCOMPARE(found(), QStringLiteral("<0 selected>"));
    QCOMPARE(labelText(tree, "label1"), QStringLiteral("Участок: Восточная-Лесхоз"));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::emptiedSegmentTableKeepsItsCaptions_data()
{
    QTest::addColumn<QString>("route");
    // The number of rows the segment table must hold once the route has run.
    QTest::addColumn<int>("rows"); // left in the table
    // The rebuild after a save or a declined delete empties the table it leaves shown.
    QTest::newRow("a save rebuilds the tree") << QStringLiteral("save") << 0;
    QTest::newRow("a declined delete rebuilds the tree") << QStringLiteral("delete") << 0;
    // Nothing found: the line stays described, with its segments.
    QTest::newRow("a search finds nothing") << QStringLiteral("search") << 3;
}

// The segment table, shown for a line, keeps its captions whatever empties it.
void TestNetworkTree::emptiedSegmentTableKeepsItsCaptions()
{
    QFETCH(QString, route);
    QFETCH(int, rows);
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    clickPath(tree, pathTo("Восточная/Восточная-Западная 220 кВ"));
    QTableWidget *table = tableOf(tree);
    // Восточная-Западная 220 кВ has three segments, so the table starts with three rows.
    QCOMPARE(table->rowCount(), 3);

    if (route == QLatin1String("save")) {
        // The line dialog is saved unchanged, which rebuilds the tree.
        button(tree, "editButton")->click();
        button(m_app->window.addLineForm, "pushButton")->click();
        QVERIFY(!m_app->window.addLineForm->isVisible());
    } else if (route == QLatin1String("delete")) {
        // No is queued before the click; the single question box is then cleared so the final
        // check for boxes holds.
        m_app->boxes.answer(QMessageBox::No);
        button(tree, "deleteButton")->click();
        QCOMPARE(m_app->boxes.seen().size(), 1);
        m_app->boxes.clear();
    } else {
        // A search with no match leaves nothing selected but keeps the line's description.
        enter(tree, QStringLiteral("textBox1"), QStringLiteral("Нет такой"));
        button(tree, "pushButton")->click();
        QVERIFY(treeOf(tree)->selectedItems().isEmpty());
    }
    // On every route the table stays shown, and its four segment headers must still be in place.
    QVERIFY(table->isVisible());
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(headerTexts(table), (QStringList{"Наименование участка", "Длина", "Тип провода",
                                              "Количество проводов в фазе"}));
    tree->grab().save(screenshotPath(QStringLiteral("network-tree-emptied-by-%1.png").arg(route)));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::deleteRemovesTheBranch()
{
    // Archived tasks of the lines 4 and 6; a second network to be left first.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, user_who_calc) "
        "SELECT l, '', (SELECT min(scheme_id) FROM SCHEME), 4, '', now(), 'tester' FROM unnest(ARRAY[4, 4, 6]) l;"
        "INSERT INTO STATION (name) VALUES ('Южная сеть');"
        "INSERT INTO SUBSTATION (name, bs_id) SELECT 'Морская', id FROM STATION WHERE name = 'Южная сеть'")));
    // The second network's key is generated, so it is read back for the selection check after the
    // network delete.
    const int south = m_db->scalar(QStringLiteral("SELECT id FROM STATION WHERE name = 'Южная сеть'")).toInt();
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    const QString segments = QStringLiteral("SELECT count(*) FROM LINESEGMENT");

    // No deletes nothing; the tree is rebuilt collapsed.
    deleteEntry(pathTo("Восточная/Восточная-Западная 220 кВ/Песчанка-Западная"), QMessageBox::No);
    // All eight segments remain after No.
    QCOMPARE(m_db->scalar(segments), QStringLiteral("8"));
    QVERIFY(!anyExpanded(treeOf(tree)));
    // The rebuilt tree has two more entries than the demonstration: the second network and its
    // substation.
    QCOMPARE(treeLines(treeOf(tree)).size(), kDemonstrationTree.size() + 2);

    struct Step
    {
        const char *name;
        QStringList path;
        // Each entry is table|condition, split on the first '|'. For example "TASK|l_id = 6"
        // counts TASK rows where l_id = 6.
        QStringList gone; // table|condition, each counting 0 afterwards
        QStringList kept;
    };
    const Step steps[] = {
        {"segment", pathTo("Восточная/Восточная-Западная 220 кВ/Песчанка-Западная"),
         {"LINESEGMENT|l_s_id = 25"}, {"LINESEGMENT|l_id = 4", "TASK|l_id = 4"}},
        {"line with segments and a task", pathTo("Восточная/Восточная-Северная Трос"),
         {"LINE|l_id = 6", "LINESEGMENT|l_id = 6", "TASK|l_id = 6"}, {"LINE|sbs_id = 3", "TASK|l_id = 4"}},
        {"substation with lines, segments and tasks", pathTo("Восточная"),
         {"SUBSTATION|sbs_id = 3", "LINE|sbs_id = 3", "LINESEGMENT|l_id IN (4, 5)", "TASK|true"},
         {"SUBSTATION|sbs_id = 2", "LINESEGMENT|l_id = 12"}},
        {"network", {kNetwork},
         {"STATION|id = 1", "SUBSTATION|bs_id = 1", "LINE|true", "LINESEGMENT|true"}, {"SUBSTATION|name = 'Морская'"}},
    };
    for (const Step &step : steps) {
        const CaseLabel label(QLatin1String(step.name));
        // Each step answers Yes and then checks that dependent rows are gone, that the rows
        // outside the branch remain, and that the entry has left the tree.
        deleteEntry(step.path, QMessageBox::Yes);
        for (const QString &gone : step.gone)
            QCOMPARE(count(gone.section('|', 0, 0), gone.section('|', 1)), QStringLiteral("0"));
        for (const QString &kept : step.kept)
            QVERIFY2(count(kept.section('|', 0, 0), kept.section('|', 1)) != QStringLiteral("0"), qPrintable(kept));
        QVERIFY(!entry(treeOf(tree), step.path));
        // Nothing that is gone stays described or chosen.
        const bool networkGone = step.path.size() == 1;
        expectFirstNetworkDescribed(tree, networkGone ? QStringLiteral("Южная сеть") : kNetwork);
        QCOMPARE(tree->selectedStationId, networkGone ? south : 1);
    }

    // The last network gone: only a network can be added, now and at the next show.
    deleteEntry({QStringLiteral("Южная сеть")}, QMessageBox::Yes);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM STATION")), QStringLiteral("0"));
    // Two passes check the state both right after the delete and after a close and reopen.
    for (int show = 0; show < 2; ++show) {
        QCOMPARE(treeOf(tree)->topLevelItemCount(), 0);
        QVERIFY(!tableOf(tree)->isVisible());
        QCOMPARE(captions(tree), kNetworkCaptions);
        // Edit, Delete and Add-below stay visible but disabled; only Add remains usable.
        for (const char *name : {"editButton", "deleteButton", "addSubButton"}) {
            QVERIFY2(button(tree, name)->isVisible(), name);
            QVERIFY2(!button(tree, name)->isEnabled(), name);
        }
        QVERIFY(!button(tree, "button1")->isVisible());
        button(tree, "closeButton")->click();
        tree = openTree(m_app->window);
    }
    // Add still works and opens the network dialog in add mode.
    button(tree, "addButton")->click();
    QVERIFY(m_app->window.addStationForm->isVisible());
    QCOMPARE(m_app->window.addStationForm->mode, QStringLiteral("add"));
    QCOMPARE(m_app->window.addStationForm->windowTitle(), QStringLiteral("Добавить эл.сеть"));
}

void TestNetworkTree::refusedDeleteKeepsTheBranch()
{
    // A trigger that raises 'lines_kept' on any LINE delete, so deleting a substation with lines
    // fails partway.
    QVERIFY(m_db->exec(QStringLiteral("CREATE FUNCTION keep_lines() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'lines_kept'; END $$ LANGUAGE plpgsql;"
                                      "CREATE TRIGGER keep_lines BEFORE DELETE ON LINE FOR EACH ROW "
                                      "EXECUTE FUNCTION keep_lines()")));
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    // Deleting Восточная, which has lines, runs into the trigger.
    deleteEntry(pathTo("Восточная"), QMessageBox::Yes);
    // Two boxes appear: the question, then an error whose text starts with the fixed prefix and
    // includes the database message.
    QCOMPARE(m_app->boxes.seen().size(), 2);
    QCOMPARE(m_app->boxes.seen().last().title, QStringLiteral("Ошибка"));
    QVERIFY2(m_app->boxes.seen().last().text.startsWith(QStringLiteral("Запись не удалена:\n")),
             qPrintable(m_app->boxes.seen().last().text));
    QVERIFY(m_app->boxes.seen().last().text.contains(QStringLiteral("lines_kept")));
    // The segments deleted before the refusal are back with the rest.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT")), QStringLiteral("8"));
    // Nothing of the branch is lost: the tree still matches the demonstration and Восточная stays
    // selected.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM SUBSTATION")), QStringLiteral("2"));
    QCOMPARE(treeLines(treeOf(tree)), kDemonstrationTree);
    QCOMPARE(tree->selectedSubstationId, 3);
}

void TestNetworkTree::commandsFollowTheSelection_data()
{
    QTest::addColumn<QStringList>("path");  // the entry selected first; none when empty
    QTest::addColumn<QString>("then");      // what the user does next
    QTest::addColumn<QString>("level");     // whose captions the buttons carry
    // Four 0/1 flags joined by spaces, in the order Add, Edit, Delete, Add-below, as isEnabled
    // values.
    QTest::addColumn<QString>("enabled");   // Add, Edit, Delete, Add-below
    QTest::addColumn<QString>("selected");  // the entry selected afterwards

    const QStringList network{kNetwork};
    const QStringList substation = pathTo("Восточная");
    const QStringList line = pathTo("Восточная/Восточная-Западная 220 кВ");
    const QStringList segment = pathTo("Восточная/Восточная-Западная 220 кВ/Завод-Песчанка");
    // Only a network can be added while nothing is selected.
    QTest::newRow("shown") << QStringList() << "" << "эл.сеть" << "1 0 0 0" << "";
    QTest::newRow("network selected") << network << "" << "эл.сеть" << "1 1 1 1" << kNetwork;
    QTest::newRow("substation selected") << substation << "" << "подстанцию" << "1 1 1 1" << "Восточная";
    QTest::newRow("line selected") << line << "" << "линию" << "1 1 1 1" << "Восточная-Западная 220 кВ";
    // A segment has no level below it, so Add-below is disabled.
    QTest::newRow("segment selected") << segment << "" << "участок" << "1 1 1 0" << "Завод-Песчанка";
    // After a rebuild nothing is selected, so the state matches the freshly shown tree.
    QTest::newRow("line, then a save rebuilds the tree") << line << "save" << "эл.сеть" << "1 0 0 0" << "";
    QTest::newRow("segment, then a save rebuilds the tree") << segment << "save" << "эл.сеть" << "1 0 0 0" << "";
    QTest::newRow("line, then deselected") << line << "deselect" << "эл.сеть" << "1 0 0 0" << "";
    QTest::newRow("line, then a search finds nothing") << line << "search" << "эл.сеть" << "1 0 0 0" << "";
    // A branch closed over the selection hands it to the closed entry.
    QTest::newRow("segment, then its substation closed") << segment << "collapse" << "подстанцию" << "1 1 1 1"
                                                          << "Восточная";
    QTest::newRow("network, then closed") << network << "collapse" << "эл.сеть" << "1 1 1 1" << kNetwork;
}

void TestNetworkTree::commandsFollowTheSelection()
{
    QFETCH(QStringList, path);
    QFETCH(QString, then);
    QFETCH(QString, level);
    QFETCH(QString, enabled);
    QFETCH(QString, selected);
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    QTreeWidget *view = treeOf(tree);
    if (!path.isEmpty())
        clickPath(tree, path);
    QTreeWidgetItem *item = path.isEmpty() ? nullptr : entry(view, path);
    if (then == QLatin1String("save")) {
        // A new segment of the selected entry's line, saved: the tree is rebuilt.
        button(tree, item->childCount() > 0 ? "addSubButton" : "addButton")->click();
        CRefBookEditBase *dialog = m_app->window.addSublineForm;
        QVERIFY(dialog->isVisible());
        enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Новый участок"));
        enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("2"));
        enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
        button(dialog, "pushButton")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(count(QStringLiteral("LINESEGMENT"), QStringLiteral("name = 'Новый участок' AND l_id = 4")),
                 QStringLiteral("1"));
        // The save rebuilt the tree, so every branch is collapsed again.
        QVERIFY(!anyExpanded(view));
    } else if (then == QLatin1String("deselect")) {
        // A Ctrl+click on the selected entry deselects it in the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualItemRect(item).center());
    } else if (then == QLatin1String("search")) {
        enter(tree, QStringLiteral("textBox1"), QStringLiteral("Нет такой"));
        button(tree, "pushButton")->click();
    } else if (then == QLatin1String("collapse")) {
        // For the segment the substation two levels up, Восточная, is collapsed; for the network
        // path the network itself is.
        view->collapseItem(path.size() > 2 ? entry(view, path.mid(0, 2)) : item);
    }

    // The captions have a space between the line break and the noun, for example "Добавить\n
    // линию".
    const QString noun = QLatin1String(" ") + level;
    QCOMPARE(button(tree, "addButton")->text(), QStringLiteral("Добавить\n") + noun);
    QCOMPARE(button(tree, "editButton")->text(), QStringLiteral("Изменить\n") + noun);
    QCOMPARE(button(tree, "deleteButton")->text(), QStringLiteral("Удалить\n") + noun);
    QStringList states;
    for (const char *name : {"addButton", "editButton", "deleteButton", "addSubButton"})
        states << QString::number(button(tree, name)->isEnabled());
    QCOMPARE(states.join(QLatin1Char(' ')), enabled);
    const QList<QTreeWidgetItem *> chosen = view->selectedItems();
    QCOMPARE(chosen.isEmpty() ? QString() : chosen.first()->text(0), selected);
    // With nothing selected, clicking the disabled buttons must open no dialog. The Add-below
    // caption stays that of the network level.
    if (chosen.isEmpty()) {
        // Nothing selected: the disabled commands open and ask nothing.
        for (const char *name : {"editButton", "deleteButton", "addSubButton"})
            button(tree, name)->click();
        for (QWidget *dialog : {static_cast<QWidget *>(m_app->window.addStationForm),
                                static_cast<QWidget *>(m_app->window.addSubstationForm),
                                static_cast<QWidget *>(m_app->window.addLineForm),
                                static_cast<QWidget *>(m_app->window.addSublineForm)})
            QVERIFY(!dialog->isVisible());
        QCOMPARE(button(tree, "addSubButton")->text(), QStringLiteral("Добавить\n подстанцию"));
    }
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::commandsActOnTheEntrySelectedNow()
{
    start();
    CsubstationLineForm *tree = openTree(m_app->window);
    CRefBookEditBase *segmentDialog = m_app->window.addSublineForm;
    // Opens the segment dialog from Add-below, fills a name, length 1 and one wire, and saves. The
    // dialog must close, which rebuilds the tree.
    const auto addSegment = [&](const QString &name) {
        button(tree, "addSubButton")->click();
        QVERIFY(segmentDialog->isVisible());
        enter(segmentDialog, QStringLiteral("nameTextBox"), name);
        enter(segmentDialog, QStringLiteral("lengthTextBox"), QStringLiteral("1"));
        enter(segmentDialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
        button(segmentDialog, "pushButton")->click();
        QVERIFY(!segmentDialog->isVisible());
    };
    const QString lineOf = QStringLiteral("SELECT l_id FROM LINESEGMENT WHERE name = '%1'");

    // A segment saved on one line; after the rebuild a segment goes to the line selected then.
    clickPath(tree, pathTo("Восточная/Восточная-Западная 220 кВ"));
    addSegment(QStringLiteral("Первый"));
    QCOMPARE(m_db->rows(lineOf.arg(QStringLiteral("Первый"))), QStringList{"4"});
    tree->grab().save(screenshotPath(QStringLiteral("network-tree-after-save.png")));
    clickPath(tree, pathTo("Западная/Западная-Южная 330 кВ"));
    addSegment(QStringLiteral("Второй"));
    QCOMPARE(m_db->rows(lineOf.arg(QStringLiteral("Второй"))), QStringList{"12"});

    // A substation picked in the line dialog and cancelled leaves the next line
    // to the substation selected in the tree.
    clickPath(tree, pathTo("Восточная"));
    button(tree, "addSubButton")->click();
    CRefBookEditBase *lineDialog = m_app->window.addLineForm;
    QVERIFY(lineDialog->isVisible());
    QCOMPARE(comboText(lineDialog, "oneSubstationComboBox"), QStringLiteral("Восточная"));
    pick(lineDialog, "oneSubstationComboBox", QStringLiteral("Западная"));
    // The dialog is cancelled after Западная is picked. Reopening it must show the tree's
    // substation Восточная again, not the abandoned pick.
    button(lineDialog, "pushButton_2")->click();
    button(tree, "addSubButton")->click();
    QCOMPARE(comboText(lineDialog, "oneSubstationComboBox"), QStringLiteral("Восточная"));
    button(lineDialog, "pushButton_2")->click();

    // Edit, likewise, opens the entry selected now.
    clickPath(tree, pathTo("Западная/Западная-Южная 330 кВ"));
    button(tree, "editButton")->click();
    QVERIFY(lineDialog->isVisible());
    QCOMPARE(fieldText(lineDialog, "nameTextBox"), QStringLiteral("Западная-Южная 330 кВ"));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkTree::changingButtonsFollowTheRights_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    // Each row gives the user's create, edit and delete rights, in the order addUser takes them
    // below.
    QTest::newRow("reading only") << false << false << false;
    QTest::newRow("creating only") << true << false << false;
    QTest::newRow("no right to create") << false << true << true;
}

void TestNetworkTree::changingButtonsFollowTheRights()
{
    QFETCH(bool, create);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    QVERIFY(addUser(*m_db, QStringLiteral("probe"), create, edit, remove));
    start(QStringLiteral("probe"), QStringLiteral("p"));
    // Line-choice mode is forced on, so the choice button must appear whenever a line is clicked.
    m_app->window.substationLineForm->lineChoiceMode = 1;
    // Twice: a hidden button stays hidden.
    for (int time = 0; time < 2; ++time) {
        CsubstationLineForm *tree = openTree(m_app->window);
        const QStringList paths[] = {{kNetwork}, pathTo("Западная"), pathTo("Западная/Западная-Южная 330 кВ"),
                                     pathTo("Западная/Западная-Южная 330 кВ/ПС Западная - ПС Южная")};
        for (const QStringList &path : paths) {
            const CaseLabel label(path.last());
            clickPath(tree, path);
            QCOMPARE(button(tree, "addButton")->isVisible(), create);
            // Add-below needs the create right and is never shown for a segment, the only path of
            // four entries.
            QCOMPARE(button(tree, "addSubButton")->isVisible(), create && path.size() < 4);
            QCOMPARE(button(tree, "editButton")->isVisible(), edit);
            QCOMPARE(button(tree, "deleteButton")->isVisible(), remove);
            // Search and Close are shown whatever the rights.
            QVERIFY(button(tree, "pushButton")->isVisible());
            QVERIFY(button(tree, "closeButton")->isVisible());
            // The choice button shows only for the line, the path of three entries, whatever the
            // rights.
            QCOMPARE(button(tree, "button1")->isVisible(), path.size() == 3);
        }
        button(tree, "closeButton")->click();
    }
}

// Generates main to run the class's slots. The moc include below is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestNetworkTree)
#include "tst_networktree.moc"
