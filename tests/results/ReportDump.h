#pragma once

#include "tests/support/XlsxReader.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// Reports are checked as a text dump of what a workbook reader finds in a
// sheet, one line per item:
//   A1 fmt0 "Расчет параметров плавки гололеда"   a text in one of the report formats
//   F5 35                                        a number without a look of its own
//   G16 fmt27                                    an empty cell with a look
//   merge A1:G1
//   height 8 0.01
// Cells inside a merged range other than its first carry only what the
// reader derives from the range, so they are left out.
namespace ReportDump {

// The look of each report format as the reader reports it: number format,
// horizontal and vertical alignment, wrap, bold, fill, borders left, right,
// top, bottom ("-" for none).
inline const QList<QPair<QString, QString>> &formatLooks()
{
    static const QList<QPair<QString, QString>> looks = {
        {"fmt0", "General|center|-|0|1|-|-,-,-,-"},
        {"fmt1", "General|center|center|1|0|-|thin,thin,thin,thin"},
        {"fmt2", "#0.00|center|center|0|0|FFD9D9D9|thin,thin,thin,thin"},
        {"fmt3", "General|-|-|0|0|FFFF0000|-,-,-,-"},
        {"fmt3wrap", "General|-|top|1|0|FFFF0000|-,-,-,-"}, // a problem text wrapping in its merged cells
        {"fmt4", "General|-|-|0|0|FF00FF00|-,-,-,-"},
        {"fmt5", "General|-|-|0|1|-|-,-,-,-"},
        {"fmt6", "General|right|-|0|0|-|-,-,-,-"},
        {"fmt7", "#0.0|right|-|0|0|-|-,-,-,-"},
        {"fmt8", "General|right|center|1|0|-|-,-,-,-"},
        {"fmt9", "General|center|center|1|0|-|-,thin,medium,thin"},
        {"fmt10", "General|center|-|0|0|-|thin,thin,medium,thin"},
        {"fmt11", "General|center|-|1|0|-|medium,thin,medium,thin"},
        {"fmt12", "General|center|-|1|0|-|medium,thin,thin,thin"},
        {"fmt13", "General|center|center|1|0|-|-,medium,medium,thin"},
        {"fmt14", "General|right|-|0|0|-|thin,thin,thin,thin"},
        {"fmt15", "General|center|center|1|0|-|-,thin,-,medium"},
        {"fmt16", "General|center|center|1|0|-|medium,thin,-,medium"},
        {"fmt17", "General|left|-|0|0|-|thin,thin,thin,thin"},
        {"fmt18/19", "#0.00|center|-|0|0|-|thin,thin,thin,thin"},
        {"fmt20", "#0.0|center|-|0|0|-|thin,thin,thin,thin"},
        {"fmt21", "General|center|center|1|0|-|-,medium,-,medium"},
        {"fmt22", "#0.00|-|-|0|0|-|-,thin,thin,thin"},
        {"fmt23", "#0.0|-|-|0|0|-|medium,thin,thin,thin"},
        {"fmt24", "#0.00|-|-|0|0|-|medium,medium,thin,thin"},
        {"fmt25", "#0.00|-|-|0|0|-|thin,medium,thin,thin"},
        {"fmt26", "#0.00|-|-|0|0|-|-,thin,thin,medium"},
        {"fmt27", "#0.00|-|-|0|0|-|-,medium,thin,medium"},
        {"fmt28", "#0.00|-|-|0|0|-|-,-,-,-"},
        {"fmt29", "#0.0|-|-|0|0|-|-,-,-,-"},
    };
    return looks;
}

inline QString text(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? QStringLiteral("-") : value.toVariant().toString();
}

// The look of a read cell, in the form of formatLooks().
inline QString lookOf(const QJsonObject &cell)
{
    QStringList borders;
    for (const QJsonValue side : cell[QStringLiteral("border")].toArray())
        borders << text(side);
    return QStringList{cell[QStringLiteral("number_format")].toString(), text(cell[QStringLiteral("halign")]),
                       text(cell[QStringLiteral("valign")]),
                       cell[QStringLiteral("wrap")].toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                       cell[QStringLiteral("bold")].toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                       text(cell[QStringLiteral("fill")]), borders.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// The report format a look belongs to; "" for none, the look itself when unknown.
inline QString formatName(const QString &look)
{
    if (look == QLatin1String("General|-|-|0|0|-|-,-,-,-"))
        return QString();
    for (const auto &known : formatLooks())
        if (known.second == look)
            return known.first;
    return QStringLiteral("{") + look + QStringLiteral("}");
}

inline bool parseCell(const QString &name, int &row, int &column)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return false;
    column = 0;
    for (const QChar c : m.captured(1))
        column = column * 26 + (c.unicode() - 'A' + 1);
    row = m.captured(2).toInt();
    return true;
}

struct Range
{
    int r1, c1, r2, c2;
};

inline QList<Range> mergedRanges(const QJsonObject &sheet)
{
    QList<Range> ranges;
    for (const QJsonValue merged : sheet[QStringLiteral("merged")].toArray()) {
        const QStringList ends = merged.toString().split(QLatin1Char(':'));
        Range r{};
        if (ends.size() == 2 && parseCell(ends[0], r.r1, r.c1) && parseCell(ends[1], r.r2, r.c2))
            ranges << r;
    }
    return ranges;
}

inline QStringList cells(const QJsonObject &sheet)
{
    const QList<Range> ranges = mergedRanges(sheet);
    QMap<QPair<int, int>, QString> ordered;
    const QJsonObject all = sheet[QStringLiteral("cells")].toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        int row = 0, column = 0;
        if (!parseCell(it.key(), row, column))
            continue;
        const QJsonObject cell = it.value().toObject();
        const QJsonValue value = cell[QStringLiteral("value")];
        const bool covered = std::any_of(ranges.begin(), ranges.end(), [&](const Range &r) {
            return row >= r.r1 && row <= r.r2 && column >= r.c1 && column <= r.c2 && !(row == r.r1 && column == r.c1);
        });
        if (covered && value.isNull())
            continue;
        QStringList parts{it.key()};
        const QString format = formatName(lookOf(cell));
        if (!format.isEmpty())
            parts << format;
        if (value.isString())
            parts << QLatin1Char('"') + value.toString() + QLatin1Char('"');
        else if (value.isDouble())
            parts << QString::number(value.toDouble(), 'g', 12);
        ordered.insert(qMakePair(row, column), parts.join(QLatin1Char(' ')));
    }
    return ordered.values();
}

// Cells, then merges, then row heights.
inline QStringList sheet(const QJsonObject &sheet)
{
    QStringList lines = cells(sheet);
    for (const QJsonValue merged : sheet[QStringLiteral("merged")].toArray())
        lines << QStringLiteral("merge ") + merged.toString();
    const QJsonObject heights = sheet[QStringLiteral("heights")].toObject();
    QMap<int, double> ordered;
    for (auto it = heights.begin(); it != heights.end(); ++it)
        ordered.insert(it.key().toInt(), it.value().toDouble());
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        lines << QStringLiteral("height %1 %2").arg(it.key()).arg(it.value());
    return lines;
}

// Widths as a spreadsheet shows them: the stored width less the cell padding
// (under one character), so a width w reads back in [w, w + 1).
inline bool widthsAre(const QJsonObject &sheet, const QList<double> &expected, QString *problem = nullptr)
{
    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    for (int i = 0; i < expected.size(); ++i) {
        const QString letter(QChar('A' + i));
        const double stored = widths[letter].toDouble();
        if (!(stored >= expected[i] && stored < expected[i] + 1)) {
            if (problem)
                *problem = QStringLiteral("column %1: %2 for %3").arg(letter).arg(stored).arg(expected[i]);
            return false;
        }
    }
    return true;
}

// Writes a report through its writer and reads the workbook back; a refusal
// is printed, and the reader then finds no workbook.
template <typename Writer>
QJsonObject writeAndRead(const Writer &writer, const QString &path)
{
    // A report saved over a workbook joins it; each report here stands alone.
    QFile::remove(path);
    QString error;
    if (!writer.write(path, error))
        qWarning() << error;
    return readXlsx(path);
}

inline QJsonObject sheetOf(const QJsonObject &book, const QString &name)
{
    return book[QStringLiteral("data")].toObject()[name].toObject();
}

inline QJsonObject reportSheet(const QJsonObject &book)
{
    return sheetOf(book, QStringLiteral("Отчет"));
}

// The lines of a dump that match pattern.
inline QStringList matching(const QStringList &lines, const QString &pattern)
{
    return lines.filter(QRegularExpression(pattern));
}

} // namespace ReportDump
