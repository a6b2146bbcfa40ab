/*
 * Drives a headless LibreOffice through a Python helper script and turns the JSON report the
 * script prints into OfficeDocument values, one per input file. The mismatch checks compare that
 * report with the openpyxl reading of the same workbook (readXlsx), or, for printing, with the PDF
 * LibreOffice exported, read back through poppler's pdfinfo and pdftotext. The remaining functions
 * parse pdftotext and pdftohtml output into words with boxes, page texts and text runs with font
 * sizes. Every check returns "" on agreement and a "; "-joined list of differences otherwise.
 */
#include "tests/support/OfficeConversion.h"

#include "tests/support/XlsxReader.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

QVector<OfficeDocument> convertWithOffice(const QStringList &files, const QString &format, const QString &outputFolder,
                                          QString *error, int timeoutSeconds)
{
    QVector<OfficeDocument> documents;
    // A fresh profile for each call, deleted when the function returns, so concurrent conversions
    // never share one.
    QTemporaryDir profile;
    QProcess p;
    // The script ends its office itself when the time is up; this wait is the backstop.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(VINTARO_OFFICE_CONVERT_SCRIPT),
                                                           QString::number(timeoutSeconds), profile.path(),
                                                           outputFolder, format}
                                                    + files);
    // Waits thirty seconds beyond the script's own limit; with the default 540 s that is 570 s.
    const bool finished = p.waitForFinished((timeoutSeconds + 30) * 1000);
    // A process still running is killed and then reaped, so nothing outlives the call and its
    // output can still be read.
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    const QJsonDocument json = QJsonDocument::fromJson(p.readAllStandardOutput());
    // A timeout, a non-zero exit or output that is not a JSON array all give an empty vector;
    // error then holds the script's stderr, or the timeout message when the process had to be
    // killed.
    if (!finished || p.exitCode() != 0 || !json.isArray()) {
        if (error)
            *error = finished ? QString::fromUtf8(p.readAllStandardError())
                              : QStringLiteral("LibreOffice did not finish in %1 s").arg(timeoutSeconds);
        return documents;
    }
    // Missing keys read as "", false, 0 or empty lists, so a partial object still becomes a
    // document.
    for (const QJsonValue &value : json.array()) {
        const QJsonObject o = value.toObject();
        OfficeDocument d;
        d.input = o[QStringLiteral("input")].toString();
        d.output = o[QStringLiteral("output")].toString();
        d.loaded = o[QStringLiteral("loaded")].toBool();
        d.repaired = o[QStringLiteral("repaired")].toBool();
        for (const QJsonValue &q : o[QStringLiteral("requests")].toArray())
            d.questions << q.toString();
        for (const QJsonValue &s : o[QStringLiteral("sheets")].toArray()) {
            const QJsonObject sheet = s.toObject();
            // Collects the integers stored under key, an empty list when the key is absent.
            const auto positions = [&sheet](const char *key) {
                QVector<int> list;
                for (const QJsonValue &position : sheet[QLatin1String(key)].toArray())
                    list << position.toInt();
                return list;
            };
            // The values follow the declaration order of Sheet's members, so reordering those
            // members changes which value lands where.
            d.sheets.append(OfficeDocument::Sheet{
                sheet[QStringLiteral("name")].toString(), sheet[QStringLiteral("cells")].toInt(),
                sheet[QStringLiteral("pictures")].toInt(), sheet[QStringLiteral("pagesAcross")].toInt(),
                sheet[QStringLiteral("pagesDown")].toInt(), sheet[QStringLiteral("columnBreaksSet")].toInt(),
                positions("columnBreaks"), positions("rowBreaks")});
        }
        d.failure = o[QStringLiteral("error")].toString();
        documents.append(d);
    }
    return documents;
}

OfficeDocument convertWithOffice(const QString &file, const QString &format, const QString &outputFolder,
                                 QString *error, int timeoutSeconds)
{
    // value(0) gives a default document, with an empty input, when the script returned nothing;
    // callers test input for exactly that.
    return convertWithOffice(QStringList{file}, format, outputFolder, error, timeoutSeconds).value(0);
}

QString officeMismatch(const OfficeDocument &office, const QJsonObject &openpyxlBook)
{
    // A load failure, or a repair or question while loading, ends the check before any sheet is
    // compared.
    if (!office.loaded)
        return QStringLiteral("not loaded: ") + office.failure;
    if (office.repaired || !office.questions.isEmpty())
        return QStringLiteral("repaired or asked: ") + office.questions.join(QLatin1Char(' '));
    const QJsonArray names = openpyxlBook[QStringLiteral("sheets")].toArray();
    QStringList differences;
    // A differing sheet count is noted, but the sheets present on both sides are still compared
    // pairwise by position.
    if (names.size() != office.sheets.size())
        differences << QStringLiteral("%1 sheets, openpyxl reads %2").arg(office.sheets.size()).arg(names.size());
    for (int i = 0; i < qMin(names.size(), office.sheets.size()); ++i) {
        const OfficeDocument::Sheet &sheet = office.sheets[i];
        const QJsonObject data =
            openpyxlBook[QStringLiteral("data")].toObject()[names[i].toString()].toObject();
        int cells = 0;
        const QJsonObject all = data[QStringLiteral("cells")].toObject();
        for (auto it = all.begin(); it != all.end(); ++it)
            cells += it.value().toObject()[QStringLiteral("value")].isNull() ? 0 : 1;
        const int pictures = data[QStringLiteral("images")].toArray().size();
        if (sheet.name != names[i].toString() || sheet.cells != cells || sheet.pictures != pictures)
            differences << QStringLiteral("sheet %1: \"%2\" with %3 cells and %4 pictures, openpyxl reads \"%5\" "
                                          "with %6 and %7")
                               .arg(i)
                               .arg(sheet.name)
                               .arg(sheet.cells)
                               .arg(sheet.pictures)
                               .arg(names[i].toString())
                               .arg(cells)
                               .arg(pictures);
    }
    return differences.join(QStringLiteral("; "));
}

QString officeMismatch(const QString &workbook)
{
    // The .ods file goes into a temporary folder deleted on return; only its existence is checked.
    QTemporaryDir converted;
    QString error;
    const OfficeDocument office = convertWithOffice(workbook, QStringLiteral("ods"), converted.path(), &error);
    if (office.input.isEmpty())
        return QStringLiteral("LibreOffice gave nothing back: ") + error;
    const QString mismatch = officeMismatch(office, readXlsx(workbook));
    // A workbook that matches openpyxl but whose converted file was not written still fails, with
    // the script's failure text.
    if (mismatch.isEmpty() && !QFileInfo::exists(office.output))
        return QStringLiteral("not converted: ") + office.failure;
    return mismatch;
}

namespace {

// What a poppler tool prints about the file, or "" when it fails.
QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    // Two minutes per tool; a timeout, a crash or a non-zero exit all give "", which the callers
    // treat as unreadable output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every cell value of every sheet, with whitespace collapsed, one per line, as the text that
// searches run against; values that are not strings become "".
QString simplifiedTexts(const QJsonObject &book)
{
    QStringList texts;
    for (const QJsonValue &sheet : book[QStringLiteral("data")].toObject())
        for (const QJsonValue &cell : sheet.toObject()[QStringLiteral("cells")].toObject())
            texts << cell.toObject()[QStringLiteral("value")].toString().simplified();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

QString pageWidthMismatch(const OfficeDocument &office)
{
    QStringList differences;
    for (const OfficeDocument::Sheet &sheet : office.sheets)
        if (sheet.pagesAcross != 1 + sheet.columnBreaksSet)
            differences << QStringLiteral("sheet \"%1\" prints %2 pages wide, of %3 column blocks")
                               .arg(sheet.name)
                               .arg(sheet.pagesAcross)
                               .arg(1 + sheet.columnBreaksSet);
    return differences.join(QStringLiteral("; "));
}

QString printMismatch(const QString &workbook, const QStringList &unprinted, const QStringList &whole)
{
    QTemporaryDir converted;
    QString error;
    const OfficeDocument office = convertWithOffice(workbook, QStringLiteral("pdf"), converted.path(), &error);
    if (office.input.isEmpty())
        return QStringLiteral("LibreOffice gave nothing back: ") + error;
    if (!office.loaded || !QFileInfo::exists(office.output))
        return QStringLiteral("not printed: ") + office.failure;
    QStringList differences;
    const QString wide = pageWidthMismatch(office);
    if (!wide.isEmpty())
        differences << wide;
    int pages = 0;
    // The expected page count sums each sheet's pages across times pages down; sheets of 1×3 and
    // 2×2 pages expect 7.
    for (const OfficeDocument::Sheet &sheet : office.sheets)
        pages += sheet.pagesAcross * sheet.pagesDown;
    // Multiline mode lets ^ and $ match the single "Pages:" line inside pdfinfo's whole report.
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(popplerOutput(QStringLiteral("pdfinfo"), {office.output}));
    // Without a page count, or later without any PDF text, the remaining comparisons cannot run,
    // so the check ends with that reason alone.
    if (!count.hasMatch())
        return QStringLiteral("pdfinfo cannot read ") + office.output;
    if (count.captured(1).toInt() != pages)
        differences << QStringLiteral("the PDF has %1 pages, the sheets %2").arg(count.captured(1)).arg(pages);
    const QString printed =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), office.output, QStringLiteral("-")})
            .simplified();
    if (printed.isEmpty())
        return QStringLiteral("pdftotext reads no text in ") + office.output;
    const QString written = simplifiedTexts(readXlsx(workbook));
    // A hidden text must first be present in the workbook, or its absence from the PDF would prove
    // nothing. Both sides are simplified, so line breaks and runs of spaces do not decide a match.
    for (const QString &text : unprinted) {
        if (!written.contains(text.simplified()))
            differences << QStringLiteral("\"%1\" is not in the workbook").arg(text);
        else if (printed.contains(text.simplified()))
            differences << QStringLiteral("\"%1\" is printed").arg(text);
    }
    // A whole text must appear unbroken in the simplified PDF text; a cell that clipped it would
    // leave only part of it.
    for (const QString &text : whole)
        if (!printed.contains(text.simplified()))
            differences << QStringLiteral("\"%1\" is not printed whole").arg(text);
    return differences.join(QStringLiteral("; "));
}

QVector<PrintedWord> printedWords(const QString &pdf)
{
    QVector<PrintedWord> words;
    // pdftotext -bbox writes an XHTML page with a page element per page and a word element per
    // word, each word carrying its box as attributes.
    QXmlStreamReader xml(popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Pages are numbered by counting page elements, so the first is 1; each word takes the size of
    // the page last seen.
    int page = 0;
    QSizeF pageSize;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
            pageSize = QSizeF(xml.attributes().value(QLatin1String("width")).toDouble(),
                              xml.attributes().value(QLatin1String("height")).toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            PrintedWord word;
            word.page = page;
            word.pageSize = pageSize;
            word.box = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                              QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            // readElementText consumes the word element, so the loop resumes after its end.
            word.text = xml.readElementText();
            words.append(word);
        }
    }
    return words;
}

QStringList printedPages(const QString &pdf)
{
    QStringList pages =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // The last page ends with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // An empty PDF text splits into one empty string, which the step above drops, so the result is
    // an empty list.
    return pages;
}

QVector<PrintedText> printedTexts(const QString &pdf)
{
    // pdftohtml gives sizes in whole numbers, at most three times the size.
    const int zoom = 3;
    QVector<PrintedText> texts;
    // -i leaves images out and -stdout writes the XML to standard output; fontspec sizes come
    // scaled by zoom and are divided back below.
    QXmlStreamReader xml(popplerOutput(QStringLiteral("pdftohtml"),
                                       {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                        QStringLiteral("-zoom"), QString::number(zoom), pdf}));
    // Text elements refer to font ids declared by earlier fontspec elements; an unknown id gives
    // size 0.
    QMap<QString, double> sizes; // by font id
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // Pages take pdftohtml's own number attribute rather than a count.
            page = a.value(QLatin1String("number")).toInt();
        } else if (xml.name() == QLatin1String("fontspec")) {
            sizes[a.value(QLatin1String("id")).toString()] = a.value(QLatin1String("size")).toDouble() / zoom;
        } else if (xml.name() == QLatin1String("text")) {
            PrintedText text;
            text.page = page;
            text.size = sizes.value(a.value(QLatin1String("font")).toString());
            // IncludeChildElements keeps the text of formatting children inside a run instead of
            // stopping with an error at them.
            text.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            texts.append(text);
        }
    }
    return texts;
}
