/*
 * Drives the started program through its reference-book lists (voltage classes, wire classes,
 * brands, coefficients and wind grades) and checks what they show, how clicks and ticks set Edit,
 * Delete and the selected row, how several ticked rows are deleted, and which buttons a user's
 * rights leave visible. The fixture opens the database in init and closes the program in cleanup,
 * so each test seeds rows first and only then calls start and opens a list. Rows are read back as
 * column texts joined by '|'. Journal lines are compared from a mark taken just before each
 * action, so only that action's lines count, and message boxes are answered in advance and
 * recorded.
 */
#include "tests/handbook/RefBookDriver.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/Screenshots.h"

using namespace refbook;

class TestRefBookLists : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // storageOf gives the book's table and key column as a pair; the count is 1 while the row with
    // that key exists and 0 once it is deleted.
    int count(const QString &book, int key) const
    {
        const auto storage = storageOf(book);
        return m_db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(storage.first, storage.second).arg(key))
            .toInt();
    }

private slots:
    void init();
    void cleanup();
    void listsShowTheirRowsFromTheMenu();
    void selectionFollowsClicksAndTicks();
    void keyboardTicksAreFollowed_data();
    void keyboardTicksAreFollowed();
    void oneQuestionDeletesEveryTickedRow();
    void deletingStopsAtARowStillInUse();
    void refusedDeleteIsShownAndTheOthersGoOn();
    void buttonsFollowTheRights_data();
    void buttonsFollowTheRights();
};

void TestRefBookLists::init()
{
    openDatabase();
}

void TestRefBookLists::cleanup()
{
    closeProgram();
}

void TestRefBookLists::listsShowTheirRowsFromTheMenu()
{
    // One expected look of a list: headers with the empty check column first, rows as column texts
    // joined by '|', the check column width, whether cells are centred, and the journal lines for
    // opening and for closing.
    struct Listing
    {
        const char *book;
        QStringList headers;
        QStringList rows;
        int checkWidth;
        bool centred;
        QStringList shownLines; // the menu command's and the window's
        QStringList closedLines;
    };
    const Listing listings[] = {
        // A class written with many digits shows six significant ones, in voltage order.
        {"voltage", {"", "Обозначение", "Описание"},
         {"0.4|-", "1.23457|проба", "6|-", "10|-", "35|-", "110|-", "150|-", "220|-", "330|-", "500|-", "750|-",
          "1150|-"},
         50, false,
         {"DEBUG|Vintaro.MainWindow|Открытие формы: Классы напряжений",
          "DEBUG|Vintaro.handbook.classUVlForm|Инициализация компонентов"},
         {"DEBUG|Vintaro.handbook.classUVlForm|Закрытие окна"}},
        {"class", {"", "Наименование"},
         {"Фазный провод алюминиевый", "Фазный провод сталеалюминиевый", "Фазный провод медный", "Трос",
          "Фазные провод стальной"},
         50, false, {}, {}},
        {"brand", {"", "Марка провода", "Описание"},
         {"М|Медный провод", "С|Трос стальной", "А|Алюминиевый провод", "ПС|Провод стальной",
          "АС|Алюминиевый провод со стальным сердечником", "АЖС|Алюминиевый провод со стальным сердечником",
          "ОКГТ-Ц|Грозозашитный трос с центральным оптическим модулем",
          "ОКГТ-С|Грозозашитный трос с оптическим модулем в скрутке", "ТК|Трос стальной",
          "ГТК|Грозозашитный трос коррозионностойкий"},
         50, false,
         {"DEBUG|Vintaro.MainWindow|Открытие формы: Марка провода",
          "DEBUG|Vintaro.handbook.markWiresForm|Марка провода: Инициализация компонентов"},
         {}},
        {"beta", {"", "Значение"}, {"0,006", "0,00403", "0,00396", "0,0036"}, 50, false, {}, {}},
        // The grades by mean speed, whatever their key; the added one's mean lies between 0 and 1.
        {"wind", {"", "Балл", "Наименование", "Скорость от, м/с", "Скорость до, м/с", "Средняя скорость, м/с"},
         {"0|Штиль|0|0.2|0", "3|Порыв|1.23457|1.23457e+06|1.234e-05", "1|Тихий ветер|0.3|1.5|1",
          "2|Легкий ветер|1.6|3.3|2", "3|Слабый ветер|3.4|5.4|5", "4|Умеренный ветер|5.5|7.9|7",
          "5|Свежий ветер|8|10|9", "6|Сильный ветер|10.1|13.1|12", "7|Крепкий ветер|13.2|17.1|15",
          "8|Шторм|17.2|20.7|19", "9|Сильный Шторм|20.8|24.4|23", "10|Буря|24.5|28.5|27",
          "11|Сильная буря|28.6|32|31", "12|Ураган|32|90|61"},
         40, true,
         {"DEBUG|Vintaro.MainWindow|Открытие формы: Скорость ветра",
          "DEBUG|Vintaro.handbook.CwindSpeedForm|Скорость ветра: Инициализация компонентов"},
         {"INFO|Vintaro.handbook.CwindSpeedForm|Закрыта форма скорость ветра"}},
    };
    // Inserted before start so the lists load them: 1.23456789 shows as 1.23457, and the wind
    // row's mean 0.00001234 shows as 1.234e-05 and sorts second, between means 0 and 1.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO VOLTAGE (name, description) VALUES ('1.23456789', 'проба');"
        "INSERT INTO WINDSPEED (name, ball, min, max, avg) VALUES ('Порыв', 3, 1.234567, 1234567, 0.00001234)")));
    start();
    // Every book is opened twice, journal on then off; the expected journal lines apply only while
    // it is on, and everything else must look the same on both passes.
    for (bool journalOn : {true, false}) {
        setJournal(journalOn);
        for (const Listing &listing : listings) {
            const CaseLabel label(QStringLiteral("%1, journal %2").arg(QLatin1String(listing.book)).arg(journalOn));
            const QString mark = journalMark(*m_db);
            CRefBookListBase *list = open(m_app->window, QLatin1String(listing.book));
            QVERIFY(list->isVisible());
            QVERIFY(list->isWindow());
            QCOMPARE(list->windowModality(), Qt::ApplicationModal);
            QTableWidget *table = tableOf(list);
            QVERIFY(table->horizontalHeader()->isVisible());
            QCOMPARE(headerTexts(table), listing.headers);
            // Headers show whole as the window opens and as wide as a laptop's screen.
            const QSize opened = list->size();
            // Checked at the opened size and at laptop-screen size; posted events are flushed so
            // the header layout has settled before cut texts are read.
            for (const QSize &size : {opened, kLaptopScreen}) {
                list->resize(size);
                QCoreApplication::sendPostedEvents();
                QVERIFY2(cutHeaderTexts(table).isEmpty(), qPrintable(cutHeaderTexts(table).join(QStringLiteral("; "))));
                // Screenshots are saved only on the journal-off pass, so each book and width is
                // saved once.
                if (!journalOn)
                    list->grab().save(screenshotPath(
                        QStringLiteral("%1-list-%2.png").arg(QLatin1String(listing.book)).arg(size.width())));
            }
            list->resize(opened);
            QCOMPARE(rowTexts(table), listing.rows);
            QCOMPARE(table->horizontalHeader()->sectionSize(0), listing.checkWidth);
            const Qt::Alignment aligned =
                listing.centred ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
            QCOMPARE(table->horizontalHeader()->defaultAlignment(), aligned);
            // Every row starts unticked with an empty check cell; in a centred list the first data
            // column is centred as well.
            for (int row = 0; row < table->rowCount(); ++row) {
                QCOMPARE(table->item(row, 0)->checkState(), Qt::Unchecked);
                QVERIFY(table->item(row, 0)->text().isEmpty());
                if (listing.centred)
                    QCOMPARE(Qt::Alignment(table->item(row, 1)->textAlignment()), Qt::Alignment(Qt::AlignCenter));
            }
            // With nothing ticked yet, Edit and Delete start disabled.
            QVERIFY(!button(list, "editButton")->isEnabled());
            QVERIFY(!button(list, "deleteButton")->isEnabled());
            QCOMPARE(journalSince(*m_db, mark), journalOn ? listing.shownLines : QStringList());

            const QString closeMark = journalMark(*m_db);
            button(list, "closeButton")->click();
            QVERIFY(!list->isVisible());
            QCOMPARE(journalSince(*m_db, closeMark), journalOn ? listing.closedLines : QStringList());
        }
    }
}

void TestRefBookLists::selectionFollowsClicksAndTicks()
{
    start();
    CRefBookListBase *list = open(m_app->window, QStringLiteral("voltage"));
    QTableWidget *table = tableOf(list);
    QPushButton *edit = button(list, "editButton");
    QPushButton *remove = button(list, "deleteButton");
    // Packs Edit enabled, Delete enabled and selectedRow into one string, e.g. "1 1 2" when only
    // changeable row 2 is ticked.
    const auto state = [&] {
        return QStringLiteral("%1 %2 %3").arg(edit->isEnabled()).arg(remove->isEnabled()).arg(list->selectedRow);
    };

    // Rows by voltage: 0.4, 6, 10, 35, 110 ...
    clickCheckBox(table, 0);
    clickCell(table, 2, 1); // a data cell ticks its row alone
    QCOMPARE(tickedRows(table), QList<int>{2});
    QCOMPARE(state(), QStringLiteral("1 1 2"));

    // A second tick turns Edit off but keeps Delete on; selectedRow follows the row ticked last.
    clickCheckBox(table, 4);
    QCOMPARE(tickedRows(table), (QList<int>{2, 4}));
    QCOMPARE(state(), QStringLiteral("0 1 4"));

    clickCheckBox(table, 4); // back to one: Edit opens the row still ticked
    QCOMPARE(tickedRows(table), QList<int>{2});
    QCOMPARE(state(), QStringLiteral("1 1 2"));
    // Row 2 in voltage order is 10, so the dialog opens with that name; pushButton_2 closes it.
    edit->click();
    CRefBookEditBase *dialog = dialogOf(list);
    QVERIFY(dialog->isVisible());
    QCOMPARE(shown(dialog, QStringLiteral("name")), QStringLiteral("10"));
    button(dialog, "pushButton_2")->click();
    QVERIFY(!dialog->isVisible());

    // Unticking the last row leaves no selection: both buttons off, selectedRow -1, and no message
    // box raised along the way.
    clickCheckBox(table, 2);
    QVERIFY(tickedRows(table).isEmpty());
    QCOMPARE(state(), QStringLiteral("0 0 -1"));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestRefBookLists::keyboardTicksAreFollowed_data()
{
    // Steps in order: "cell R" clicks a data cell of row R, "box R" its check
    // box, "key R" toggles that check box with the space bar.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state"); // Edit, Delete, the row Edit opens
    QTest::newRow("space ticks a row") << QStringList{"key 1"} << "1 1 1";
    QTest::newRow("space unticks the row a click ticked") << QStringList{"cell 2", "key 2"} << "0 0 -1";
    QTest::newRow("space ticks a second row") << QStringList{"cell 2", "key 4"} << "0 1 4";
    QTest::newRow("space unticks one of two") << QStringList{"box 2", "box 4", "key 4"} << "1 1 2";
    QTest::newRow("space unticks the last of two") << QStringList{"key 2", "key 4", "key 2", "key 4"} << "0 0 -1";
}

void TestRefBookLists::keyboardTicksAreFollowed()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    start();
    CRefBookListBase *list = open(m_app->window, QStringLiteral("voltage"));
    QTableWidget *table = tableOf(list);
    QPushButton *edit = button(list, "editButton");
    QPushButton *remove = button(list, "deleteButton");
    for (const QString &step : qAsConst(steps)) {
        // The number after the first space is the row, e.g. "key 4" gives 4.
        const int row = step.section(QLatin1Char(' '), 1).toInt();
        if (step.startsWith(QLatin1String("cell"))) {
            clickCell(table, row, 1);
        } else if (step.startsWith(QLatin1String("box"))) {
            clickCheckBox(table, row);
        } else {
            // Space acts on the current cell, so the row's check cell is made current before the
            // key press.
            table->setCurrentCell(row, 0);
            QTest::keyClick(table, Qt::Key_Space);
        }
    }
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(edit->isEnabled()).arg(remove->isEnabled()).arg(list->selectedRow), state);
    // Edit opens the one row ticked now. Rows by voltage: 0.4, 6, 10, 35, 110 ...
    edit->click();
    CRefBookEditBase *dialog = dialogOf(list);
    // The dialog opens exactly when Edit was enabled; then the selected row is the only ticked one
    // and its first data column matches the dialog's name field.
    QCOMPARE(dialog->isVisible(), edit->isEnabled());
    if (dialog->isVisible()) {
        QCOMPARE(tickedRows(table), QList<int>{list->selectedRow});
        QCOMPARE(shown(dialog, QStringLiteral("name")), table->item(list->selectedRow, 1)->text());
        button(dialog, "pushButton_2")->click();
    }
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestRefBookLists::oneQuestionDeletesEveryTickedRow()
{
    start();
    CRefBookListBase *list = open(m_app->window, QStringLiteral("voltage"));
    QTableWidget *table = tableOf(list);
    // 6, 10 and 35 kV (keys 10, 2, 3): no line, tower type or task uses them.
    for (int row : {1, 2, 3})
        clickCheckBox(table, row);

    // Declined first: one question, nothing deleted, the rows stay ticked and VOLTAGE keeps its 11
    // rows.
    m_app->boxes.answer(QMessageBox::No);
    button(list, "deleteButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Вопрос"));
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Удалить запись?"));
    QCOMPARE(tickedRows(table), (QList<int>{1, 2, 3}));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM VOLTAGE")), QStringLiteral("11"));

    m_app->boxes.clear();
    const QString mark = journalMark(*m_db);
    // Accepted: still one question for all three rows; each is deleted and journalled in list
    // order, 11 - 3 = 8 rows remain, and the list reloads with no ticks and both buttons off.
    m_app->boxes.answer(QMessageBox::Yes);
    button(list, "deleteButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM VOLTAGE WHERE vlt_id IN (10, 2, 3)")), QStringLiteral("0"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM VOLTAGE")), QStringLiteral("8"));
    QCOMPARE(journalSince(*m_db, mark), (QStringList{"INFO|Vintaro.handbook.classUVlForm|Удаление записи с id:10",
                                                     "INFO|Vintaro.handbook.classUVlForm|Удаление записи с id:2",
                                                     "INFO|Vintaro.handbook.classUVlForm|Удаление записи с id:3"}));
    QCOMPARE(rowTexts(table).mid(0, 3), (QStringList{"0.4|-", "110|-", "150|-"}));
    QVERIFY(tickedRows(table).isEmpty());
    QVERIFY(!button(list, "editButton")->isEnabled());
    QVERIFY(!button(list, "deleteButton")->isEnabled());
}

void TestRefBookLists::deletingStopsAtARowStillInUse()
{
    const QString voltageInUse = QStringLiteral(
        "Невозможно удалить класс напряжения. Он используется линиями, типами опор или задачами архива.");
    const QString voltageLine = QStringLiteral("INFO|Vintaro.handbook.classUVlForm|Удаление записи с id:");
    const QString brandInUse = QStringLiteral("Невозможно удалить марку провода. С ней связаны типы проводов.\n"
                                              "Удалите все типы проводов данной марки и повторите операцию удаления.");
    const QString brandLine = QStringLiteral("INFO|Vintaro.handbook.markWiresForm|Марка провода: Удалена строка с id=");
    const QString betaInUse = QStringLiteral("Невозможно удалить коэффициент. Он используется типами проводов.");
    const QString classHasBrands = QStringLiteral(
        "Невозможно удалить класс. С ним связаны марки проводов.\n"
        "Удалите все марки провод принадлежащие данному классу и повторите операцию удаления.");
    // Each case may run setup SQL, ticks rows by key, answers Yes and expects the question box
    // followed by the refusal box when one is given.
    const struct
    {
        const char *name;
        const char *book;
        const char *arrange;
        QList<int> ticked; // keys, in list order
        QString refusal;
        // Deletion goes in list order and stops at the first refused key, so free keys after it
        // stay: in the first case 13 survives because 4 comes before it.
        QList<int> deleted;
        QString journalPrefix; // of each deleted row's line
    } cases[] = {
        // 6 kV (key 10) is free, 110 kV (key 4) carries lines, 750 kV (key 13) is free.
        {"voltage class of a line", "voltage", "", {10, 4, 13}, voltageInUse, {10}, voltageLine},
        {"voltage class of a tower type only", "voltage", "", {8, 13}, voltageInUse, {}, voltageLine},
        {"voltage class of an archived task only", "voltage",
         "INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, user_who_calc) "
         "SELECT 4, '', min(scheme_id), 14, '', now(), 'tester' FROM SCHEME",
         {13, 14}, voltageInUse, {13}, voltageLine},
        // ПС (4) is free, АС (5) has catalogue types, ТК (14) is free.
        {"brand of catalogue types", "brand", "", {4, 5, 14}, brandInUse, {4}, brandLine},
        {"brand of a user type", "brand",
         "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) "
         "VALUES ('ТК-50', 14, 0, 50, 0, 400, 0.9, 3, 1)",
         {14}, brandInUse, {}, brandLine},
        {"coefficient of catalogue types", "beta", "", {2}, betaInUse, {}, QString()},
        {"coefficient of a user type", "beta",
         "INSERT INTO beta_table (id, name, val) VALUES (50, '1', '0,001'), (51, '2', '0,002'), (52, '3', '0,003');"
         "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) "
         "VALUES ('А-35', 3, 35, 0, 95, 0, 0.75, 0.8, 51)",
         {50, 51, 52}, betaInUse, {50}, QString()},
        // Brands are looked for first, so the protection-wire class gets the brand message.
        {"built-in class with brands", "class", "", {4}, classHasBrands, {}, QString()},
        {"built-in class without brands", "class", "", {5},
         QStringLiteral("Невозможно удалить класс. Он используется в программе."), {}, QString()},
        {"user classes around one with brands", "class",
         "INSERT INTO classwires (id, name) VALUES (6, 'Первый'), (7, 'Второй'), (8, 'Третий');"
         "INSERT INTO MARKWIRES (name, description, c_w_id) VALUES ('Н', 'новая', 7)",
         {6, 7, 8}, classHasBrands, {6}, QString()},
        {"unused user class", "class", "", {8}, QString(), {8}, QString()},
    };
    // The cases run in this order on one database; each leaves what the next relies on.
    start();
    // Cases share one database: key 13 survives the first two voltage cases and is deleted in the
    // third, and class 8 survives its neighbour's refusal and is deleted in the last case.
    for (const auto &test : cases) {
        const CaseLabel label(QLatin1String(test.name));
        const QString book = QLatin1String(test.book);
        // An empty setup string runs no SQL.
        if (*test.arrange)
            QVERIFY(m_db->exec(QString::fromUtf8(test.arrange)));
        m_app->boxes.clear();
        CRefBookListBase *list = open(m_app->window, book);
        QTableWidget *table = tableOf(list);
        for (int key : test.ticked) {
            // Rows are looked up by key on every case because earlier deletes shift list
            // positions; a key not found fails the case.
            const int row = rowOfKey(m_app->window, book, key);
            QVERIFY(row >= 0);
            clickCheckBox(table, row);
        }
        const QString mark = journalMark(*m_db);
        m_app->boxes.answer(QMessageBox::Yes);
        button(list, "deleteButton")->click();

        QStringList boxes;
        // Boxes are compared as title:text, in the order they were shown.
        for (const MessageBoxWatcher::Seen &box : m_app->boxes.seen())
            boxes << box.title + QLatin1Char(':') + box.text;
        QStringList expectedBoxes{QStringLiteral("Вопрос:Удалить запись?")};
        if (!test.refusal.isEmpty())
            expectedBoxes << QStringLiteral("Ошибка:") + test.refusal;
        QCOMPARE(boxes, expectedBoxes);
        QStringList lines;
        // A journal line is expected only for a deleted key and only where the book has a prefix;
        // the class and coefficient cases expect none.
        for (int key : test.ticked) {
            QCOMPARE(count(book, key), test.deleted.contains(key) ? 0 : 1);
            if (test.deleted.contains(key) && !test.journalPrefix.isEmpty())
                lines << test.journalPrefix + QString::number(key);
        }
        QCOMPARE(journalSince(*m_db, mark), lines);
        QVERIFY(tickedRows(table).isEmpty());
        // Closing the books makes the next case open a new list after its setup SQL has run.
        closeBooks(m_app->window);
    }
}

void TestRefBookLists::refusedDeleteIsShownAndTheOthersGoOn()
{
    // A table of another program that keeps grade 3 (mean 2 m/s) from being deleted.
    QVERIFY(m_db->exec(QStringLiteral("CREATE TABLE gust_probe (grade int REFERENCES WINDSPEED (w_s_id));"
                                      "INSERT INTO gust_probe VALUES (3)")));
    // This refusal comes from a table outside the program's own use checks: the error box names
    // that table and deletion goes on past it, so keys 2 and 4 go and 3 stays.
    start();
    CRefBookListBase *list = open(m_app->window, QStringLiteral("wind"));
    QTableWidget *table = tableOf(list);
    for (int row : {1, 2, 3}) // keys 2, 3 and 4
        clickCheckBox(table, row);
    const QString mark = journalMark(*m_db);
    m_app->boxes.answer(QMessageBox::Yes);
    button(list, "deleteButton")->click();

    // One question, then one error box for key 3.
    QCOMPARE(m_app->boxes.seen().size(), 2);
    QCOMPARE(m_app->boxes.seen()[1].title, QStringLiteral("Ошибка"));
    QVERIFY(m_app->boxes.seen()[1].text.startsWith(QStringLiteral("Запись не удалена:\n")));
    QVERIFY(m_app->boxes.seen()[1].text.contains(QStringLiteral("gust_probe")));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT w_s_id FROM WINDSPEED WHERE w_s_id IN (2, 3, 4)")), QStringList{"3"});
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{"INFO|Vintaro.handbook.CwindSpeedForm|Удаление строки скорости ветра id:2",
                          "INFO|Vintaro.handbook.CwindSpeedForm|Удаление строки скорости ветра id:4"}));
    // The reloaded list keeps grade 2, key 3, between grade 0 and grade 4.
    QCOMPARE(rowTexts(table).mid(0, 3), (QStringList{"0|Штиль|0|0.2|0", "2|Легкий ветер|1.6|3.3|2",
                                                     "4|Умеренный ветер|5.5|7.9|7"}));
}

void TestRefBookLists::buttonsFollowTheRights_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("no right to create") << false << true << true;
    QTest::newRow("no right to edit") << true << false << true;
    QTest::newRow("no right to delete") << true << true << false;
    QTest::newRow("reading only") << false << false << false;
}

void TestRefBookLists::buttonsFollowTheRights()
{
    QFETCH(bool, create);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    // User probe with password p gets only the rights of this data row, and start logs in as that
    // user.
    QVERIFY(addUser(*m_db, QStringLiteral("probe"), create, edit, remove));
    start(QStringLiteral("probe"), QStringLiteral("p"));
    for (const char *book : {"voltage", "class", "brand", "beta", "wind"}) {
        // Twice: a hidden button stays hidden.
        for (int time = 0; time < 2; ++time) {
            // Each book is opened and closed twice; on the second opening the buttons hidden the
            // first time must still be hidden.
            CRefBookListBase *list = open(m_app->window, QLatin1String(book));
            QVERIFY2(tableOf(list)->rowCount() > 0, book);
            // Each button is visible exactly when its right is granted; Close is visible for every
            // user.
            QCOMPARE(button(list, "addButton")->isVisible(), create);
            QCOMPARE(button(list, "editButton")->isVisible(), edit);
            QCOMPARE(button(list, "deleteButton")->isVisible(), remove);
            QVERIFY(button(list, "closeButton")->isVisible());
            button(list, "closeButton")->click();
        }
    }
}

QTEST_MAIN(TestRefBookLists)
#include "tst_refbooklists.moc"
