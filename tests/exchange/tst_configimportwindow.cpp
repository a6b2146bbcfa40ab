/*
 * Drives the configuration-file import window and its preview inside a started program that is
 * logged into one test database shared by the whole run. Most cases pick a kind with a radio
 * button, answer the file dialog with bytes written to the work directory, and run import to fill
 * the preview's read tree. They then drop read segments onto database lines with synthetic drag
 * events; these drops stay pending moves until the preview's import button writes them. Message
 * boxes are captured by m_app->boxes. Cases that write rows delete them again.
 */
#include "data/CurrentUser.h"
#include "exchange/CarchiveTaskForm.h"
#include "exchange/CimportCfg.h"
#include "exchange/CpreviewImport.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/HandbookLink.h"
#include "input/CLoadArchiveTask_AddData.h"
#include "input/CNewTask.h"
#include "tests/app/StartedProgram.h"
#include "tests/input/ModalDialogs.h"
#include "tests/support/ConfigFileFixtures.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TreeItems.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace ConfigFixtures;

namespace {

// Three AC records on lines 3, 1, 3; cross-sections of АС-70/11 (SAl 70,
// Sst 11) are laid over the field values so that the segments can be written.
QByteArray linesThreeOneThree()
{
    // Three records, built with no header options; the line numbers 3, 1, 3 give the read tree two
    // line items.
    QByteArray bytes = acFile({}, {{QStringLiteral("ПС А"), QStringLiteral("оп. 1"), QStringLiteral("АС-70"), 3, 3, 0, 0, 1.14},
                                   {QStringLiteral("ПС Б"), QStringLiteral("оп. 2"), QStringLiteral("АС-70"), 1, 3, 0, 0, 1.14},
                                   {QStringLiteral("оп. 1"), QStringLiteral("O'Brien"), QStringLiteral("АС-70"), 3, 3, 0, 0, 1.14}});
    // Each pass replaces 8 bytes with the encoded pair 70, 11 at 569, 1062 and 1555 for k = 0, 1,
    // 2. The segments written later resolve to wire key 6.
    for (int k = 0; k < 3; ++k) {
        Bytes cross;
        cross.real(70).real(11);
        bytes.replace(428 + k * 493 + 141, 8, cross.data);
    }
    return bytes;
}

QImage imageOf(const QIcon &icon)
{
    // Renders at 24 × 27, the database tree's icon size, in one pixel format, so two icons compare
    // pixel by pixel.
    return icon.pixmap(24, 27).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestConfigImportWindow : public QObject
{
    Q_OBJECT

private:
    // Created before the program starts, so it also sees warnings raised during start; it must
    // stay empty at both ends of the run.
    std::unique_ptr<SlotWarnings> m_warnings;
    std::unique_ptr<TestDatabase> m_db;
    // One program for all cases; its boxes member records every message box and supplies queued
    // answers.
    std::unique_ptr<StartedProgram> m_app;
    // Class key 4; many cases expect Старый to be its only child.
    int m_line = 0;        // "ВЛ Импорт", holding the segment "Старый"
    // Class key 9, with no segments.
    int m_emptyLine = 0;   // "ВЛ Пустая"

    // The program's own import window, so its state carries over between cases except for what
    // init resets.
    CimportCfg *window() const { return m_app->window.importCfg; }
    CpreviewImport *preview() const { return window()->preview(); }
    // findChild gives null when no child has that object name.
    template <typename T> T *child(const char *name) const { return window()->findChild<T *>(QLatin1String(name)); }
    template <typename T> T *previewChild(const char *name) const
    {
        return preview()->findChild<T *>(QLatin1String(name));
    }
    QTreeWidget *dbTree() const { return previewChild<QTreeWidget>("substationLineTreeWidget"); }
    QTreeWidget *readTree() const { return previewChild<QTreeWidget>("treeView2"); }
    QPushButton *importButton() const { return child<QPushButton>("importButton"); }
    QLineEdit *pathBox() const { return child<QLineEdit>("pathBox"); }

    // Writes the bytes under the database's work directory, replacing any earlier file of that
    // name, and returns the full path.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_db->workDir() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Chooses the kind and the file and runs the import command.
    void importFile(QRadioButton *kind, const QString &name, const QByteArray &bytes)
    {
        // The kind is chosen first because switching kind clears the path and disables import, so
        // the file must be chosen after it.
        kind->click();
        // The queued answer serves the openFile click while dialogs is alive.
        FileDialogAnswers dialogs;
        dialogs.answer(writeFile(name, bytes));
        child<QPushButton>("openFile")->click();
        // Cleared just before import, so the caller sees only the boxes raised by reading the
        // file.
        m_app->boxes.clear();
        importButton()->click();
    }
    QRadioButton *radio(const char *name) const { return child<QRadioButton>(name); }
    QTreeWidgetItem *dbItem(const QString &name) const { return treeItemNamed(dbTree(), name); }
    QTreeWidgetItem *readItem(const QString &name) const { return treeItemNamed(readTree(), name); }
    // The line's items below it: caption, key and a "*" for a green copy.
    QStringList childrenOf(const QTreeWidgetItem *item) const
    {
        QStringList lines;
        for (int i = 0; i < item->childCount(); ++i) {
            const QTreeWidgetItem *c = item->child(i);
            lines.append(c->text(0) + QLatin1Char('#') + c->text(1)
                         + (c->background(0).color() == QColor(Qt::green) ? QStringLiteral("*") : QString()));
        }
        return lines;
    }
    // Drags a read segment into the database tree's viewport and drops it on a
    // point there, as a drag delivers it: enter, move, drop.
    void dragTo(const QString &segment, const QPoint &position)
    {
        // The read tree's current item marks which segment is dragged; the payload stays empty.
        readTree()->setCurrentItem(readItem(segment));
        QMimeData mime;
        // The MIME format Qt item views use for dragged items.
        mime.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(position, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        // Item views take drag events on their viewport, so all three events go there in the order
        // a real drag delivers them.
        QApplication::sendEvent(dbTree()->viewport(), &enter);
        QDragMoveEvent move(position, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dbTree()->viewport(), &move);
        QDropEvent drop(position, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dbTree()->viewport(), &drop);
    }
    void dragOnto(const QString &segment, const QString &target)
    {
        QTreeWidgetItem *item = dbItem(target);
        // An item under a collapsed parent has an empty visual rect. Expanding the ancestors,
        // laying the tree out and scrolling make the centre a point on the item.
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        dbTree()->doItemsLayout();
        dbTree()->scrollToItem(item);
        dragTo(segment, dbTree()->visualItemRect(item).center());
    }
    void click(const QString &name)
    {
        QTreeWidgetItem *item = dbItem(name);
        QVERIFY(item);
        // Emits the click signal directly instead of sending mouse events.
        emit dbTree()->itemClicked(item, 0);
    }
    // Captions in the order add, edit, delete, add-sub.
    QStringList buttonTexts() const
    {
        QStringList texts;
        for (const char *name : {"addButton", "editButton", "deleteButton", "addSubButton"})
            texts.append(previewChild<QPushButton>(name)->text());
        return texts;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuCommandShowsTheWindow();
    void kindSwitchAndShowingAgain();
    void fileProblems_data();
    void fileProblems();
    void whatIsNoFileIsNotRead_data();
    void whatIsNoFileIsNotRead();
    void readTreesByKind();
    void onlySegmentsAreDragged_data();
    void onlySegmentsAreDragged();
    void dropsOnEachLevel_data();
    void dropsOnEachLevel();
    void clickingRelabelsTheButtons();
    void arrowKeysActAsClicks();
    void resetUndoesTheMoves();
    void importWritesTheMoves();
    void importSaysWhatItSkipped();
    void refusedImportKeepsTheMoves();
    void archiveRepeatsTheImportedTask();
    void lineIcons();
    void buttonsHiddenWithoutRights();
    void deleteAsksAndRemovesTheLine();
    void addOpensTheDialogAfterOfferingToSave();
};

void TestConfigImportWindow::initTestCase()
{
    m_warnings.reset(new SlotWarnings);
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    // Network, then substation, then two lines on that substation for both ends.
    const QString network = m_db->scalar("INSERT INTO STATION (name) VALUES ('Сеть импорта') RETURNING id");
    const QString substation =
        m_db->scalar("INSERT INTO SUBSTATION (name, bs_id) VALUES ('ПС Импорт', " + network + ") RETURNING sbs_id");
    m_line = m_db->scalar("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('ВЛ Импорт', " + substation +
                          ", " + substation + ", 4) RETURNING l_id")
                 .toInt();
    m_emptyLine = m_db->scalar("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('ВЛ Пустая', " +
                               substation + ", " + substation + ", 9) RETURNING l_id")
                      .toInt();
    // Старый has length 3, one wire and wire key 1.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                      "VALUES ('Старый', %1, 3, 1, 1)")
                           .arg(m_line)));
    // The ini is written before the program starts, so the program logs in from it.
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
    QCOMPARE(m_warnings->seen(), QStringList());
}

void TestConfigImportWindow::cleanupTestCase()
{
    // Any warning raised during the cases fails the run here.
    QCOMPARE(m_warnings->seen(), QStringList());
    // The program goes before the database and the warning collector last.
    m_app.reset();
    m_db.reset();
    m_warnings.reset();
}

void TestConfigImportWindow::init()
{
    // buttonsHiddenWithoutRights lowers these rights, so each case starts with all three granted.
    g_isCalcCreate = g_isCalcEdit = g_isCalcDelete = 1;
    // Hiding and showing again puts the window back on the AC kind, as kindSwitchAndShowingAgain
    // checks; the preview starts hidden.
    preview()->hide();
    window()->hide();
    window()->show();
}

void TestConfigImportWindow::menuCommandShowsTheWindow()
{
    window()->hide();
    // The main window's menu command that opens the import window.
    m_app->window.findChild<QAction *>(QStringLiteral("action_23"))->trigger();
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->parentWidget(), &m_app->window);
    QVERIFY(window()->isWindow());
    QCOMPARE(window()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Импорт конфигурационного файла"));
    // The form is 487 × 184; the offscreen fonts make the layout ask a few pixels more.
    QCOMPARE(window()->width(), 487);
    QVERIFY(window()->height() >= 184 && window()->height() <= 200);
    QCOMPARE(child<QGroupBox>("groupBox")->title(), QStringLiteral("Тип схемы"));
    QCOMPARE(radio("radioButton")->text(), QStringLiteral("Переменный ток"));
    QCOMPARE(radio("radioButton_2")->text(), QStringLiteral("Постоянный ток"));
    QCOMPARE(radio("radioButton_3")->text(), QStringLiteral("Трос"));
    QVERIFY(radio("radioButton")->isChecked());
    QVERIFY(!importButton()->isEnabled());
    QCOMPARE(preview()->parentWidget(), window());
    QVERIFY(preview()->isWindow());
    QCOMPARE(preview()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(preview()->size(), QSize(832, 488));
    QCOMPARE(preview()->windowTitle(), QStringLiteral("Импорт конфигурационного файла"));
    // The key column is hidden in both trees; childrenOf and the read listings still read it.
    QVERIFY(dbTree()->header()->isSectionHidden(1));
    QVERIFY(readTree()->header()->isSectionHidden(1));

    // The filter follows the kind.
    const QList<QPair<const char *, QString>> kinds{{"radioButton_2", "Конфигурационные файлы (*.vnt)"},
                                                    {"radioButton_3", "Конфигурационные файлы (*.dat)"},
                                                    {"radioButton", "Конфигурационные файлы (*.dat)"}};
    // An empty answer cancels the dialog. Each pass has its own dialogs object, and the list ends
    // on AC, so the window is left on that kind.
    for (const auto &kind : kinds) {
        radio(kind.first)->click();
        FileDialogAnswers dialogs;
        dialogs.answer(QString());
        child<QPushButton>("openFile")->click();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().filter, kind.second);
        QCOMPARE(dialogs.requests().first().caption, QStringLiteral("Открыть"));
        QCOMPARE(dialogs.requests().first().parent, window());
    }
    child<QPushButton>("closeButton")->click();
    QVERIFY(!window()->isVisible());
}

void TestConfigImportWindow::kindSwitchAndShowingAgain()
{
    {
        // Two answers for the two clicks, in order; the second, empty, cancels.
        FileDialogAnswers dialogs;
        dialogs.answer(QStringLiteral("/data/сеть.dat"));
        dialogs.answer(QString());
        child<QPushButton>("openFile")->click();
        QCOMPARE(pathBox()->text(), QStringLiteral("/data/сеть.dat"));
        QVERIFY(importButton()->isEnabled());
        // Cancelling keeps the path and the command.
        child<QPushButton>("openFile")->click();
        QCOMPARE(pathBox()->text(), QStringLiteral("/data/сеть.dat"));
        QVERIFY(importButton()->isEnabled());
    }
    // Switching to DC clears the path and disables import.
    radio("radioButton_2")->click();
    QCOMPARE(pathBox()->text(), QString());
    QVERIFY(!importButton()->isEnabled());
    {
        FileDialogAnswers dialogs;
        dialogs.answer(QStringLiteral("/data/сеть.vnt"));
        child<QPushButton>("openFile")->click();
    }
    // After showing again, the kind is back to AC but the DC path remains, and import stays off
    // until a file is chosen again.
    window()->hide();
    window()->show();
    QVERIFY(radio("radioButton")->isChecked());
    QVERIFY(!radio("radioButton_2")->isChecked());
    QCOMPARE(pathBox()->text(), QStringLiteral("/data/сеть.vnt"));
    QVERIFY(!importButton()->isEnabled());
    // The kind shown is the kind read: the next file is asked for as an AC file.
    FileDialogAnswers dialogs;
    dialogs.answer(QString());
    child<QPushButton>("openFile")->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().filter, QStringLiteral("Конфигурационные файлы (*.dat)"));
}

void TestConfigImportWindow::fileProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Empty bytes mean no file is written, and fileProblems points the path at a missing нет.dat.
    QTest::newRow("no such file") << "radioButton" << QByteArray() << "Не удалось открыть файл";
    // The first 1000 bytes of a sample whose header and records need 1907.
    QTest::newRow("cut AC file") << "radioButton" << sampleAcFile().left(1000)
                                 << "Файл поврежден: длина файла 1000 байт, а его заголовок и записи занимают 1907 байт";
    QByteArray elevenLines = sampleDcFile();
    // Overwrites a 32-bit little-endian count at dcEntryOffset(0) with 11, one above the allowed
    // 10.
    qToLittleEndian<qint32>(11, elevenLines.data() + dcEntryOffset(0));
    QTest::newRow("DC entry of 11 lines") << "radioButton_2" << elevenLines
                                          << "Файл поврежден: раздел 1: число линий 11 (допустимо от 0 до 10)";
    // A Tros file made of one 32-bit -1 and nothing else.
    QTest::newRow("protection-wire count -1") << "radioButton_3" << Bytes().int32(-1).data
                                              << "Файл поврежден: отрицательное число записей (-1)";
}

void TestConfigImportWindow::fileProblems()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // A good file first: its trees must survive the bad one.
    importFile(radio("radioButton"), QStringLiteral("хороший.dat"), linesThreeOneThree());
    // Hidden so the check below shows that the bad file does not open the preview again.
    preview()->hide();
    const QStringList before = indentedTreeLines(readTree(), 2);
    // Clicking the kind clears the path, so the path is typed in directly and import is enabled by
    // hand, with no dialog involved.
    radio(kind.toLatin1().constData())->click();
    pathBox()->setText(bytes.isEmpty() ? m_db->workDir() + QStringLiteral("/нет.dat")
                                       : writeFile(QStringLiteral("плохой.dat"), bytes));
    importButton()->setEnabled(true);
    m_app->boxes.clear();
    importButton()->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    QCOMPARE(m_app->boxes.seen().first().text, text);
    QVERIFY(!preview()->isVisible());
    // The trees of the good file stay as they were.
    QCOMPARE(indentedTreeLines(readTree(), 2), before);
    QVERIFY(window()->isVisible());
}

void TestConfigImportWindow::whatIsNoFileIsNotRead_data()
{
    // The NonFileTarget rows supply an int kind column.
    NonFileTarget::addRows();
}

// A pipe would hold the window until a writer came, and a device that reads
// without end would fill the memory; the user reads why neither is read.
void TestConfigImportWindow::whatIsNoFileIsNotRead()
{
    QFETCH(int, kind);
    // The data tag names the file, so each row gets its own path.
    const QString path = m_db->workDir() + QStringLiteral("/%1.dat").arg(QString::fromUtf8(QTest::currentDataTag()));
    const NonFileTarget target(path, NonFileTarget::Kind(kind));
    QVERIFY(target.made());
    preview()->hide();
    radio("radioButton")->click();
    pathBox()->setText(path);
    importButton()->setEnabled(true);
    m_app->boxes.clear();

    importButton()->click();

    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Не удалось открыть файл: ") + NonFileTarget::readReason(NonFileTarget::Kind(kind)));
    QVERIFY(!preview()->isVisible());
    // The refused read leaves the target as it was made.
    QVERIFY(target.unchanged());
}

void TestConfigImportWindow::readTreesByKind()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    QVERIFY(preview()->isVisible());
    QCOMPARE(indentedTreeLines(readTree(), 2),
             (QStringList{"Линия 3#", "  ПС А/оп. 1#0", "  оп. 1/O'Brien#2", "Линия 1#", "  ПС Б/оп. 2#1"}));
    dragOnto(QStringLiteral("ПС Б/оп. 2"), QStringLiteral("ВЛ Импорт"));
    QCOMPARE(preview()->pendingMoves().size(), 1);
    // A second file replaces the trees: nothing of the first stays, its moves neither.
    importFile(radio("radioButton_2"), QStringLiteral("dc.vnt"), sampleDcFile());
    // ВЛ Импорт is back to Старый alone: the copy dropped from the AC file is gone.
    QCOMPARE(childrenOf(dbItem(QStringLiteral("ВЛ Импорт"))).size(), 1);
    QVERIFY(preview()->pendingMoves().isEmpty());
    // DC trees have three levels: entry, line, segment.
    QCOMPARE(indentedTreeLines(readTree(), 2),
             (QStringList{"Подстанция А#", "  А0-А10#", "    ПС А/оп. 1#0", "    оп. 1/оп. 9#1", "  А1-А11#",
                          "    ПС А/ПС В#2", "Подстанция Б#", "  Б0-Б10#"}));
    importFile(radio("radioButton_3"), QStringLiteral("tros.dat"), sampleTrosFile());
    // The Tros tree has the same line-and-segment shape as the AC tree.
    QCOMPARE(indentedTreeLines(readTree(), 2),
             (QStringList{"Линия 2#", "  ПС Северная/оп. 7#0", "  оп. 7/ПС Южная#1"}));
    QVERIFY(dbItem(QStringLiteral("ВЛ Импорт")));
    QVERIFY(preview()->pendingMoves().isEmpty());
}

void TestConfigImportWindow::onlySegmentsAreDragged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("record"); // the moved record, or -1 when nothing moves
    QTest::newRow("AC line") << "radioButton" << "Линия 3" << -1;
    QTest::newRow("AC segment") << "radioButton" << "оп. 1/O'Brien" << 2;
    QTest::newRow("DC entry") << "radioButton_2" << "Подстанция А" << -1;
    QTest::newRow("DC line") << "radioButton_2" << "А1-А11" << -1;
    QTest::newRow("DC segment") << "radioButton_2" << "ПС А/ПС В" << 2;
}

void TestConfigImportWindow::onlySegmentsAreDragged()
{
    QFETCH(QString, kind);
    QFETCH(QString, item);
    QFETCH(int, record);
    const bool dc = kind == QLatin1String("radioButton_2");
    importFile(radio(kind.toLatin1().constData()), dc ? QStringLiteral("dc.vnt") : QStringLiteral("ac.dat"),
               dc ? sampleDcFile() : linesThreeOneThree());
    dragOnto(item, QStringLiteral("ВЛ Импорт"));
    // A moved segment leaves the read tree, so the item is still there only when nothing moved.
    QCOMPARE(bool(readItem(item)), record < 0);
    QCOMPARE(preview()->pendingMoves().size(), record < 0 ? 0 : 1);
    if (record >= 0)
        QCOMPARE(preview()->pendingMoves().first().record, record);
}

void TestConfigImportWindow::dropsOnEachLevel_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("taken");
    QTest::newRow("network") << "Сеть импорта" << false;
    QTest::newRow("substation") << "ПС Импорт" << false;
    QTest::newRow("segment") << "Старый" << false;
    // An empty target selects a drop on empty space.
    QTest::newRow("empty space") << QString() << false;
    QTest::newRow("line") << "ВЛ Импорт" << true;
}

void TestConfigImportWindow::dropsOnEachLevel()
{
    QFETCH(QString, target);
    QFETCH(bool, taken);
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    if (target.isEmpty())
        dragTo(QStringLiteral("ПС Б/оп. 2"), QPoint(5, dbTree()->viewport()->height() - 3));
    else
        dragOnto(QStringLiteral("ПС Б/оп. 2"), target);
    QCOMPARE(bool(readItem(QStringLiteral("ПС Б/оп. 2"))), !taken);
    QCOMPARE(preview()->pendingMoves().size(), taken ? 1 : 0);
    const QStringList below = childrenOf(dbItem(QStringLiteral("ВЛ Импорт")));
    if (!taken) {
        // ВЛ Импорт still holds only Старый. Its key column is taken from the row itself because
        // it is a database id.
        QCOMPARE(below, QStringList{QStringLiteral("Старый#") + below.first().section('#', 1)});
        return;
    }
    // The move records the target line's id, the index of the dragged record (1 for ПС Б/оп. 2)
    // and its caption.
    QCOMPARE(preview()->pendingMoves().first().line, m_line);
    QCOMPARE(preview()->pendingMoves().first().record, 1);
    QCOMPARE(preview()->pendingMoves().first().caption, QStringLiteral("ПС Б/оп. 2"));
    QCOMPARE(below.last(), QStringLiteral("ПС Б/оп. 2#1*"));
    preview()->grab().save(screenshotPath(QStringLiteral("config-preview.png")));
    window()->grab().save(screenshotPath(QStringLiteral("config-import-window.png")));
    // The line item of the read tree stays, now empty.
    QCOMPARE(readItem(QStringLiteral("Линия 1"))->childCount(), 0);
}

void TestConfigImportWindow::clickingRelabelsTheButtons()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    // Before any click the form's texts match no command.
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\nподстанцию", "Изменить\nподстанцию", "Удалить\nподстанцию",
                                         "Добавить\nлинию"}));
    click(QStringLiteral("Сеть импорта"));
    // The captions set by clicks have a space after the line break, unlike the form's own texts.
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\n эл.сеть", "Изменить\n эл.сеть", "Удалить\n эл.сеть",
                                         "Добавить\n подстанцию"}));
    click(QStringLiteral("ПС Импорт"));
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\n подстанцию", "Изменить\n подстанцию", "Удалить\n подстанцию",
                                         "Добавить\n линию"}));
    click(QStringLiteral("ВЛ Импорт"));
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\n линию", "Изменить\n линию", "Удалить\n линию",
                                         "Добавить\n участок"}));
    // The handbook form follows the selection: a line click sets selectedLineId.
    CsubstationLineForm *book = g_handbookLink->substationLineForm;
    QCOMPARE(book->selectedLineId, m_line);
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Импорт"));
    // The green dropped copy is not in the database, so edit and delete are disabled and add-sub
    // is hidden.
    click(QStringLiteral("ПС А/оп. 1"));
    QCOMPARE(buttonTexts().mid(0, 3),
             (QStringList{"Добавить\n участок", "Изменить\n участок", "Удалить\n участок"}));
    QVERIFY(!previewChild<QPushButton>("editButton")->isEnabled());
    QVERIFY(!previewChild<QPushButton>("deleteButton")->isEnabled());
    QVERIFY(previewChild<QPushButton>("addSubButton")->isHidden());
    click(QStringLiteral("Старый"));
    QVERIFY(previewChild<QPushButton>("editButton")->isEnabled());
    QVERIFY(previewChild<QPushButton>("deleteButton")->isEnabled());
    // For a stored segment, the selected id is the one in its key column.
    QCOMPARE(book->selectedSegmentId, dbItem(QStringLiteral("Старый"))->text(1).toInt());
    // The sub-level button stays hidden after a segment was clicked.
    click(QStringLiteral("ПС Импорт"));
    QVERIFY(previewChild<QPushButton>("addSubButton")->isHidden());
}

void TestConfigImportWindow::arrowKeysActAsClicks()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    CsubstationLineForm *book = g_handbookLink->substationLineForm;
    QTreeWidgetItem *line = dbItem(QStringLiteral("ВЛ Импорт"));
    for (QTreeWidgetItem *up = line->parent(); up; up = up->parent())
        up->setExpanded(true);
    dbTree()->doItemsLayout();
    dbTree()->scrollToItem(line);
    // A real mouse click here, so the key presses below start from the tree's own current item.
    QTest::mouseClick(dbTree()->viewport(), Qt::LeftButton, {}, dbTree()->visualItemRect(line).center());
    QCOMPARE(book->selectedLineId, m_line);
    // Kept so the check after the Up presses can see that the same substation is reached again.
    const QString substation = QString::number(book->selectedSubstationId);

    // Down passes the collapsed line to the next one; the buttons act on it.
    QTest::keyClick(dbTree(), Qt::Key_Down);
    QCOMPARE(dbTree()->selectedItems(), QList<QTreeWidgetItem *>{dbItem(QStringLiteral("ВЛ Пустая"))});
    QCOMPARE(book->selectedLineId, m_emptyLine);
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\n линию", "Изменить\n линию", "Удалить\n линию",
                                         "Добавить\n участок"}));
    // Up twice reaches the substation above them.
    QTest::keyClick(dbTree(), Qt::Key_Up);
    QTest::keyClick(dbTree(), Qt::Key_Up);
    QCOMPARE(buttonTexts(), (QStringList{"Добавить\n подстанцию", "Изменить\n подстанцию", "Удалить\n подстанцию",
                                         "Добавить\n линию"}));
    QCOMPARE(QString::number(book->selectedSubstationId), substation);
    QCOMPARE(dbTree()->selectedItems(), QList<QTreeWidgetItem *>{dbItem(QStringLiteral("ПС Импорт"))});
}

void TestConfigImportWindow::resetUndoesTheMoves()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Импорт"));
    dragOnto(QStringLiteral("ПС Б/оп. 2"), QStringLiteral("ВЛ Пустая"));
    QCOMPARE(preview()->pendingMoves().size(), 2);
    // Clear drops every pending move at once.
    previewChild<QPushButton>("clearButton")->click();
    QVERIFY(preview()->pendingMoves().isEmpty());
    // The read tree returns to the file's order.
    QCOMPARE(indentedTreeLines(readTree(), 2),
             (QStringList{"Линия 3#", "  ПС А/оп. 1#0", "  оп. 1/O'Brien#2", "Линия 1#", "  ПС Б/оп. 2#1"}));
    // The green copies are gone from both database lines.
    QCOMPARE(dbItem(QStringLiteral("ВЛ Пустая"))->childCount(), 0);
    QCOMPARE(dbItem(QStringLiteral("ВЛ Импорт"))->childCount(), 1);
}

void TestConfigImportWindow::importWritesTheMoves()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    const int tasksBefore = m_db->scalar("SELECT count(*) FROM TASK").toInt();
    // Two moves onto ВЛ Импорт, which already holds Старый, and one onto ВЛ Пустая.
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Импорт"));
    dragOnto(QStringLiteral("оп. 1/O'Brien"), QStringLiteral("ВЛ Импорт"));
    dragOnto(QStringLiteral("ПС Б/оп. 2"), QStringLiteral("ВЛ Пустая"));
    m_app->boxes.clear();
    previewChild<QPushButton>("importButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("ПК Винтаро-4.0 - импорт"));
    // Three segments and one task: only ВЛ Импорт gets a task, as the counts below check.
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Импорт успешно завершён\n\nЗаписано участков: 3, расчетов: 1."));
    QVERIFY(preview()->pendingMoves().isEmpty());
    // The rebuilt tree shows the stored rows, none of them green.
    QCOMPARE(childrenOf(dbItem(QStringLiteral("ВЛ Импорт"))).size(), 3);
    QVERIFY(!childrenOf(dbItem(QStringLiteral("ВЛ Импорт"))).join(' ').contains('*'));
    // Length 4.25 comes from the file records, and wire key 6 from the 70/11 laid over them.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, length, t_w_id FROM LINESEGMENT WHERE l_id=%1 ORDER BY l_s_id")
                            .arg(m_line)),
             (QStringList{"Старый|3|1", "ПС А/оп. 1|4.25|6", "оп. 1/O'Brien|4.25|6"}));
    QCOMPARE(m_db->scalar("SELECT count(*) FROM TASK").toInt(), tasksBefore + 1);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE l_id=%1").arg(m_line)), QStringLiteral("1"));
    // The database is shared across cases, so the task and every segment except Старый are deleted
    // again.
    m_db->exec(QStringLiteral("DELETE FROM TASK WHERE l_id=%1; DELETE FROM LINESEGMENT WHERE name <> 'Старый'")
                   .arg(m_line));
}

void TestConfigImportWindow::importSaysWhatItSkipped()
{
    // Cross-sections 27.25/28.25 mm² match no catalogue wire type.
    importFile(radio("radioButton"), QStringLiteral("unknown.dat"),
               acFile({}, {{QStringLiteral("ПС Х"), QStringLiteral("оп. 9"), QStringLiteral("АС-70"), 1, 3, 0, 0, 1.14}}));
    const QString segments = QStringLiteral("SELECT count(*) FROM LINESEGMENT");
    const QString before = m_db->scalar(segments);
    dragOnto(QStringLiteral("ПС Х/оп. 9"), QStringLiteral("ВЛ Пустая"));
    m_app->boxes.clear();
    previewChild<QPushButton>("importButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("ПК Винтаро-4.0 - импорт"));
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Импорт не выполнен: ни один участок не записан.\n\nЗаписано участков: 0, расчетов: 0.\n\n"
                            "Не записаны участки, сечения которых (алюминий/сталь) нет в справочнике проводов:\n"
                            "ПС Х/оп. 9 (27.25/28.25)"));
    // Nothing was written.
    QCOMPARE(m_db->scalar(segments), before);

    // Nothing dragged: nothing to write, and no success is claimed.
    m_app->boxes.clear();
    previewChild<QPushButton>("importButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Нечего записывать: перетащите участки файла на линии базы данных."));
}

void TestConfigImportWindow::refusedImportKeepsTheMoves()
{
    // Every LINESEGMENT insert raises with the text the error box must show.
    QVERIFY(m_db->exec("CREATE FUNCTION refuse_segment() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'участки не принимаются'; END$$;"
                       "CREATE TRIGGER refuse BEFORE INSERT ON LINESEGMENT FOR EACH ROW "
                       "EXECUTE FUNCTION refuse_segment();"));
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Пустая"));
    m_app->boxes.clear();
    previewChild<QPushButton>("importButton")->click();
    // Dropped straight after the click and before any check, so a failing comparison cannot leave
    // the trigger active for later cases.
    QVERIFY(m_db->exec("DROP TRIGGER refuse ON LINESEGMENT; DROP FUNCTION refuse_segment();"));
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Импорт не выполнен, база данных не изменена:\nучастки не принимаются"));
    // A refused import keeps the pending move and the green copy, ready to try again.
    QCOMPARE(preview()->pendingMoves().size(), 1);
    QCOMPARE(childrenOf(dbItem(QStringLiteral("ВЛ Пустая"))), QStringList{QStringLiteral("ПС А/оп. 1#0*")});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT WHERE l_id=%1").arg(m_emptyLine)),
             QStringLiteral("0"));
}

void TestConfigImportWindow::archiveRepeatsTheImportedTask()
{
    // The empty line gets records 0 and 2 around a move elsewhere: its task covers both its segments.
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Пустая"));
    dragOnto(QStringLiteral("ПС Б/оп. 2"), QStringLiteral("ВЛ Импорт"));
    dragOnto(QStringLiteral("оп. 1/O'Brien"), QStringLiteral("ВЛ Пустая"));
    previewChild<QPushButton>("importButton")->click();
    // The newest task of the empty line, which got a task because it held record 0 when the run
    // came back to it.
    const QString task = m_db->scalar(QStringLiteral("SELECT max(task_id) FROM TASK WHERE l_id=%1").arg(m_emptyLine));
    QVERIFY(!task.isEmpty());
    preview()->hide();
    window()->hide();

    CarchiveTaskForm *archive = m_app->window.archiveTaskForm;
    archive->show();
    auto *table = archive->findChild<QTableWidget *>(QStringLiteral("tableWidget1"));
    // Column 7 holds the task id; column 6 holds the repeat button as a cell widget.
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 7) && table->item(r, 7)->text() == task)
            row = r;
    QVERIFY(row >= 0);
    // The row is scrolled into view and pending events are run before its button is taken.
    table->scrollToItem(table->item(row, 0));
    QApplication::processEvents();
    auto *repeat = qobject_cast<QPushButton *>(table->cellWidget(row, 6));
    QVERIFY(repeat);
    m_app->boxes.clear();
    // An AC task stored without a tower: the repeat asks for one and keeps it.
    bool asked = false;
    // Answers the dialog asking for a tower: it picks П110-5 and confirms.
    whenShown<CLoadArchiveTask_AddData>([&](CLoadArchiveTask_AddData *dialog) {
        asked = true;
        QComboBox *towers = dialog->findChild<QComboBox *>(QStringLiteral("OporaComboBox"));
        towers->setCurrentIndex(towers->findText(QStringLiteral("П110-5")));
        dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    });
    repeat->click();
    QVERIFY(asked);
    // The chosen tower data is stored in opory, which the import left NULL.
    QCOMPARE(m_db->scalar("SELECT opory FROM TASK WHERE task_id=" + task), QStringLiteral("3;5.8;6.3;4.51774"));
    // Both records have the weather of base 0: air 18.25, wind 19.25 at 20.25°, wall 22.25.
    const CNewTask *panel = m_app->window.taskPanel;
    // The panel gets both segments of the task.
    QCOMPARE(panel->segments.size(), 2);
    QCOMPARE(panel->segments.at(1).T, 18.25);
    QCOMPARE(panel->segments.at(1).Vv, 19.25);
    QCOMPARE(panel->segments.at(0).Ang, 20.25);
    // No box said that the restore was impossible.
    QVERIFY(!m_app->boxes.sawText(QStringLiteral("Восстановление из архива невозможно")));
    archive->hide();
    // Both lines got tasks from this import, so both sets are deleted, along with the new
    // segments.
    m_db->exec(QStringLiteral("DELETE FROM TASK WHERE l_id IN (%1, %2); DELETE FROM LINESEGMENT WHERE name <> 'Старый'")
                   .arg(m_line)
                   .arg(m_emptyLine));
}

void TestConfigImportWindow::lineIcons()
{
    // 0.4 kV (vlt_id 9) and a class whose name is no number both get the pole below 2 kV.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO VOLTAGE (vlt_id, name) VALUES (99, 'x'); "
                                      "INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) "
                                      "SELECT 'ВЛ без класса', sbs_id, sbs_id, 99 FROM LINE WHERE l_id=%1")
                           .arg(m_line)));
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    QCOMPARE(imageOf(dbItem(QStringLiteral("ВЛ Пустая"))->icon(0)), imageOf(QIcon(QStringLiteral(":/powerlinepole1.png"))));
    QCOMPARE(imageOf(dbItem(QStringLiteral("ВЛ без класса"))->icon(0)),
             imageOf(QIcon(QStringLiteral(":/powerlinepole1.png"))));
    QCOMPARE(imageOf(dbItem(QStringLiteral("ВЛ Импорт"))->icon(0)), imageOf(QIcon(QStringLiteral(":/powerlinepole110.png"))));
    QCOMPARE(imageOf(dbItem(QStringLiteral("Старый"))->icon(0)), imageOf(QIcon(QStringLiteral(":/linedown.png"))));
    QCOMPARE(imageOf(dbItem(QStringLiteral("ПС Импорт"))->icon(0)), imageOf(QIcon(QStringLiteral(":/powersubstation.png"))));
    // The tree's icon size matches the size imageOf renders at.
    QCOMPARE(dbTree()->iconSize(), QSize(24, 27));
    // Removes the line and class added above.
    m_db->exec("DELETE FROM LINE WHERE name = 'ВЛ без класса'; DELETE FROM VOLTAGE WHERE vlt_id = 99");
}

void TestConfigImportWindow::buttonsHiddenWithoutRights()
{
    // A fresh preview: the rights are applied when it is shown.
    g_isCalcCreate = 0;
    g_isCalcEdit = 1;
    g_isCalcDelete = 0;
    CpreviewImport fresh(window());
    fresh.show();
    // isHidden reads the widget's own flag, whatever its parents show.
    const auto shown = [&fresh](const char *name) { return !fresh.findChild<QPushButton *>(name)->isHidden(); };
    QVERIFY(!shown("addButton"));
    QVERIFY(!shown("addSubButton"));
    QVERIFY(!shown("importButton"));
    QVERIFY(shown("editButton"));
    QVERIFY(!shown("deleteButton"));
    QVERIFY(shown("clearButton"));
    g_isCalcCreate = 1;
    g_isCalcEdit = 0;
    g_isCalcDelete = 1;
    CpreviewImport other(window());
    other.show();
    // isVisible also needs the parents shown; init left the import window visible.
    QVERIFY(!other.findChild<QPushButton *>("editButton")->isVisible());
    QVERIFY(other.findChild<QPushButton *>("deleteButton")->isVisible());
    QVERIFY(other.findChild<QPushButton *>("importButton")->isVisible());
}

void TestConfigImportWindow::deleteAsksAndRemovesTheLine()
{
    // A new class-4 line on ВЛ Импорт's substation, with one segment of its own.
    const QString line = m_db->scalar("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) SELECT 'ВЛ Удаляемая', "
                                      "sbs_id, sbs_id, 4 FROM LINE WHERE l_id=" + QString::number(m_line) +
                                      " RETURNING l_id");
    m_db->exec("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES ('уч. удаляемый', " + line +
               ", 1, 1, 1)");
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    // A pending move exists before the delete.
    dragOnto(QStringLiteral("ПС А/оп. 1"), QStringLiteral("ВЛ Пустая"));
    click(QStringLiteral("ВЛ Удаляемая"));
    m_app->boxes.clear();
    // The queued No answers the delete question.
    m_app->boxes.answer(QMessageBox::No);
    previewChild<QPushButton>("deleteButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Вопрос"));
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Вы действительно хотите удалить запись?"));
    // No keeps the line; the tree is rebuilt all the same and the move is gone.
    QVERIFY(dbItem(QStringLiteral("ВЛ Удаляемая")));
    QVERIFY(preview()->pendingMoves().isEmpty());
    // Yes removes the line and its segment from the database and from the tree.
    m_app->boxes.answer(QMessageBox::Yes);
    previewChild<QPushButton>("deleteButton")->click();
    QVERIFY(!dbItem(QStringLiteral("ВЛ Удаляемая")));
    QCOMPARE(m_db->scalar("SELECT count(*) FROM LINE WHERE l_id=" + line), QStringLiteral("0"));
    QCOMPARE(m_db->scalar("SELECT count(*) FROM LINESEGMENT WHERE l_id=" + line), QStringLiteral("0"));
}

void TestConfigImportWindow::addOpensTheDialogAfterOfferingToSave()
{
    importFile(radio("radioButton"), QStringLiteral("ac.dat"), linesThreeOneThree());
    // The dialog that add and edit open when a line is selected.
    CRefBookEditBase *lineDialog = g_handbookLink->addLineForm;
    {
        // Before any click the captions match no command: nothing opens, nothing is asked.
        CpreviewImport fresh(window());
        fresh.show();
        m_app->boxes.clear();
        fresh.findChild<QPushButton *>(QStringLiteral("addButton"))->click();
        fresh.findChild<QPushButton *>(QStringLiteral("editButton"))->click();
        fresh.findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
        QVERIFY(!lineDialog->isVisible());
        QVERIFY(m_app->boxes.seen().isEmpty());
        // Add-sub on a line adds one of its segments (here, where no segment was clicked before).
        fresh.rebuildDbTree();
        auto *tree = fresh.findChild<QTreeWidget *>(QStringLiteral("substationLineTreeWidget"));
        emit tree->itemClicked(treeItemNamed(tree, QStringLiteral("ВЛ Импорт")), 0);
        // With a line clicked, add-sub opens the segment dialog in add mode.
        fresh.findChild<QPushButton *>(QStringLiteral("addSubButton"))->click();
        QVERIFY(g_handbookLink->addSublineForm->isVisible());
        QCOMPARE(g_handbookLink->addSublineForm->mode, QStringLiteral("add"));
        g_handbookLink->addSublineForm->hide();
    }
    // A line is clicked on the main preview, so add and edit act on lines.
    click(QStringLiteral("ВЛ Импорт"));
    dragOnto(QStringLiteral("ПС Б/оп. 2"), QStringLiteral("ВЛ Пустая"));
    m_app->boxes.clear();
    // No leaves the move pending, and the dialog still opens.
    m_app->boxes.answer(QMessageBox::No);
    previewChild<QPushButton>("addButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Сохранить текущие изменения в структуре линий?"));
    QCOMPARE(preview()->pendingMoves().size(), 1);
    QVERIFY(lineDialog->isVisible());
    QCOMPARE(lineDialog->mode, QStringLiteral("add"));
    lineDialog->hide();
    // Edit opens the same dialog in edit mode.
    previewChild<QPushButton>("editButton")->click();
    QVERIFY(lineDialog->isVisible());
    QCOMPARE(lineDialog->mode, QStringLiteral("edit"));
    lineDialog->hide();

    // Yes writes the moves before the dialog opens.
    m_app->boxes.clear();
    m_app->boxes.answer(QMessageBox::Yes);
    previewChild<QPushButton>("addButton")->click();
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Сохранить текущие изменения в структуре линий?"));
    QVERIFY(preview()->pendingMoves().isEmpty());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name FROM LINESEGMENT WHERE l_id=%1").arg(m_emptyLine)),
             QStringList{QStringLiteral("ПС Б/оп. 2")});
    QVERIFY(lineDialog->isVisible());
    QCOMPARE(lineDialog->mode, QStringLiteral("add"));
    lineDialog->hide();
    // Removes every segment except Старый, including the one written by Yes.
    m_db->exec(QStringLiteral("DELETE FROM LINESEGMENT WHERE name <> 'Старый'"));
}

QTEST_MAIN(TestConfigImportWindow)
#include "tst_configimportwindow.moc"
