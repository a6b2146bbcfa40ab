/*
 * Reads the built user manual back through the pdftotext and pdfimages command-line tools and
 * checks its layout. The contents must name each chapter at the page where its heading starts,
 * every page after the title must carry its number at the foot, no page may end in a section
 * heading, and each Markdown picture reference must give one embedded image. It also runs the
 * manual tool on a chapter whose picture is missing, expecting failure and no output. Finally it
 * starts the program to check that both help commands open the copy installed under doc/ in the
 * working folder. The helpers share one page list indexed from 0, while the page numbers they take
 * and return count from 1.
 */
#include "tests/app/StartedProgram.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {

// Used both as the tool's output name in the failure test and as the name of the installed copy
// that the help commands must open.
const QString kManualName = QStringLiteral("Руководство_пользователя_Винтаро_4_0.pdf");

// The text of each page of a PDF, as poppler reads it back.
QStringList pdfPages(const QString &path)
{
    QProcess pdftotext;
    // -layout keeps a contents line on one text line, with its page number after a run of blanks,
    // which the contents pattern relies on; "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Gives an empty list on a 60 s timeout or a failing exit; callers then fail their page-count
    // check.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which is removed below.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct ContentsEntry
{
    QString number; // "4." or "4.2."
    QString title;
    int page = 0;
};

// The entries of the contents, which fill the pages after the title up to the
// first page without an entry; a title that wraps is joined again.
QList<ContentsEntry> contents(const QStringList &pages)
{
    QList<ContentsEntry> entries;
    // Captures the number ("4." or "4.2."), the title, and the page number, which must be
    // separated from the title by at least two blanks. For example, "  4.2. Провода и тросы
    // 17" gives "4.2.", "Провода и тросы" and 17.
    const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+\\.(?:\\d+\\.)?) (.+?)\\s{2,}(\\d+)\\s*$"));
    const QRegularExpression pageNumber(QStringLiteral("^\\s*\\d+\\s*$"));
    // Starts at index 1, the page after the title.
    for (int page = 1; page < pages.size(); ++page) {
        QList<ContentsEntry> onPage;
        for (const QString &line : pages.at(page).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = numbered.match(line);
            // A line that does not match, is not blank and is not a bare page number continues the
            // last entry's title, so a wrapped title is joined back with one blank.
            if (match.hasMatch())
                onPage.append({match.captured(1), match.captured(2).simplified(), match.captured(3).toInt()});
            else if (!onPage.isEmpty() && !line.trimmed().isEmpty() && !pageNumber.match(line).hasMatch())
                onPage.last().title += QLatin1Char(' ') + line.simplified();
        }
        // The first page without a single entry ends the contents; later pages are not read.
        if (onPage.isEmpty())
            break;
        entries += onPage;
    }
    return entries;
}

// The first page (from 1) from `from` on with a line that starts the heading
// (a long heading may wrap), -1 when none does.
int pageOfHeading(const QStringList &pages, const QString &heading, int from)
{
    // Pages count from 1 here, so page p is pages.at(p - 1).
    for (int page = from; page <= pages.size(); ++page) {
        for (const QString &each : pages.at(page - 1).split(QLatin1Char('\n'))) {
            const QString line = each.simplified();
            // A line counts when it is a prefix of the heading and longer than the number plus
            // three characters. For "4. Расчёт" the first blank is at index 2, so the line needs
            // more than 5 characters. The whole heading qualifies, and so does the first line of a
            // wrapped heading such as "4. Справочники оборудования и". A lone "4." or a page
            // number "4" does not.
            if (line.size() > heading.indexOf(QLatin1Char(' ')) + 3 && heading.startsWith(line))
                return page;
        }
    }
    return -1;
}

// The first page from `from` on that holds the line, -1 when none does.
int pageHolding(const QStringList &pages, const QString &line, int from)
{
    // Matches the text anywhere in a line once blanks are collapsed, unlike pageOfHeading, which
    // needs a prefix.
    for (int page = from; page <= pages.size(); ++page)
        for (const QString &each : pages.at(page - 1).split(QLatin1Char('\n')))
            if (each.simplified().contains(line))
                return page;
    return -1;
}

// The picture references of the Markdown chapters.
int pictureReferences()
{
    const QDir sources(QStringLiteral(VINTARO_MANUAL_SOURCES));
    int count = 0;
    // Markdown picture syntax: "![", alt text, "](", target, ")".
    const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\([^)]+\\)"));
    for (const QString &file : sources.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile chapter(sources.filePath(file));
        // A chapter that cannot be opened adds nothing to the count.
        if (chapter.open(QIODevice::ReadOnly))
            count += int(QString::fromUtf8(chapter.readAll()).count(picture));
    }
    return count;
}

// Counts the images pdfimages lists, or returns -1 when the tool times out or fails. Mask rows are
// left out, so a picture with transparency counts once.
int embeddedPictures(const QString &path)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!pdfimages.waitForFinished(60000) || pdfimages.exitCode() != 0)
        return -1;
    // Two heading lines, then one line per image or mask; the third column names which.
    int images = 0;
    const QStringList lines = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Collapsing the blanks first lets section pick the third column however the columns are
    // padded.
    for (const QString &line : lines.mid(2))
        if (line.simplified().section(QLatin1Char(' '), 2, 2) == QLatin1String("image"))
            ++images;
    return images;
}

} // namespace

// The user manual as the build makes it from its chapters and the pictures of
// the real windows, read back from the PDF; and "Справка" opening it in a
// working folder that holds it.
class tst_manual : public QObject
{
    Q_OBJECT

private slots:
    void contentsNameEveryChapterAtItsPage_data();
    void contentsNameEveryChapterAtItsPage();
    void everyPageButTheTitleIsNumbered();
    void noPageEndsInASectionHeading();
    void everyPictureIsInThePdf();
    void missingPictureFailsTheBuildAndWritesNothing();
    void helpOpensTheInstalledManual();
};

// A chapter for each main window and for the walk through a first calculation.
void tst_manual::contentsNameEveryChapterAtItsPage_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("bodyText"); // a line of the chapter's own text

    QTest::newRow("first calculation") << "Первый расчёт шаг за шагом" << "Шаг 6. Сохранение отчёта и запись в архив";
    QTest::newRow("main window") << "Главное окно" << "Кнопки команд";
    QTest::newRow("network tree") << "Сеть: подстанции, линии и участки" << "Выбор линии для задания";
    QTest::newRow("reference books") << "Справочники оборудования и словари" << "Провода и тросы";
    QTest::newRow("task pages") << "Составление задания" << "Страница «Схема плавки»";
    QTest::newRow("result window") << "Расчёт" << "Окно «Результат»";
    QTest::newRow("reports") << "Отчёты" << "Автоматический выбор схемы";
    QTest::newRow("curves page") << "Кривые нагрева и провеса" << "Выгрузка в Excel";
    QTest::newRow("archive") << "Архив расчётов" << "Окно «Архив расчетов»";
    QTest::newRow("network exchange") << "Обмен сетями между базами ПК Винтаро-4.0" << "Импорт";
    QTest::newRow("older data") << "Старые конфигурационные файлы и данные ПК Винтаро 3" << "Данные ПК Винтаро 3";
    QTest::newRow("administration") << "Администрирование и настройки" << "Роли";
    QTest::newRow("messages") << "Сообщения программы и что делать" << "Запуск и вход";
    QTest::newRow("what it does not do") << "Чего программа не делает" << "";
}

void tst_manual::contentsNameEveryChapterAtItsPage()
{
    QFETCH(QString, chapter);
    QFETCH(QString, bodyText);
    const QStringList pages = pdfPages(QStringLiteral(VINTARO_MANUAL_PDF));
    // More than 20 pages shows the PDF was read back at all; the empty list from a failed pdfpages
    // run stops the test here.
    QVERIFY2(pages.size() > 20, "the manual cannot be read back");
    // pages.at(1) is the second page, where the contents start.
    QVERIFY(pages.at(1).contains(QStringLiteral("Содержание")));

    ContentsEntry listed;
    // Only chapter-level entries are kept: a number with a dot followed by a digit, such as
    // "4.2.", belongs to a section, which could repeat a chapter's title.
    for (const ContentsEntry &entry : contents(pages))
        if (entry.title == chapter && !entry.number.contains(QRegularExpression(QStringLiteral("\\.\\d"))))
            listed = entry;
    // Fails when no chapter-level entry carries this title. The heading is then looked for from
    // page 3 on, past the title and the first contents page.
    QVERIFY2(listed.page > 0, qPrintable(chapter + QStringLiteral(" is not in the contents")));
    // The page the contents name is the page the chapter starts on, and its text follows.
    QCOMPARE(pageOfHeading(pages, listed.number + QLatin1Char(' ') + chapter, 3), listed.page);
    // The body line must appear on the chapter's page or later, and the -1 for a missing line
    // fails the check. The last chapter has no body line, so only its heading is checked.
    if (!bodyText.isEmpty())
        QVERIFY2(pageHolding(pages, bodyText, listed.page) >= listed.page, qPrintable(bodyText));
}

void tst_manual::everyPageButTheTitleIsNumbered()
{
    const QStringList pages = pdfPages(QStringLiteral(VINTARO_MANUAL_PDF));
    QVERIFY(pages.size() > 20);
    // page counts from 1, and the title page 1 is skipped.
    for (int page = 2; page <= pages.size(); ++page) {
        QStringList lines = pages.at(page - 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // SkipEmptyParts drops only empty strings, not the lines of blanks that -layout leaves, so
        // those are dropped here.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        QVERIFY2(!lines.isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(page)));
        QCOMPARE(lines.last().trimmed(), QString::number(page));
    }
}

void tst_manual::noPageEndsInASectionHeading()
{
    const QStringList pages = pdfPages(QStringLiteral(VINTARO_MANUAL_PDF));
    const QList<ContentsEntry> entries = contents(pages);
    QVERIFY(!entries.isEmpty());
    // Matches section numbers such as "4.2. " only; a chapter heading "4. " at the foot of a page
    // is not checked.
    const QRegularExpression sectionHeading(QStringLiteral("^\\d+\\.\\d+\\. "));
    // Starts at the first chapter's page, so the title and contents pages are skipped.
    for (int page = entries.first().page; page <= pages.size(); ++page) {
        QStringList lines;
        for (const QString &line : pages.at(page - 1).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines.append(line);
        // The last line is the page number.
        QVERIFY(lines.size() >= 2);
        const QString lastText = lines.at(lines.size() - 2).simplified();
        QVERIFY2(!sectionHeading.match(lastText).hasMatch(),
                 qPrintable(QStringLiteral("page %1 ends in %2").arg(page).arg(lastText)));
    }
}

void tst_manual::everyPictureIsInThePdf()
{
    const int references = pictureReferences();
    // Requiring at least 20 references keeps a wrong source folder, which would give 0, from
    // matching a PDF read as having no images. A failing pdfimages gives -1, which cannot equal
    // the count.
    QVERIFY(references >= 20);
    QCOMPARE(embeddedPictures(QStringLiteral(VINTARO_MANUAL_PDF)), references);
}

void tst_manual::missingPictureFailsTheBuildAndWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    // The sources are a title chapter and one chapter that refers to pictures/window.png, which
    // the pictures folder does not hold.
    QVERIFY(folder.mkdir(QStringLiteral("chapters")) && folder.mkdir(QStringLiteral("pictures")));
    const auto write = [&folder](const QString &name, const QByteArray &text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write(QStringLiteral("chapters/title.md"), "# Title\n"));
    QVERIFY(write(QStringLiteral("chapters/01-one.md"), "# One\n\n![window](pictures/window.png)\n"));
    const QString output = folder.filePath(kManualName);

    QProcess tool;
    tool.start(QStringLiteral(VINTARO_MANUAL_TOOL),
               {folder.filePath(QStringLiteral("chapters")), folder.filePath(QStringLiteral("pictures")), output});
    QVERIFY(tool.waitForFinished(60000));
    // The tool must exit with code 1 and name the missing picture on standard error.
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("window.png")));
    QVERIFY(!QFile::exists(output));
    // No file whose name contains ".pdf" may remain, so a partly written output under a suffixed
    // name also fails the test.
    QCOMPARE(folder.entryList({QStringLiteral("*.pdf*")}, QDir::Files), QStringList());
}

void tst_manual::helpOpensTheInstalledManual()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Writes the settings for user admin with this password so that the started program can log
    // in.
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    // Installed as the start script installs it into the working folder.
    const QDir work(db.workDir());
    QVERIFY(work.mkdir(QStringLiteral("doc")));
    const QString installed = work.filePath(QStringLiteral("doc/") + kManualName);
    // The installed copy is the PDF the build made, so the pages read back below come from the
    // file the help command opened.
    QVERIFY(QFile::copy(QStringLiteral(VINTARO_MANUAL_PDF), installed));
    UrlRecorder urls;
    StartedProgram app;
    QVERIFY(app.loggedIn());

    // The menu action and the tool button are used in turn. Each must hand the installed file to
    // UrlRecorder once and raise no message box.
    app.window.findChild<QAction *>(QStringLiteral("action_20"))->trigger();
    app.window.findChild<QToolButton *>(QStringLiteral("toolButton_6"))->click();

    QCOMPARE(urls.opened, (QList<QUrl>{QUrl::fromLocalFile(installed), QUrl::fromLocalFile(installed)}));
    QVERIFY(app.boxes.seen().isEmpty());
    const QStringList pages = pdfPages(urls.opened.first().toLocalFile());
    QVERIFY(pages.size() > 20);
    QVERIFY(pages.first().contains(QStringLiteral("Руководство пользователя")));
}

QTEST_MAIN(tst_manual)
#include "tst_manual.moc"
