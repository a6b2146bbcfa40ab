/*
 * Builds the curves-page workbook sheet by sheet, writing each data set into the sheet just added,
 * then saves it.
 */
#include "results/SeriesWorkbook.h"

#include "results/CXlsxWorkbook.h"

namespace {

// Named once since the workbook reopens on this sheet.
const QString temperatureSheet = QStringLiteral("Данные по температуре");

// Cell (r + 1, c + 1) holds cell c of row r, as a text.
void writeDataSet(CXlsxWorkbook &book, const QList<QStringList> &dataSet)
{
    // Rows may differ in length; each writes only its own cells.
    for (int r = 0; r < dataSet.size(); ++r)
        for (int c = 0; c < dataSet[r].size(); ++c)
            book.write(r + 1, c + 1, dataSet[r][c]);
}

} // namespace

bool writeSeriesWorkbook(const QString &path, const QList<QStringList> &temperatureData,
                         const QList<QStringList> &windData, const QVector<SeriesPicture> &pictures, QString &error)
{
    CXlsxWorkbook book;
    book.addSheet(temperatureSheet);
    writeDataSet(book, temperatureData);
    book.addSheet(QStringLiteral("Данные по ветру"));
    writeDataSet(book, windData);
    for (const SeriesPicture &picture : pictures) {
        book.addSheet(picture.sheet);
        // Each picture goes into the sheet added just before it.
        book.insertImage(3, 3, picture.image);
    }
    book.selectSheet(temperatureSheet);
    return book.saveAs(path, error);
}
