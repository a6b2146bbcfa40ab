#pragma once

#include <QJsonObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// A document as LibreOffice, running headless, opened and converted it.
struct OfficeDocument
{
    struct Sheet
    {
        QString name;
        int cells = 0;    // cells holding a value, a text or a formula
        int pictures = 0; // pictures and charts
        // Pages it prints on, across and down, by Calc's own pagination.
        int pagesAcross = 0;
        int pagesDown = 0;
        int columnBreaksSet = 0; // of those across, the column page breaks the document sets
        // The columns and rows (from 1) that begin a page after the first, by Calc's own pagination.
        QVector<int> columnBreaks;
        QVector<int> rowBreaks;
    };
    QString input;
    QString output;   // the converted file, "" when none was written
    bool loaded = false;
    bool repaired = false;  // LibreOffice had to repair the file first
    QStringList questions;  // what LibreOffice asked while loading (none for a sound file)
    QVector<Sheet> sheets;  // of a spreadsheet, in order
    QString failure;        // why it did not load or convert
};

// Opens each file in a LibreOffice without its window and of a profile of its
// own (so that parallel runs never meet) and stores it into outputFolder in
// `format`: a file extension such as "pdf", "csv", "ods", "xlsx", optionally
// followed by ":" and a LibreOffice filter name. One office serves all the
// files; after timeoutSeconds it is ended. `error` tells why no document came
// back at all.
QVector<OfficeDocument> convertWithOffice(const QStringList &files, const QString &format, const QString &outputFolder,
                                          QString *error = nullptr, int timeoutSeconds = 540);
OfficeDocument convertWithOffice(const QString &file, const QString &format, const QString &outputFolder,
                                 QString *error = nullptr, int timeoutSeconds = 540);

// "" when LibreOffice opened the workbook whole: loaded without questions or
// repair, and holding the sheets that openpyxl reads (readXlsx), in their
// order, each with as many filled cells and pictures; else what differs.
QString officeMismatch(const OfficeDocument &office, const QJsonObject &openpyxlBook);

// The same for one workbook file, converted to an OpenDocument spreadsheet in
// a temporary folder: "" when LibreOffice opens it whole, else what differs.
QString officeMismatch(const QString &workbook);

// "" when LibreOffice printed every sheet one page wide, or one page per
// column block where the sheet sets column page breaks; else which not.
QString pageWidthMismatch(const OfficeDocument &office);

// "" when LibreOffice prints the workbook as a reader wants it: every sheet one
// page wide (one page per block where the sheet sets column page breaks), the PDF it exports holding just those pages, and none of the
// texts in `unprinted` (texts of rows the workbook hides, which it must hold)
// in that PDF, and each text of `whole` printed whole (not cut by its cell);
// else what differs. Reads the PDF with poppler's pdfinfo and pdftotext.
QString printMismatch(const QString &workbook, const QStringList &unprinted, const QStringList &whole = QStringList());

// A word of a PDF as poppler's pdftotext -bbox reads it: its page (from 1),
// its page's size, its text and its box in points.
struct PrintedWord
{
    int page = 0;
    QSizeF pageSize;
    QString text;
    QRectF box;
};
QVector<PrintedWord> printedWords(const QString &pdf);
// The text of every page of a PDF, as pdftotext -raw reads it.
QStringList printedPages(const QString &pdf);

// A run of text of a PDF as poppler's pdftohtml reads it: its page (from 1),
// its text and its font size in points, to a sixth of a point.
struct PrintedText
{
    int page = 0;
    QString text;
    double size = 0;
};
QVector<PrintedText> printedTexts(const QString &pdf);
