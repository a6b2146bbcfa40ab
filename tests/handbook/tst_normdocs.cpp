/*
 * Qt Test suite that drives the normative-documents list window (CnormDoc) and its add/edit dialog
 * (CaddNomDoc) inside a started program, then checks the table, the nomdoc rows in the database
 * and the files in the work directory's nomdoc folder. Before each test, init opens the database,
 * creates that folder and makes a fresh temporary directory that stands for where users keep their
 * files. Each test starts the program, opens the list through its menu action and presses widgets
 * found by object name. Message-box and file-dialog answers must be queued before the click that
 * shows the box or dialog.
 */
#include "app/MainWindow.h"
#include "handbook/CaddNomDoc.h"
#include "handbook/CnormDoc.h"
#include "tests/app/StartedProgramFixture.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/UrlRecorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Gives true only when the open succeeds and every byte is written, so a short write also fails
// the QVERIFY around it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Returns a marker instead of an empty array when the file cannot be opened, so a missing file
// cannot compare equal to expected empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The inode of a file: a replaced file gets a new one.
qulonglong inodeOf(const QString &path)
{
    struct stat info = {};
    // Returns 0 when stat fails; the path is encoded the way Qt encodes file names for the
    // platform.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Each private slot is one test case, run between init and cleanup; m_app, m_db, start,
// openDatabase and closeProgram come from the fixture base.
class TestNormDocs : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // Recreated in init and dropped in cleanup, so chosen files never outlive one test.
    std::unique_ptr<QTemporaryDir> m_outside; // where users pick their files

    CnormDoc *list() const { return m_app->window.normDoc; }
    // Looked up on every call because the dialog is a child of the list window; findChild gives
    // null until such a child exists.
    CaddNomDoc *dialog() const { return list()->findChild<CaddNomDoc *>(); }
    // The table's columns, as the tests read them, are 0 hidden, 1 the title and 2 the stored file
    // name.
    QTableWidget *table() const { return list()->findChild<QTableWidget *>(QStringLiteral("tableWidget1")); }
    QPushButton *button(QWidget *window, const char *name) const
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    QLineEdit *field(const char *name) const { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    void openList()
    {
        // Opens the list the way a user does, through the main window's menu action.
        m_app->window.findChild<QAction *>(QStringLiteral("action_14"))->trigger();
        QVERIFY(list()->isVisible());
    }
    // Searches column 1 from the top and returns the first row whose title matches exactly, or -1.
    int rowTitled(const QString &title) const
    {
        for (int row = 0; row < table()->rowCount(); ++row)
            if (table()->item(row, 1)->text() == title)
                return row;
        return -1;
    }
    void clickRow(int row)
    {
        QTableWidget *t = table();
        // Scrolls first so the cell's rectangle lies inside the viewport; a real mouse click then
        // changes selection and current row as a user's would.
        t->scrollToItem(t->item(row, 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
    }
    // Add with a title and a file chosen by "...".
    void addDocument(const QString &title, const QString &chosen)
    {
        button(list(), "addButton")->click();
        QVERIFY(dialog()->isVisible());
        field("textBox1")->setText(title);
        FileDialogAnswers answers;
        answers.answer(chosen);
        button(dialog(), "pushButton_3")->click();
        QCOMPARE(field("textBox2")->text(), chosen);
        button(dialog(), "pushButton")->click();
    }
    QString outside(const QString &name) const { return m_outside->filePath(name); }
    // With an empty name this yields the folder path with a trailing slash.
    QString inFolder(const QString &name) const { return m_db->workDir() + QStringLiteral("/nomdoc/") + name; }
    // Flattens every box seen so far into "title:text", so a whole sequence of boxes is compared
    // in one QCOMPARE.
    QStringList boxes() const
    {
        QStringList seen;
        for (const MessageBoxWatcher::Seen &box : m_app->boxes.seen())
            seen << box.title + QLatin1Char(':') + box.text;
        return seen;
    }

private slots:
    void init();
    void cleanup();
    void listShowsTitlesInKeyOrder();
    void chosenFilesAreCopiedIntoTheFolder();
    void theSameFileIsNeverCopiedOntoItself();
    void aDifferentFileOfTheSameNameIsReplacedOnlyWhenAsked_data();
    void aDifferentFileOfTheSameNameIsReplacedOnlyWhenAsked();
    void aDocumentsOwnFileIsReplacedWithoutAskingWhenNoOtherOpensIt();
    void failedCopyKeepsTheOldFileAndTheTable_data();
    void failedCopyKeepsTheOldFileAndTheTable();
    void whatIsNoFileIsNeitherCopiedNorReplaced_data();
    void whatIsNoFileIsNeitherCopiedNorReplaced();
    void emptyFieldsAreAskedFor();
    void openHandsTheDesktopALocalFile();
    void deleteRemovesTheRowOnly();
    void buttonsFollowTheRights();
};

void TestNormDocs::init()
{
    openDatabase();
    // Fails the test if the folder already exists, so each test begins with an empty document
    // folder.
    QVERIFY(QDir(m_db->workDir()).mkdir(QStringLiteral("nomdoc")));
    m_outside.reset(new QTemporaryDir);
}

void TestNormDocs::cleanup()
{
    // The program is closed before the temporary directory is removed, which deletes the chosen
    // files.
    closeProgram();
    m_outside.reset();
}

void TestNormDocs::listShowsTitlesInKeyOrder()
{
    start();
    openList();
    QCOMPARE(list()->windowTitle(), QStringLiteral("Справочные и нормативные документы"));
    QTableWidget *t = table();
    // The database starts with seven documents; row order follows their keys.
    QCOMPARE(t->rowCount(), 7);
    // Only the first 29 characters of the long first title are compared.
    QCOMPARE(t->item(0, 1)->text().left(29), QStringLiteral("Реестр оборудования, технолог"));
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("Правила устройства электроустановок по состоянию на 1 февраля 2008 года"));
    QCOMPARE(t->item(6, 2)->text(),
             QStringLiteral("Справочно_техническая_информация_о_грозотросах_от_заводов_изготовителей.xlsx"));
    // Only the title column is shown; the key and file-name columns stay hidden, as do both
    // headers.
    QVERIFY(t->isColumnHidden(0));
    QVERIFY(!t->isColumnHidden(1));
    QVERIFY(t->isColumnHidden(2));
    QVERIFY(!t->horizontalHeader()->isVisible());
    QVERIFY(!t->verticalHeader()->isVisible());
    QCOMPARE(t->rowHeight(3), 50);
    // With no row chosen, only Add is enabled.
    for (const char *name : {"openButton", "editButton", "deleteButton"})
        QVERIFY2(!button(list(), name)->isEnabled(), name);
    QVERIFY(button(list(), "addButton")->isEnabled());
    clickRow(2);
    QCOMPARE(t->currentRow(), 2);
    for (const char *name : {"openButton", "editButton", "deleteButton"})
        QVERIFY2(button(list(), name)->isEnabled(), name);
    // Showing again forgets the choice.
    button(list(), "closeButton")->click();
    openList();
    // The same table widget is reused after reopening, and its current row is reset to -1.
    QCOMPARE(t->currentRow(), -1);
    QVERIFY(!button(list(), "openButton")->isEnabled());
    // So does Add, cancelled or not.
    clickRow(4);
    button(list(), "addButton")->click();
    QVERIFY(dialog()->isVisible());
    // pushButton_2 closes the dialog without saving; the list's choice is cleared either way.
    button(dialog(), "pushButton_2")->click();
    QCOMPARE(t->currentRow(), -1);
    for (const char *name : {"openButton", "editButton", "deleteButton"})
        QVERIFY2(!button(list(), name)->isEnabled(), name);
}

void TestNormDocs::chosenFilesAreCopiedIntoTheFolder()
{
    // Two different files share the name a.pdf, one in a subfolder.
    QVERIFY(writeFile(outside(QStringLiteral("a.pdf")), "first"));
    QVERIFY(QDir(m_outside->path()).mkdir(QStringLiteral("other")));
    QVERIFY(writeFile(outside(QStringLiteral("other/a.pdf")), "second"));
    start();
    openList();

    addDocument(QStringLiteral("Первый 'документ'"), outside(QStringLiteral("a.pdf")));
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(readFile(inFolder(QStringLiteral("a.pdf"))), QByteArray("first"));
    // Only rows with id above 7 are selected, that is, the rows this test added; the url column
    // holds the bare file name, and quotes in the title are stored as typed.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT discription, url FROM nomdoc WHERE id > 7 ORDER BY id")),
             QStringList({"Первый 'документ'|a.pdf"}));
    QCOMPARE(table()->rowCount(), 8);
    QCOMPARE(table()->item(7, 1)->text(), QStringLiteral("Первый 'документ'"));

    // A second document whose file has the same name and the same content
    // shares the file: no question, nothing copied.
    QVERIFY(writeFile(outside(QStringLiteral("other/a.pdf")), "first"));
    // The inode is kept so that a later equal value shows the file was not replaced by a new one.
    const qulonglong copied = inodeOf(inFolder(QStringLiteral("a.pdf")));
    addDocument(QStringLiteral("Второй"), outside(QStringLiteral("other/a.pdf")));
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(inodeOf(inFolder(QStringLiteral("a.pdf"))), copied);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT discription, url FROM nomdoc WHERE id > 7 ORDER BY id")),
             QStringList({"Первый 'документ'|a.pdf", "Второй|a.pdf"}));
    // Both documents point at the single copied file.
    QCOMPARE(QDir(m_db->workDir() + QStringLiteral("/nomdoc")).entryList(QDir::Files), QStringList({"a.pdf"}));

    // Editing only the title shows the stored file's path and copies nothing.
    const qulonglong inode = inodeOf(inFolder(QStringLiteral("a.pdf")));
    clickRow(rowTitled(QStringLiteral("Первый 'документ'")));
    button(list(), "editButton")->click();
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Изменить нормативный документ"));
    QCOMPARE(field("textBox1")->text(), QStringLiteral("Первый 'документ'"));
    // Editing shows the full path inside the document folder, not the stored bare name.
    QCOMPARE(field("textBox2")->text(), inFolder(QStringLiteral("a.pdf")));
    field("textBox1")->setText(QStringLiteral("Первый, исправленный"));
    button(dialog(), "pushButton")->click();
    QVERIFY(!dialog()->isVisible());
    // Saving with the unchanged path leaves the stored file's inode as it was.
    QCOMPARE(inodeOf(inFolder(QStringLiteral("a.pdf"))), inode);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT discription, url FROM nomdoc WHERE id > 7 ORDER BY id")),
             QStringList({"Первый, исправленный|a.pdf", "Второй|a.pdf"}));
    QCOMPARE(boxes(), QStringList());
}

void TestNormDocs::theSameFileIsNeverCopiedOntoItself()
{
    // The file already lies in the document folder; a link to it is placed among the chosen files.
    QVERIFY(writeFile(inFolder(QStringLiteral("b.doc")), "kept"));
    QVERIFY(QFile::link(inFolder(QStringLiteral("b.doc")), outside(QStringLiteral("b.doc"))));
    const qulonglong inode = inodeOf(inFolder(QStringLiteral("b.doc")));
    start();
    openList();
    // The folder's file under another written form of its path, and through a link elsewhere.
    addDocument(QStringLiteral("Через точку"), m_db->workDir() + QStringLiteral("/nomdoc/./../nomdoc/b.doc"));
    addDocument(QStringLiteral("По ссылке"), outside(QStringLiteral("b.doc")));
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(readFile(inFolder(QStringLiteral("b.doc"))), QByteArray("kept"));
    // Neither add replaced the file: same content, same inode, and both rows store b.doc.
    QCOMPARE(inodeOf(inFolder(QStringLiteral("b.doc"))), inode);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT discription, url FROM nomdoc WHERE id > 7 ORDER BY id")),
             QStringList({"Через точку|b.doc", "По ссылке|b.doc"}));
}

void TestNormDocs::aDifferentFileOfTheSameNameIsReplacedOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("kept");     // a.pdf afterwards
    QTest::addColumn<QString>("storedAs");    // the new row's file name; empty: no new row
    QTest::addColumn<QByteArray>("storedFile");
    QTest::addColumn<QString>("refusal");     // how the box after the question begins; empty: none
    // Yes: the folder's a.pdf takes the new content and the new row stores a.pdf like the older
    // rows.
    QTest::newRow("replaced") << "Второй" << int(QMessageBox::Yes) << QByteArray("second") << "a.pdf"
                              << QByteArray("second") << "";
    // The first free name: "a (2).pdf" lies in the folder, "a (3).pdf" is named by a document.
    QTest::newRow("under a free name") << "Второй" << int(QMessageBox::No) << QByteArray("first") << "a (4).pdf"
                                       << QByteArray("second") << "";
    // Cancel: no file is written and no row is added.
    QTest::newRow("cancelled") << "Второй" << int(QMessageBox::Cancel) << QByteArray("first") << ""
                               << QByteArray() << "";
    // The file waits for its row: a row the database refuses leaves the old file.
    QTest::newRow("replaced, but the row is refused")
        << QString(1001, QLatin1Char('x')) << int(QMessageBox::Yes) << QByteArray("first") << "" << QByteArray()
        << "Ошибка:Данные не сохранены:\nЗначение длиннее, чем допускает поле базы данных: value too long";
}

void TestNormDocs::aDifferentFileOfTheSameNameIsReplacedOnlyWhenAsked()
{
    QFETCH(QString, title);
    QFETCH(int, answer);
    QFETCH(QByteArray, kept);
    QFETCH(QString, storedAs);
    QFETCH(QByteArray, storedFile);
    QFETCH(QString, refusal);
    // Setup: two rows open a.pdf, one row names the absent "a (3).pdf", and the chosen a.pdf
    // outside differs from the folder's.
    QVERIFY(writeFile(inFolder(QStringLiteral("a.pdf")), "first"));
    QVERIFY(writeFile(inFolder(QStringLiteral("a (2).pdf")), "taken"));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO nomdoc (discription, url) VALUES "
                                      "('Первый', 'a.pdf'), ('Без файла', 'a (3).pdf'), ('Третий', 'a.pdf')")));
    QVERIFY(writeFile(outside(QStringLiteral("a.pdf")), "second"));
    start();
    openList();
    // The answer is queued before the add, because the question is shown while OK is being
    // handled.
    m_app->boxes.answer(QMessageBox::StandardButton(answer));
    if (refusal.isEmpty())
        m_app->boxes.picture(QStringLiteral("normdoc-same-name-question.png"));
    addDocument(title, outside(QStringLiteral("a.pdf")));

    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Вопрос"));
    // The question names every document that opens the file and the free name it would use
    // instead.
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("В папке документов уже есть другой файл с именем «a.pdf». Его открывают документы:\n"
                            "«Первый»\n«Третий»\n"
                            "Заменить этот файл (эти документы тоже будут открывать новый) или сохранить новый "
                            "файл под именем «a (4).pdf»?"));
    QStringList buttons = m_app->boxes.seen().first().buttons;
    // Sorted, so the check does not depend on the order in which the box lists its buttons.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Заменить", "Отмена", "Под новым именем"}));
    // One box, the question, unless the database refuses the row, which adds a second box.
    QVERIFY2(boxes().size() == (refusal.isEmpty() ? 1 : 2), qPrintable(boxes().join(QLatin1Char('\n'))));
    if (!refusal.isEmpty())
        QVERIFY2(boxes().last().startsWith(refusal), qPrintable(boxes().last()));
    QCOMPARE(readFile(inFolder(QStringLiteral("a.pdf"))), kept);
    QStringList rows = {"Первый|a.pdf", "Без файла|a (3).pdf", "Третий|a.pdf"};
    // Expected listing in name order: "a (2).pdf" sorts before "a.pdf" because a space sorts
    // before a dot, and inserting at index 1 keeps "a (4).pdf" between them.
    QStringList files = {"a (2).pdf", "a.pdf"};
    if (!storedAs.isEmpty()) {
        rows << title + QLatin1Char('|') + storedAs;
        QCOMPARE(readFile(inFolder(storedAs)), storedFile);
        if (!files.contains(storedAs))
            files.insert(1, storedAs);
    }
    QCOMPARE(m_db->rows(QStringLiteral("SELECT discription, url FROM nomdoc WHERE id > 7 ORDER BY id")), rows);
    // Hidden entries are listed too, so any leftover temporary file in the folder would fail the
    // check.
    QCOMPARE(QDir(m_db->workDir() + QStringLiteral("/nomdoc")).entryList(QDir::Files | QDir::Hidden), files);
    // Whatever was not saved stays in the dialog for another try.
    QCOMPARE(dialog()->isVisible(), storedAs.isEmpty());
}

void TestNormDocs::aDocumentsOwnFileIsReplacedWithoutAskingWhenNoOtherOpensIt()
{
    QVERIFY(writeFile(inFolder(QStringLiteral("own.pdf")), "old"));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO nomdoc (discription, url) VALUES ('Свой', 'own.pdf')")));
    QVERIFY(writeFile(outside(QStringLiteral("own.pdf")), "new"));
    start();
    openList();
    // Edits the "Свой" document and picks a new file for it; no boxes are queued here, so callers
    // queue any answer first.
    const auto editWith = [this](const QString &chosen) {
        clickRow(rowTitled(QStringLiteral("Свой")));
        button(list(), "editButton")->click();
        FileDialogAnswers answers;
        answers.answer(chosen);
        button(dialog(), "pushButton_3")->click();
        button(dialog(), "pushButton")->click();
    };
    // Only the edited document opens own.pdf, so it is overwritten with no question.
    editWith(outside(QStringLiteral("own.pdf")));
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(readFile(inFolder(QStringLiteral("own.pdf"))), QByteArray("new"));

    // Once another document opens it too, that one is named in the question.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO nomdoc (discription, url) VALUES ('Чужой', 'own.pdf')")));
    QVERIFY(writeFile(outside(QStringLiteral("own.pdf")), "newer"));
    m_app->boxes.answer(QMessageBox::Cancel);
    editWith(outside(QStringLiteral("own.pdf")));
    QCOMPARE(m_app->boxes.seen().size(), 1);
    // The question lists only the other document, not the one being edited.
    QVERIFY2(m_app->boxes.seen().first().text.contains(QStringLiteral("Его открывают документы:\n«Чужой»\nЗаменить")),
             qPrintable(m_app->boxes.seen().first().text));
    // Cancel leaves the content from the first edit.
    QCOMPARE(readFile(inFolder(QStringLiteral("own.pdf"))), QByteArray("new"));
}

void TestNormDocs::failedCopyKeepsTheOldFileAndTheTable_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the folder of chosen files
    QTest::addColumn<bool>("limitWrites");
    QTest::addColumn<bool>("withFolder");
    // Placeholders in reason are replaced in the test with real paths before comparing.
    QTest::addColumn<QString>("reason"); // <chosen> the folder of chosen files, <folder> the document folder
    // The 256 KiB source cannot be written under a 64 KiB file-size limit.
    QTest::newRow("write cut short") << "c.pdf" << true << true
                                     << "Файл «<folder>/c.pdf» не записан: превышен допустимый размер файла.";
    QTest::newRow("missing file") << "missing/c.pdf" << false << true
                                  << "Файл «<chosen>/missing/c.pdf» не прочитан: файл или папка не найдены.";
    // The chosen path ends in "..", which yields no usable file name.
    QTest::newRow("a name that is no file name") << "c.pdf/.." << false << true << "Недопустимое имя файла: «..».";
    // The document folder is removed before the program starts.
    QTest::newRow("no document folder") << "c.pdf" << false << false << "Нет папки документов «<folder>».";
}

void TestNormDocs::failedCopyKeepsTheOldFileAndTheTable()
{
    QFETCH(QString, chosen);
    QFETCH(bool, limitWrites);
    QFETCH(bool, withFolder);
    QFETCH(QString, reason);
    // 256 KiB, four times the 64 KiB limit set below, so the copy is cut short.
    QVERIFY(writeFile(outside(QStringLiteral("c.pdf")), QByteArray(256 * 1024, 'n')));
    if (withFolder)
        QVERIFY(writeFile(inFolder(QStringLiteral("c.pdf")), "old"));
    else
        QVERIFY(QDir(m_db->workDir()).rmdir(QStringLiteral("nomdoc")));
    start();
    openList();
    const QString rows = m_db->scalar(QStringLiteral("SELECT count(*) FROM nomdoc"));
    // The old file is different: the user is asked first, and says to replace it.
    const bool asked = withFolder && QFileInfo(outside(chosen)).isFile();
    {
        // The limit lives only inside this block, so the checks below read files without it.
        std::unique_ptr<FileSizeLimit> limit;
        if (limitWrites) {
            limit.reset(new FileSizeLimit(64 * 1024));
            QVERIFY(limit->active());
        }
        if (asked)
            m_app->boxes.answer(QMessageBox::Yes);
        else
            m_app->boxes.picture(QStringLiteral("normdoc-copy-failed.png"));
        addDocument(QStringLiteral("Не скопирован"), outside(chosen));
    }
    // Either way the last box carries the copy error.
    QCOMPARE(boxes().size(), asked ? 2 : 1);
    if (asked)
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Вопрос"));
    const QString expected = QStringLiteral("Ошибка:Копирование не удалось.\n")
                             + QString(reason)
                                   .replace(QStringLiteral("<chosen>"), m_outside->path())
                                   .replace(QStringLiteral("<folder>"), m_db->workDir() + QStringLiteral("/nomdoc"));
    QCOMPARE(boxes().last(), expected);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM nomdoc")), rows);
    if (withFolder) {
        // The old file keeps its content and no partial or temporary copy stays in the folder.
        QCOMPARE(readFile(inFolder(QStringLiteral("c.pdf"))), QByteArray("old"));
        QCOMPARE(QDir(m_db->workDir() + QStringLiteral("/nomdoc")).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"c.pdf"}));
    } else {
        QVERIFY(!QFileInfo::exists(m_db->workDir() + QStringLiteral("/nomdoc")));
    }
}

void TestNormDocs::whatIsNoFileIsNeitherCopiedNorReplaced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("chosen"); // the chosen file is no file, else the folder's file of its name
    // Each kind of non-file is tried twice: as the chosen file, and at the folder's target path
    // with a regular chosen file.
    for (const NonFileTarget::Kind kind : NonFileTarget::kinds) {
        QTest::addRow("chosen: %s", NonFileTarget::name(kind)) << int(kind) << true;
        QTest::addRow("in the folder: %s", NonFileTarget::name(kind)) << int(kind) << false;
    }
}

// Copied from a pipe, the window would wait for a writer; from a device that
// reads without end, the copy would fill the disk; in place of a device
// behind a link, it would replace the device. The user reads why not.
void TestNormDocs::whatIsNoFileIsNeitherCopiedNorReplaced()
{
    QFETCH(int, kind);
    QFETCH(bool, chosen);
    const QString source = outside(QStringLiteral("d.pdf"));
    const QString target = inFolder(QStringLiteral("d.pdf"));
    // Puts the non-file at the source or at the target, as the row asks.
    const NonFileTarget noFile(chosen ? source : target, NonFileTarget::Kind(kind));
    QVERIFY(noFile.made());
    if (!chosen)
        QVERIFY(writeFile(source, "document"));
    // System entries are listed too, so pipes, devices and links are counted when the folder is
    // compared afterwards.
    const QStringList before = QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    start();
    openList();
    const QString rows = m_db->scalar(QStringLiteral("SELECT count(*) FROM nomdoc"));
    // What the folder holds under the name differs from the chosen file: the
    // user is asked first, and says to replace it.
    if (!chosen)
        m_app->boxes.answer(QMessageBox::Yes);

    addDocument(QStringLiteral("Не файл"), source);

    // The expected reason is built from the same kind's read or write text, with the path that
    // failed.
    const QString reason =
        chosen ? QStringLiteral("Файл «%1» не прочитан: %2.").arg(source, NonFileTarget::readReason(NonFileTarget::Kind(kind)))
               : QStringLiteral("Файл «%1» не записан: %2.").arg(target, NonFileTarget::writeReason(NonFileTarget::Kind(kind)));
    QCOMPARE(boxes().last(), QStringLiteral("Ошибка:Копирование не удалось.\n") + reason);
    QCOMPARE(boxes().size(), chosen ? 1 : 2);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM nomdoc")), rows);
    // The non-file itself is left as it was made, and the folder holds the same entries as before.
    QVERIFY(noFile.unchanged());
    QCOMPARE(QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
}

void TestNormDocs::emptyFieldsAreAskedFor()
{
    start();
    openList();
    button(list(), "addButton")->click();
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Добавить нормативный документ"));
    // With both fields empty, OK warns about the title only; the path is checked once the title is
    // set.
    button(dialog(), "pushButton")->click();
    field("textBox1")->setText(QStringLiteral("Без файла"));
    button(dialog(), "pushButton")->click();
    // Exactly one warning per press, in that order.
    QCOMPARE(boxes(), QStringList({"Внимание:Задайте наименование", "Внимание:Задайте путь к файлу"}));
    QVERIFY(dialog()->isVisible());
    // Cancel, then Add again: empty fields.
    button(dialog(), "pushButton_2")->click();
    QVERIFY(!dialog()->isVisible());
    button(list(), "addButton")->click();
    QCOMPARE(field("textBox1")->text(), QString());
    // Nothing was saved: the seven starting rows remain.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM nomdoc")), QStringLiteral("7"));
}

void TestNormDocs::openHandsTheDesktopALocalFile()
{
    QVERIFY(writeFile(inFolder(QStringLiteral("PUE.pdf")), "pue"));
    // Row index is id minus one here, so rows 2, 3 and 4 get a name leading out of the folder, a
    // bare "..", and an empty name.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE nomdoc SET url = '../secret.pdf' WHERE id = 3;"
                                      "UPDATE nomdoc SET url = '..' WHERE id = 4;"
                                      "UPDATE nomdoc SET url = '' WHERE id = 5")));
    start();
    openList();
    // Records the URLs handed to the desktop instead of opening them.
    UrlRecorder recorder;
    struct Case
    {
        int row;
        QString opened; // empty: nothing handed over
        QString box;
    };
    const QString folder = m_db->workDir() + QStringLiteral("/nomdoc/");
    // Worked cases: row 1 opens the existing PUE.pdf; row 0 names a file absent from the folder;
    // rows 2 and 3 are refused by name; row 4's empty name opens the folder itself.
    const Case cases[] = {
        {1, folder + QStringLiteral("PUE.pdf"), QString()},
        {0, QString(), QStringLiteral("Ошибка файла:Файл не найден: ") + folder + QStringLiteral("Reestr_FSK.pdf")},
        {2, QString(), QStringLiteral("Ошибка файла:Недопустимое имя файла: ../secret.pdf")},
        {3, QString(), QStringLiteral("Ошибка файла:Недопустимое имя файла: ..")},
        {4, folder, QString()},
    };
    for (const Case &c : cases) {
        // Recorder and boxes are cleared each round so each case is checked alone.
        recorder.opened.clear();
        m_app->boxes.clear();
        clickRow(c.row);
        button(list(), "openButton")->click();
        QCOMPARE(recorder.opened, c.opened.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl::fromLocalFile(c.opened)}));
        QCOMPARE(boxes(), c.box.isEmpty() ? QStringList() : QStringList({c.box}));
    }
}

void TestNormDocs::deleteRemovesTheRowOnly()
{
    QVERIFY(writeFile(inFolder(QStringLiteral("PUE.pdf")), "pue"));
    start();
    openList();
    clickRow(1);
    // Answering No keeps the row, the row count and the current row.
    m_app->boxes.answer(QMessageBox::No);
    button(list(), "deleteButton")->click();
    QCOMPARE(table()->rowCount(), 7);
    QCOMPARE(table()->currentRow(), 1);
    m_app->boxes.answer(QMessageBox::Yes);
    button(list(), "deleteButton")->click();
    QCOMPARE(boxes(), QStringList({"Вопрос:Удалить запись?", "Вопрос:Удалить запись?"}));
    // Id 2, shown in row 1, is gone from the database.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id FROM nomdoc ORDER BY id")),
             QStringList({"1", "3", "4", "5", "6", "7"}));
    QCOMPARE(table()->rowCount(), 6);
    // After a delete no row is current, so Delete is disabled again.
    QCOMPARE(table()->currentRow(), -1);
    QVERIFY(!button(list(), "deleteButton")->isEnabled());
    // Deleting removes only the row; the file it opened stays in the folder.
    QCOMPARE(readFile(inFolder(QStringLiteral("PUE.pdf"))), QByteArray("pue"));
}

void TestNormDocs::buttonsFollowTheRights()
{
    // The three false flags give a user who, as the checks show, sees no Add, Edit or Delete
    // buttons.
    QVERIFY(addUser(*m_db, QStringLiteral("reader"), false, false, false));
    start(QStringLiteral("reader"), QStringLiteral("p"));
    // Run twice so the hidden buttons stay hidden after the list is closed and shown again.
    for (int time = 0; time < 2; ++time) {
        openList();
        QCOMPARE(table()->rowCount(), 7);
        for (const char *name : {"addButton", "editButton", "deleteButton"})
            QVERIFY2(!button(list(), name)->isVisible(), name);
        QVERIFY(button(list(), "openButton")->isVisible());
        QVERIFY(button(list(), "closeButton")->isVisible());
        button(list(), "closeButton")->click();
        QVERIFY(!list()->isVisible());
    }
}

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestNormDocs)
#include "tst_normdocs.moc"
