#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// A picture of one plot and the sheet that shows it.
struct SeriesPicture
{
    QString sheet;
    QImage image;
};

// The curves page's workbook: the sheets "Данные по температуре" and "Данные по
// ветру" with the two data sets as texts from A1, then one sheet per picture
// with the picture at C3. It opens on the first sheet. False with the reason
// in error when the file cannot be written; an existing file then stays as it was.
bool writeSeriesWorkbook(const QString &path, const QList<QStringList> &temperatureData,
                         const QList<QStringList> &windData, const QVector<SeriesPicture> &pictures, QString &error);
