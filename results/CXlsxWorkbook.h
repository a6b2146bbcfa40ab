#pragma once

#include "results/CXlsxFormat.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// An Excel workbook held in memory until it is saved, so sheets can be added,
// renamed and selected in any order. Rows and columns count from 1 (cell A1 is
// row 1, column 1). Texts are always stored as texts, never as formulas.
// Writing a cell with a default format keeps the format the cell already has,
// or that of the merged range it lies in.
class CXlsxWorkbook
{
public:
    // Adds a sheet after the last one and makes it current; false when the
    // name is not a valid sheet name or is taken already.
    bool addSheet(const QString &name);
    bool renameSheet(const QString &oldName, const QString &newName);
    // Makes the sheet current; the workbook opens on the current sheet.
    bool selectSheet(const QString &name);
    QStringList sheetNames() const;
    QString currentSheetName() const;

    // Writes into the current sheet (a first sheet "Лист1" is made when there
    // is none). Strings become texts, numbers numeric cells, a null value a blank.
    bool write(int row, int column, const QVariant &value, const CXlsxFormat &format = CXlsxFormat());
    bool write(const QString &cell, const QVariant &value, const CXlsxFormat &format = CXlsxFormat());
    // Merges a range of at least two cells that overlaps no other merge. A
    // non-default format is given to every cell of the range.
    bool mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn,
                    const CXlsxFormat &format = CXlsxFormat());
    bool mergeCells(const QString &range, const CXlsxFormat &format = CXlsxFormat());
    // Width in Excel's character units, as Excel shows it.
    bool setColumnWidth(int column, double width);
    bool setColumnWidth(int firstColumn, int lastColumn, double width);
    // The width a column of the current sheet shows: the one set, or Excel's default.
    double columnWidth(int column) const;
    // Height in points.
    bool setRowHeight(int row, double height);
    // Hidden in every spreadsheet program (its height, if any, stays for those
    // that show it anyway).
    bool hideRow(int row);
    // Rows printed again at the top of every page of the sheet.
    bool repeatRowsOnEveryPage(int firstRow, int lastRow);
    // Columns printed again at the left of every page that does not hold them.
    bool repeatColumnsOnEveryPage(int firstColumn, int lastColumn);
    // Prints the sheet as blocks of columns side by side, each on pages of
    // its own: a block begins at column 1 and at each of these.
    bool printColumnBlocks(const QVector<int> &firstColumns);
    // Rows a page break does not divide where a sheet is taller than a page.
    bool keepRowsOnOnePage(int firstRow, int lastRow);
    // Columns a page break does not divide where a block is wider than a page.
    bool keepColumnsOnOnePage(int firstColumn, int lastColumn);
    // Places the picture with its top-left corner at the cell's top-left corner.
    bool insertImage(int row, int column, const QImage &image);

    // Every sheet prints on A4 as SheetPrintPlan lays it out.

    // Writes the file (a temporary file beside it replaces the target only
    // when complete, so a failed save leaves an existing file as it was).
    // error: "Не удалось сохранить файл "<path>": " and why, in Russian.
    bool saveAs(const QString &path, QString &error) const;
    // The whole .xlsx package, in memory; reason says why when it fails.
    bool writePackage(QByteArray &package, QString &reason) const;

    // Whether path names a file in an existing folder.
    static bool checkTarget(const QString &path, QString &reason);
    // "Не удалось сохранить файл "<path>": <reason>".
    static QString saveFailure(const QString &path, const QString &reason);

    struct Cell
    {
        QVariant value;
        CXlsxFormat format;
    };
    struct Range
    {
        int firstRow, firstColumn, lastRow, lastColumn;
        bool contains(int row, int column) const;
        bool overlaps(const Range &other) const;
    };
    struct Merge
    {
        Range range;
        CXlsxFormat format;
    };
    struct Picture
    {
        int row, column;
        QByteArray png;
        QSize size; // in pixels
    };
    struct Sheet
    {
        QString name;
        QMap<QPair<int, int>, Cell> cells;
        QVector<Merge> merges;
        QMap<int, double> columnWidths;
        QMap<int, double> rowHeights;
        QSet<int> hiddenRows;
        int repeatedFirstRow = 0, repeatedLastRow = 0;       // none when 0
        int repeatedFirstColumn = 0, repeatedLastColumn = 0; // none when 0
        QVector<int> blockColumns; // first columns of the column blocks after the first
        QVector<QPair<int, int>> keptRows;    // first and last row of each span kept on one page
        QVector<QPair<int, int>> keptColumns; // first and last column of each span kept on one page
        QVector<Picture> pictures;
    };

private:
    Sheet &currentSheet();
    int indexOf(const QString &name) const;
    bool isUsableName(const QString &name) const;

    QVector<Sheet> m_sheets;
    int m_current = -1;
};
