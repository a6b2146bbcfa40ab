/*
 * Drives the program's network tree and its four add and edit dialogs (network, substation, line,
 * segment) through Qt Test, then checks database rows, journal lines and message boxes. init opens
 * the database and each test starts the program, and cleanup closes it after every test function.
 * open() clicks a tree path, presses a tree button and returns whichever dialog became visible;
 * the test then types, picks and saves. Message boxes are recorded in m_app->boxes and answered
 * from a preset, and journalMark/journalSince bracket the journal lines one step writes.
 */
#include "tests/handbook/NetworkTreeDriver.h"

#include "tests/support/Screenshots.h"

#include <QFocusEvent>

using namespace networktree;

namespace {
// Builds a tree path under the network kNetwork by splitting on '/', so "Западная/X" gives
// {kNetwork, "Западная", "X"}; a name that itself holds '/' cannot be passed this way.
QStringList pathTo(const QString &lastNames)
{
    return QStringList{kNetwork} + lastNames.split(QLatin1Char('/'));
}

// The focus leaving a field for the next one, as Tab would.
void leaveField(QWidget *dialog, const char *object)
{
    // The reason matters: rangeWarnings shows that a focus-out with ActiveWindowFocusReason raises
    // no warning, so only this Tab reason counts as leaving the field.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(child<QLineEdit>(dialog, object), &out);
}

// Reads the Active-group text colour, which the range check sets to red on an out-of-range value
// and black on one inside.
QColor textColour(const QWidget *dialog, const char *object)
{
    return child<QLineEdit>(dialog, object)->palette().color(QPalette::Active, QPalette::Text);
}

// %1 goes into the SQL unescaped, so callers double any single quote themselves, as in "Участок
// ''Б''"; m_db->rows gives each row as its fields joined by '|', which is the form the
// expectations use.
const QString kSegmentRow = QStringLiteral("SELECT name, l_id, length, p_count, t_w_id FROM LINESEGMENT WHERE name = '%1'");
} // namespace

class TestNetworkDialogs : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // The tree panel of the main window; every dialog here is reached through its buttons.
    CsubstationLineForm *tree() { return m_app->window.substationLineForm; }
    // Clicks the entry at path and presses the button; the dialog it opened.
    CRefBookEditBase *open(const QStringList &path, const char *buttonName)
    {
        // Shows the tree first if it is hidden, since clickPath needs a visible tree to click in.
        if (!tree()->isVisible())
            openTree(m_app->window);
        clickPath(tree(), path);
        button(tree(), buttonName)->click();
        // Scans the four dialogs in dialogs() order and returns the first visible one; nullptr
        // when none showed, which the table-driven loops catch with QVERIFY(dialog).
        for (CRefBookEditBase *dialog : dialogs())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The dialog objects live in MainWindow and are reused, so a dialog keeps its widgets between
    // openings and tests check that fields are reset or refilled.
    QList<CRefBookEditBase *> dialogs()
    {
        MainWindow &window = m_app->window;
        return {window.addStationForm, window.addSubstationForm, window.addLineForm, window.addSublineForm};
    }
    // "pushButton" saves; "pushButton_2", used elsewhere, closes the dialog without writing.
    void save(QWidget *dialog) { button(dialog, "pushButton")->click(); }
    // Requires exactly one box since the last clear, compares its title and text, then clears the
    // record so later seen().isEmpty() checks start fresh. A failed QCOMPARE returns only from
    // this helper, so the calling test carries on after marking the failure.
    void expectBox(const QString &title, const QString &text)
    {
        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, title);
        QCOMPARE(m_app->boxes.seen().first().text, text);
        m_app->boxes.clear();
    }
    // The single value the query returns, as text; callers convert with toInt() where they count.
    QString scalar(const QString &sql) const { return m_db->scalar(sql); }

private slots:
    void init();
    void cleanup();
    void addAtEachLevel();
    void duplicateNamesAsk();
    void editAtEachLevel();
    void segmentNumbers();
    void rangeWarnings();
    void emptyListsWarn();
    void emptyNamesAreRefused_data();
    void emptyNamesAreRefused();
    void refusedAndLostSaves();
};

void TestNetworkDialogs::init()
{
    // A fresh database for every test function, so keys such as sbs_id 2 or l_id 12 match the
    // seeded data in each test.
    openDatabase();
}

void TestNetworkDialogs::cleanup()
{
    // Closes the program after each test so the next one starts with new dialogs and an empty box
    // record.
    closeProgram();
}

void TestNetworkDialogs::addAtEachLevel()
{
    startWithJournal();
    // The INFO line the tree writes when it rebuilds; every successful save below ends its journal
    // with it.
    const QString rebuilt = line("INFO", "substationLineForm", QStringLiteral("Обновление TreeView"));

    // A network, after a cancelled first try.
    CRefBookEditBase *dialog = open({kNetwork}, "addButton");
    // On the network level the Add button opens the network dialog.
    QCOMPARE(dialog, m_app->window.addStationForm);
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("Черновик"));
    // Cancelling writes only the closing DEBUG line and hides the dialog.
    QString mark = journalMark(*m_db);
    button(dialog, "pushButton_2")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(journalSince(*m_db, mark), QStringList{line("DEBUG", "addStationForm", QStringLiteral("Закрытие формы"))});
    mark = journalMark(*m_db);
    // The tree keeps its selection, so pressing Add again reopens the same dialog; the empty field
    // shows the cancelled draft was not kept.
    button(tree(), "addButton")->click();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить эл.сеть"));
    QCOMPARE(fieldText(dialog, "substationTextBox"), QString());
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("Сеть 'Север'"));
    dialog->grab().save(screenshotPath(QStringLiteral("network-dialog-network.png")));
    save(dialog);
    QVERIFY(!dialog->isVisible());
    // The doubled quotes match a name stored with its apostrophes as typed.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM STATION WHERE name = 'Сеть ''Север'''")), QStringLiteral("1"));
    // A network save logs initialisation, the name, the confirmation, then the tree rebuild, in
    // that order.
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{line("DEBUG", "addStationForm", QStringLiteral("Инициализация компонентов")),
                          line("INFO", "addStationForm", QStringLiteral("Эл.Сеть:Сеть 'Север'")),
                          line("INFO", "addStationForm", QStringLiteral("Данные добавлены")), rebuilt}));
    // The new network is the last line of the rebuilt tree.
    QCOMPARE(treeLines(treeOf(tree())).last(), QStringLiteral("Сеть 'Север'"));

    // A substation below the network, with the network its list shows.
    mark = journalMark(*m_db);
    // Add-sub on a network opens the substation dialog with that network preselected; the list has
    // two entries, the seeded network and the one just added.
    dialog = open({kNetwork}, "addSubButton");
    QCOMPARE(dialog, m_app->window.addSubstationForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить подстанцию"));
    QCOMPARE(comboText(dialog, "comboBox1"), kNetwork);
    QCOMPARE(child<QComboBox>(dialog, "comboBox1")->count(), 2);
    QCOMPARE(fieldText(dialog, "substationTextBox"), QString());
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("ПС 'Новая'"));
    dialog->grab().save(screenshotPath(QStringLiteral("network-dialog-substation.png")));
    save(dialog);
    // bs_id 1 is the key of kNetwork, the network the dialog preselected.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT bs_id FROM SUBSTATION WHERE name = 'ПС ''Новая'''")), QStringList{"1"});
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{line("DEBUG", "addSubstationForm", QStringLiteral("Инициализация компонентов")),
                          line("INFO", "addSubstationForm", QStringLiteral("Подстанция:ПС 'Новая'")),
                          line("INFO", "addSubstationForm", QStringLiteral("Данные добавлены")), rebuilt}));
    QVERIFY(entry(treeOf(tree()), pathTo("ПС 'Новая'")));

    // A line leaving Западная: the name proposed from the lowest class, then another class.
    mark = journalMark(*m_db);
    // Add-sub on a substation opens the line dialog, which proposes a name from the lowest voltage
    // class and the substation name.
    dialog = open(pathTo("Западная"), "addSubButton");
    QCOMPARE(dialog, m_app->window.addLineForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить линию"));
    QCOMPARE(fieldText(dialog, "nameTextBox"), QStringLiteral("ВЛ  0.4 Западная"));
    QCOMPARE(comboText(dialog, "oneSubstationComboBox"), QStringLiteral("Западная"));
    QStringList classes;
    for (int i = 0; i < child<QComboBox>(dialog, "comboBox1")->count(); ++i)
        classes << child<QComboBox>(dialog, "comboBox1")->itemText(i);
    // The classes come in ascending voltage order, not text order.
    QCOMPARE(classes, (QStringList{"0.4", "6", "10", "35", "110", "150", "220", "330", "500", "750", "1150"}));
    pick(dialog, "comboBox1", QStringLiteral("110"));
    // Changing the class leaves the proposed name as it was.
    QCOMPARE(fieldText(dialog, "nameTextBox"), QStringLiteral("ВЛ  0.4 Западная"));
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("ВЛ 'Речная' 110 кВ"));
    dialog->grab().save(screenshotPath(QStringLiteral("network-dialog-line.png")));
    save(dialog);
    // sbs_id 2 is Западная, sbs_id_2 0 means no second substation, and vlt_id 4 is the key stored
    // for the "110" pick.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT sbs_id, sbs_id_2, vlt_id FROM LINE WHERE name = 'ВЛ ''Речная'' 110 кВ'")),
             QStringList{"2|0|4"});
    // The line dialog logs one INFO line for the whole save, not one per field.
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{line("DEBUG", "addLineForm", QStringLiteral("Инициализация компонентов")),
                          line("INFO", "addLineForm", QStringLiteral("Добавление линии")), rebuilt}));
    QVERIFY(entry(treeOf(tree()), pathTo("Западная/ВЛ 'Речная' 110 кВ")));

    // A segment of the line 330 kV: "3,5" is read as 3.5 and shown as stored.
    mark = journalMark(*m_db);
    // Add-sub on a line opens the segment dialog with every field empty.
    dialog = open(pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
    QCOMPARE(dialog, m_app->window.addSublineForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить новый участок"));
    for (const char *field : {"nameTextBox", "lengthTextBox", "numberWiresTextBox"})
        QVERIFY2(fieldText(dialog, field).isEmpty(), field);
    QCOMPARE(comboText(dialog, "typeWiresComboBox"), QStringLiteral("А-120")); // the first by name: no segment chosen yet
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Участок 'Б'"));
    // The comma is taken as the decimal separator.
    enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("3,5"));
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("2"));
    pick(dialog, "typeWiresComboBox", QStringLiteral("АС-120/19"));
    dialog->grab().save(screenshotPath(QStringLiteral("network-dialog-segment.png")));
    save(dialog);
    // l_id 12 is the line clicked, 3.5 the parsed length and t_w_id 12 the key of the wire type
    // picked.
    QCOMPARE(m_db->rows(kSegmentRow.arg(QStringLiteral("Участок ''Б''"))), QStringList{"Участок 'Б'|12|3.5|2|12"});
    // After the save the field shows the stored form, "3.5", in place of what was typed.
    QCOMPARE(fieldText(dialog, "lengthTextBox"), QStringLiteral("3.5"));
    const auto segmentLine = [](const QString &message) { return line("INFO", "addSublineForm", message); };
    // The segment dialog logs each field on its own line: ID is the line key 12, and the length is
    // logged in its stored form.
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{line("DEBUG", "addSublineForm", QStringLiteral("Инициализация компонентов")),
                          segmentLine(QStringLiteral("Участок:Участок 'Б'")), segmentLine(QStringLiteral("ID:12")),
                          segmentLine(QStringLiteral("Протяжённость:3.5")),
                          segmentLine(QStringLiteral("Кол-во проводов в фазе:2")),
                          segmentLine(QStringLiteral("Тип провода:АС-120/19")),
                          segmentLine(QStringLiteral("Данные добавлены")), rebuilt}));

    // On a segment, Add adds to the same line and starts with that segment's wire type.
    dialog = open(pathTo("Западная/Западная-Южная 330 кВ/ПС Западная - ПС Южная"), "addButton");
    // Add on a segment opens the segment dialog for that segment's line (l_id 12 again) and
    // preselects the clicked segment's wire type, stored as t_w_id 22 below.
    QCOMPARE(dialog, m_app->window.addSublineForm);
    QCOMPARE(comboText(dialog, "typeWiresComboBox"), QStringLiteral("АС-240/39"));
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Участок В"));
    enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("12,750"));
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
    save(dialog);
    // "12,750" is stored as 12.75: the trailing zero does not survive.
    QCOMPARE(m_db->rows(kSegmentRow.arg(QStringLiteral("Участок В"))), QStringList{"Участок В|12|12.75|1|22"});
    // No box at any level in the whole test.
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestNetworkDialogs::duplicateNamesAsk()
{
    // A second network, inserted before start so the tree lists it.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (name) VALUES ('Южная сеть')")));
    startWithJournal();
    const struct
    {
        const char *name;
        QStringList path;
        const char *button;
        const char *field;
        QString typed;
        QString question; // none: the name is free there
        // Counts only the rows a save here could add, scoped to the same line or substation where
        // the case needs it.
        QString countSql;
    } cases[] = {
        {"network", {kNetwork}, "addButton", "substationTextBox", kNetwork,
         "Эл. сеть с таким именем существуе, создать?",
         "SELECT count(*) FROM STATION WHERE name = 'Региональный филиал сетевой компании'"},
        {"network differing in case", {kNetwork}, "addButton", "substationTextBox",
         "региональный филиал сетевой компании", "",
         "SELECT count(*) FROM STATION WHERE name = 'региональный филиал сетевой компании'"},
        // A substation name counts in every network.
        {"substation of another network", {"Южная сеть"}, "addSubButton", "substationTextBox", "Западная",
         "Подстанция с таким именем существует, создать?", "SELECT count(*) FROM SUBSTATION WHERE name = 'Западная'"},
        {"line of the same substation", pathTo("Восточная"), "addSubButton", "nameTextBox", "Восточная-Северная Трос",
         "Линия с таким именем существует, создать?",
         "SELECT count(*) FROM LINE WHERE name = 'Восточная-Северная Трос' AND sbs_id = 3"},
        {"line of another substation", pathTo("Восточная"), "addSubButton", "nameTextBox", "Западная-Южная 330 кВ", "",
         "SELECT count(*) FROM LINE WHERE name = 'Западная-Южная 330 кВ' AND sbs_id = 3"},
        {"segment of the same line", pathTo("Восточная/Восточная-Западная 220 кВ"), "addSubButton", "nameTextBox",
         "Завод-Песчанка", "Участок с таким именем существует, создать?",
         "SELECT count(*) FROM LINESEGMENT WHERE name = 'Завод-Песчанка' AND l_id = 4"},
        {"segment of another line", pathTo("Восточная/Восточная-Северная 110 кВ"), "addSubButton", "nameTextBox",
         "Завод-Песчанка", "", "SELECT count(*) FROM LINESEGMENT WHERE name = 'Завод-Песчанка' AND l_id = 5"},
    };
    for (const auto &each : cases) {
        // Labels the current case in failure messages.
        const CaseLabel label(QLatin1String(each.name));
        // The count before the save; every case must end at before + 1.
        const int before = scalar(each.countSql).toInt();
        CRefBookEditBase *dialog = open(each.path, each.button);
        QVERIFY(dialog);
        enter(dialog, QLatin1String(each.field), each.typed);
        // The segment dialog also needs a valid length and wire count, or its number check would
        // refuse the save before any name check.
        if (dialog == m_app->window.addSublineForm) {
            enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("1"));
            enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
        }
        // Cases with a question are first answered No, then saved again with Yes.
        if (!each.question.isEmpty()) {
            // No: the dialog stays with its input and nothing is written.
            m_app->boxes.answer(QMessageBox::No);
            const QString mark = journalMark(*m_db);
            save(dialog);
            expectBox(QStringLiteral("Вопрос"), each.question);
            QVERIFY(dialog->isVisible());
            QCOMPARE(fieldText(dialog, each.field), each.typed);
            QCOMPARE(scalar(each.countSql).toInt(), before);
            // After No the journal holds neither the confirmation nor the tree rebuild.
            for (const QString &written : journalSince(*m_db, mark))
                QVERIFY2(!written.endsWith(QStringLiteral("Данные добавлены")) && !written.endsWith(QLatin1String("TreeView")),
                         qPrintable(written));
            m_app->boxes.answer(QMessageBox::Yes);
        }
        // The second save: asked cases see the question again and Yes lets it through; the rest
        // save without a box.
        save(dialog);
        if (!each.question.isEmpty())
            expectBox(QStringLiteral("Вопрос"), each.question);
        QVERIFY(m_app->boxes.seen().isEmpty());
        QVERIFY(!dialog->isVisible());
        // A row is added in every case, including the duplicates confirmed with Yes.
        QCOMPARE(scalar(each.countSql).toInt(), before + 1);
    }
}

void TestNetworkDialogs::editAtEachLevel()
{
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO STATION (name) VALUES ('Южная сеть');"
        "UPDATE LINE SET sbs_id_2 = 3 WHERE l_id = 5;"
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) "
        "VALUES ('АС-95/16 местный', 5, 95, 16, 260, 125, 1.35, 0.306, 2)")));
    const QString south = scalar(QStringLiteral("SELECT id FROM STATION WHERE name = 'Южная сеть'"));
    // A user wire type is stored in a segment as its TYPEWIRES_USER key plus 1000, as the row
    // checked at the end expects.
    const QString userType = scalar(QStringLiteral("SELECT t_w_id + 1000 FROM TYPEWIRES_USER"));
    startWithJournal();

    // The network, renamed.
    CRefBookEditBase *dialog = open({kNetwork}, "editButton");
    QCOMPARE(dialog, m_app->window.addStationForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить эл.сеть"));
    QCOMPARE(fieldText(dialog, "substationTextBox"), kNetwork);
    QString mark = journalMark(*m_db);
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("Сеть 'Центр'"));
    save(dialog);
    QCOMPARE(scalar(QStringLiteral("SELECT name FROM STATION WHERE id = 1")), QStringLiteral("Сеть 'Центр'"));
    // Only the first two journal lines are compared; those after them are not fixed here.
    QCOMPARE(journalSince(*m_db, mark).mid(0, 2),
             (QStringList{line("INFO", "addStationForm", QStringLiteral("Эл.Сеть:Сеть 'Центр'")),
                          line("INFO", "addStationForm", QStringLiteral("Данные изменены"))}));
    const QString network = QStringLiteral("Сеть 'Центр'");

    // Западная, moved to the other network: the pick is the tree's network at once, even when cancelled.
    dialog = open({network, QStringLiteral("Западная")}, "editButton");
    QCOMPARE(dialog, m_app->window.addSubstationForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранную подстанцию"));
    QCOMPARE(comboText(dialog, "comboBox1"), network);
    QCOMPARE(fieldText(dialog, "substationTextBox"), QStringLiteral("Западная"));
    // Picking a network in the combo changes the tree's selectedStationId at once.
    pick(dialog, "comboBox1", QStringLiteral("Южная сеть"));
    QCOMPARE(QString::number(tree()->selectedStationId), south);
    button(dialog, "pushButton_2")->click();
    // Cancelling does not restore it.
    QCOMPARE(QString::number(tree()->selectedStationId), south);
    // Edit acts on the substation selected now, as the tree shows it: the cancelled pick is gone.
    button(tree(), "editButton")->click();
    QCOMPARE(comboText(dialog, "comboBox1"), network);
    pick(dialog, "comboBox1", QStringLiteral("Южная сеть"));
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("Восточная")); // a name in use: no question
    save(dialog);
    // Substation 2 now carries the name Восточная and the key of Южная сеть, and the tree shows it
    // there with its line.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, bs_id FROM SUBSTATION WHERE sbs_id = 2")),
             QStringList{"Восточная|" + south});
    QVERIFY(entry(treeOf(tree()), {QStringLiteral("Южная сеть"), QStringLiteral("Восточная"),
                                   QStringLiteral("Западная-Южная 330 кВ")}));

    // A line moved to that substation, with another class and a name it already has there.
    dialog = open({network, QStringLiteral("Восточная"), QStringLiteral("Восточная-Северная 110 кВ")}, "editButton");
    // Edit on a line opens the line dialog filled with its name and class.
    QCOMPARE(dialog, m_app->window.addLineForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранную линию"));
    QCOMPARE(fieldText(dialog, "nameTextBox"), QStringLiteral("Восточная-Северная 110 кВ"));
    QCOMPARE(comboText(dialog, "comboBox1"), QStringLiteral("110"));
    // Both substations are named Восточная now; the moved one comes second (its key is 2 but the
    // order is by name only), so it is found by its key.
    auto *substations = child<QComboBox>(dialog, "oneSubstationComboBox");
    // The key 3 is the line's substation before the move.
    QCOMPARE(substations->currentData().toInt(), 3);
    // Home then Down until the key is 2; the loop stops at the last entry, so a missing key cannot
    // loop forever.
    QTest::keyClick(substations, Qt::Key_Home);
    while (substations->currentData().toInt() != 2 && substations->currentIndex() < substations->count() - 1)
        QTest::keyClick(substations, Qt::Key_Down);
    // Moving in the combo updates the tree's selectedSubstationId.
    QCOMPARE(tree()->selectedSubstationId, 2);
    pick(dialog, "comboBox1", QStringLiteral("220"));
    mark = journalMark(*m_db);
    // This name is already a line of substation 2; on edit no question is asked, as the empty box
    // record shows.
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Западная-Южная 330 кВ"));
    save(dialog);
    QVERIFY(m_app->boxes.seen().isEmpty());
    // Substation 2 and class key 5 are stored; sbs_id_2 reads 0 after the save although setup set
    // it to 3.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, sbs_id, sbs_id_2, vlt_id FROM LINE WHERE l_id = 5")),
             QStringList{"Западная-Южная 330 кВ|2|0|5"});
    QCOMPARE(journalSince(*m_db, mark).first(), line("INFO", "addLineForm", QStringLiteral("Изменена линия")));

    // A segment: shown as stored, saved unchanged, then changed to a user wire type.
    const QStringList segment = {network, QStringLiteral("Восточная"), QStringLiteral("Восточная-Западная 220 кВ"),
                                 QStringLiteral("Восточная-Завод")};
    // Edit on a segment opens the segment dialog with length, wire count and wire type shown as
    // stored.
    dialog = open(segment, "editButton");
    QCOMPARE(dialog, m_app->window.addSublineForm);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранный участок"));
    QCOMPARE((QStringList{fieldText(dialog, "nameTextBox"), fieldText(dialog, "lengthTextBox"),
                          fieldText(dialog, "numberWiresTextBox"), comboText(dialog, "typeWiresComboBox")}),
             (QStringList{"Восточная-Завод", "11.67", "1", "АС-300/48"}));
    save(dialog);
    QCOMPARE(m_db->rows(kSegmentRow.arg(QStringLiteral("Восточная-Завод"))), QStringList{"Восточная-Завод|4|11.67|1|1"});
    dialog = open(segment, "editButton");
    // The second opening changes the length, the count and the wire type to the user one.
    enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("12,750"));
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("3"));
    pick(dialog, "typeWiresComboBox", QStringLiteral("АС-95/16 местный"));
    save(dialog);
    QCOMPARE(m_db->rows(kSegmentRow.arg(QStringLiteral("Восточная-Завод"))),
             QStringList{"Восточная-Завод|4|12.75|3|" + userType});
    QCOMPARE(m_app->boxes.seen().size(), 0);
}

void TestNetworkDialogs::segmentNumbers()
{
    startWithJournal();
    const struct
    {
        const char *length;
        const char *wires;
        // One row of length and p_count, as m_db->rows joins them.
        QString stored;  // length|p_count, or empty when refused
        QString warning; // the refusal
    } cases[] = {
        {"3,5", "1", "3.5|1", ""},
        {"12,750", "2", "12.75|2", ""},
        {"25", "4", "25|4", ""},
        {"0,0000001", "1", "1e-07|1", ""},
        {"3,5a", "1", "", "Неверное число в поле \"Протяжённость, км:\""},
        {"", "1", "", "Неверное число в поле \"Протяжённость, км:\""},
        {"inf", "1", "", "Неверное число в поле \"Протяжённость, км:\""},
        {"3", "2,5", "", "Неверное число в поле \"Кол-во проводов в фазе:\""},
        {"3", "", "", "Неверное число в поле \"Кол-во проводов в фазе:\""},
        {"3", "два", "", "Неверное число в поле \"Кол-во проводов в фазе:\""},
    };
    // A distinct name per case, so the lookup finds only this case's row and no duplicate question
    // is asked on the shared line.
    int number = 0;
    for (const auto &each : cases) {
        const QString name = QStringLiteral("Участок %1").arg(++number);
        const CaseLabel label(name);
        CRefBookEditBase *dialog = open(pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
        enter(dialog, QStringLiteral("nameTextBox"), name);
        enter(dialog, QStringLiteral("lengthTextBox"), QLatin1String(each.length));
        // fromUtf8 because one wire input is not Latin-1; the length inputs are all ASCII.
        enter(dialog, QStringLiteral("numberWiresTextBox"), QString::fromUtf8(each.wires));
        const QString mark = journalMark(*m_db);
        save(dialog);
        const QStringList stored =
            m_db->rows(QStringLiteral("SELECT length, p_count FROM LINESEGMENT WHERE name = '%1'").arg(name));
        if (each.warning.isEmpty()) {
            QCOMPARE(stored, QStringList{each.stored});
            // An accepted save closes the dialog.
            QVERIFY(!dialog->isVisible());
            continue;
        }
        expectBox(QStringLiteral("Внимание"), each.warning);
        QVERIFY(stored.isEmpty());
        QVERIFY(dialog->isVisible());
        // A refused save writes no journal line at all.
        QVERIFY(journalSince(*m_db, mark).isEmpty());
        // Closes the kept dialog so the next case opens it afresh.
        button(dialog, "pushButton_2")->click();
    }
}

void TestNetworkDialogs::rangeWarnings()
{
    startWithJournal();
    // Turns range checks on; loadConfig makes the running program read the change.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE CONFIG SET ranges = 1")));
    m_app->window.config->loadConfig();
    CRefBookEditBase *dialog = open(pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    // The warning's start; each case appends its bounds.
    const QString outside = QStringLiteral("Число не входит в диапазон допустимых значений: от ");

    // The seeded bounds: 0.001 to 300 km, 1 to 8 wires; both bounds are inside.
    const struct
    {
        const char *field;
        const char *typed;
        QString warning;
        QColor colour;
    } cases[] = {
        {"lengthTextBox", "", outside + "0.001 до 300", red},
        {"lengthTextBox", "10", "", black},
        {"lengthTextBox", "300,5", outside + "0.001 до 300", red},
        {"lengthTextBox", "0,001", "", black},
        {"numberWiresTextBox", "9", outside + "1 до 8", red},
        {"numberWiresTextBox", "8", "", black},
        {"numberWiresTextBox", "0", outside + "1 до 8", red},
    };
    for (const auto &each : cases) {
        const CaseLabel label(QStringLiteral("%1 %2").arg(QLatin1String(each.field), QLatin1String(each.typed)));
        enter(dialog, QLatin1String(each.field), QLatin1String(each.typed));
        // The check runs when the field is left, not while typing.
        leaveField(dialog, each.field);
        if (each.warning.isEmpty())
            QVERIFY(m_app->boxes.seen().isEmpty());
        else
            expectBox(QStringLiteral("Внимание"), each.warning);
        // The colour follows the warning: red with it, black without.
        QCOMPARE(textColour(dialog, each.field), each.colour);
    }

    // The warning stops nothing: Save writes the count out of range.
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Девять проводов"));
    enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("5"));
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("9"));
    // Leaving the field warns as before, and the box is consumed here.
    leaveField(dialog, "numberWiresTextBox");
    expectBox(QStringLiteral("Внимание"), outside + "1 до 8");
    // The save then goes through with the count outside the bounds.
    save(dialog);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT p_count FROM LINESEGMENT WHERE name = 'Девять проводов'")),
             QStringList{"9"});

    // Another window taking the focus is no leaving of the field.
    dialog = open(pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("9"));
    // A focus-out with ActiveWindowFocusReason raises no warning.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(child<QLineEdit>(dialog, "numberWiresTextBox"), &away);
    QVERIFY(m_app->boxes.seen().isEmpty());

    // With range checking off nothing is said and the colour stays.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE CONFIG SET ranges = 0")));
    m_app->window.config->loadConfig();
    leaveField(dialog, "numberWiresTextBox");
    QVERIFY(m_app->boxes.seen().isEmpty());
    // Leaving the field with checks off says nothing and does not reset the colour: it stays red
    // from the earlier warnings.
    QCOMPARE(textColour(dialog, "numberWiresTextBox"), red);
}

void TestNetworkDialogs::emptyListsWarn()
{
    // No wire type for a segment, no voltage class for a line, then no network to put a substation in.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM TYPEWIRES; DELETE FROM TYPEWIRES_USER")));
    startWithJournal();
    const QString fillAll = QStringLiteral("Все поля должны быть заполнены!");

    CRefBookEditBase *segmentDialog = open(pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
    QCOMPARE(segmentDialog, m_app->window.addSublineForm);
    // An empty wire list is allowed to show; the refusal comes at save.
    QCOMPARE(child<QComboBox>(segmentDialog, "typeWiresComboBox")->count(), 0);
    enter(segmentDialog, QStringLiteral("nameTextBox"), QStringLiteral("Без провода"));
    enter(segmentDialog, QStringLiteral("lengthTextBox"), QStringLiteral("2"));
    enter(segmentDialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
    save(segmentDialog);
    // With no wire type the save is refused with the general fill-all warning.
    expectBox(QStringLiteral("Внимание"), fillAll);
    QVERIFY(segmentDialog->isVisible());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT WHERE name = 'Без провода'")), QStringLiteral("0"));
    button(segmentDialog, "pushButton_2")->click();

    // The line dialog reloads the classes when it shows.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM VOLTAGE")));
    CRefBookEditBase *dialog = open(pathTo("Западная"), "addSubButton");
    QCOMPARE(dialog, m_app->window.addLineForm);
    // Zero classes shows the line dialog reloaded them after the delete.
    QCOMPARE(child<QComboBox>(dialog, "comboBox1")->count(), 0);
    save(dialog);
    expectBox(QStringLiteral("Внимание"), fillAll);
    QVERIFY(dialog->isVisible());
    // The seeded four lines; nothing was added.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM LINE")), QStringLiteral("4"));
    button(dialog, "pushButton_2")->click();

    // The networks gone since the tree was shown: the substation dialog lists none.
    clickPath(tree(), {kNetwork});
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM STATION")));
    button(tree(), "addSubButton")->click();
    // Taken directly, since open() was not used.
    dialog = m_app->window.addSubstationForm;
    QVERIFY(dialog->isVisible());
    // The dialog loaded its networks after the delete, so its list is empty.
    QCOMPARE(child<QComboBox>(dialog, "comboBox1")->count(), 0);
    enter(dialog, QStringLiteral("substationTextBox"), QStringLiteral("Ничья"));
    save(dialog);
    expectBox(QStringLiteral("Внимание"), fillAll);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM SUBSTATION WHERE name = 'Ничья'")), QStringLiteral("0"));
}

void TestNetworkDialogs::emptyNamesAreRefused_data()
{
    // Each row names the tree path, the button, the field to clear and a query whose text must not
    // change.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("names"); // the names of the level, unchanged by the refusal
    // Joins the level's names in key order, so any insert or rename changes the result text.
    const QString networks = QStringLiteral("SELECT string_agg(name, ',' ORDER BY id) FROM STATION");
    const QString substations = QStringLiteral("SELECT string_agg(name, ',' ORDER BY sbs_id) FROM SUBSTATION");
    const QString lines = QStringLiteral("SELECT string_agg(name, ',' ORDER BY l_id) FROM LINE");
    QTest::newRow("new network") << QStringList{kNetwork} << "addButton" << "substationTextBox" << networks;
    QTest::newRow("renamed network") << QStringList{kNetwork} << "editButton" << "substationTextBox" << networks;
    QTest::newRow("new substation") << QStringList{kNetwork} << "addSubButton" << "substationTextBox" << substations;
    QTest::newRow("renamed substation") << pathTo("Западная") << "editButton" << "substationTextBox" << substations;
    QTest::newRow("new line") << pathTo("Западная") << "addSubButton" << "nameTextBox" << lines;
    QTest::newRow("renamed line") << pathTo("Западная/Западная-Южная 330 кВ") << "editButton" << "nameTextBox"
                                  << lines;
}

void TestNetworkDialogs::emptyNamesAreRefused()
{
    QFETCH(QStringList, path);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, names);
    // Started without the journal; only boxes and rows are checked here.
    start();
    const QString before = scalar(names);
    // The temporary QByteArray lives until the end of the full expression, so the pointer stays
    // valid during open().
    CRefBookEditBase *dialog = open(path, button.toLatin1().constData());
    QVERIFY(dialog);
    // Clears the field: for renames it holds the stored name, and the new line dialog starts with
    // a proposed name.
    enter(dialog, field, QString());
    save(dialog);
    expectBox(QStringLiteral("Внимание"), QStringLiteral("Все поля должны быть заполнены!"));
    QVERIFY(dialog->isVisible());
    // The names at that level are unchanged.
    QCOMPARE(scalar(names), before);
}

void TestNetworkDialogs::refusedAndLostSaves()
{
    startWithJournal();
    const QString notSaved = QStringLiteral("Данные не сохранены:\n");

    // A name longer than the column takes: the server's reason, the dialog kept with its input.
    CRefBookEditBase *dialog = open({kNetwork}, "addButton");
    // A string of 300 copies of one character, longer than the name column takes.
    const QString tooLong(300, QChar(0x0416));
    enter(dialog, QStringLiteral("substationTextBox"), tooLong);
    QString mark = journalMark(*m_db);
    save(dialog);
    // Only the title and the prefix are fixed: the rest is the server's reason, checked only to be
    // present.
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(m_app->boxes.seen().first().text.startsWith(notSaved));
    QVERIFY(m_app->boxes.seen().first().text.length() > notSaved.length());
    m_app->boxes.clear();
    QVERIFY(dialog->isVisible());
    QCOMPARE(fieldText(dialog, "substationTextBox"), tooLong);
    // Only the name line is logged; no confirmation and no tree rebuild follow.
    QCOMPARE(journalSince(*m_db, mark), QStringList{line("INFO", "addStationForm", "Эл.Сеть:" + tooLong)});
    button(dialog, "pushButton_2")->click();

    // Entries deleted while their dialog was open.
    const struct
    {
        const char *name;
        QStringList path;
        const char *deleteSql;
        QString error;
    } cases[] = {
        {"substation edited", pathTo("Западная"), "DELETE FROM SUBSTATION WHERE sbs_id = 2",
         notSaved + "Запись не найдена: она удалена."},
        {"line edited", pathTo("Восточная/Восточная-Северная Трос"), "DELETE FROM LINE WHERE l_id = 6",
         notSaved + "Запись не найдена: она удалена."},
        {"segment edited", pathTo("Восточная/Восточная-Западная 220 кВ/Завод-Песчанка"),
         "DELETE FROM LINESEGMENT WHERE l_s_id = 8", notSaved + "Запись не найдена: она удалена."},
    };
    for (const auto &each : cases) {
        const CaseLabel label(QLatin1String(each.name));
        dialog = open(each.path, "editButton");
        QVERIFY(dialog);
        // The row is deleted after the dialog loaded it, so the dialog still holds its data when
        // saving.
        QVERIFY(m_db->exec(QLatin1String(each.deleteSql)));
        save(dialog);
        expectBox(QStringLiteral("Ошибка"), each.error);
        // The dialog stays open after the error.
        QVERIFY(dialog->isVisible());
        button(dialog, "pushButton_2")->click();
    }
    // A segment added to a line deleted meanwhile is refused by the database.
    dialog = open(pathTo("Восточная/Восточная-Западная 220 кВ"), "addSubButton");
    enter(dialog, QStringLiteral("nameTextBox"), QStringLiteral("Сирота"));
    enter(dialog, QStringLiteral("lengthTextBox"), QStringLiteral("1"));
    enter(dialog, QStringLiteral("numberWiresTextBox"), QStringLiteral("1"));
    // The line is deleted after the dialog was filled for it.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM LINE WHERE l_id = 4")));
    save(dialog);
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(m_app->boxes.seen().first().text.startsWith(notSaved));
    // No segment by that name was written.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT WHERE name = 'Сирота'")), QStringLiteral("0"));
}

// QTEST_MAIN supplies main() with the application object the widgets need; the moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNetworkDialogs)
#include "tst_networkdialogs.moc"
