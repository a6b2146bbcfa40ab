#include "results/XlsxSheetSelection.h"

#include <QRegularExpression>
#include <QString>

namespace {

// The tabSelected attribute of a sheetView element with any prefix.
const QRegularExpression &selectedTab()
{
    static const QRegularExpression pattern(
        QStringLiteral("(<(?:[A-Za-z_][\\w.-]*:)?sheetView\\b[^>]*?\\btabSelected\\s*=\\s*)([\"'])(?:1|true)\\2"));
    return pattern;
}

// The views stand before the cells; text in the cells never counts.
int headLength(const QByteArray &sheet)
{
    const int cells = sheet.indexOf("sheetData");
    return cells < 0 ? sheet.size() : cells;
}

} // namespace

bool isSheetTabSelected(const QByteArray &sheet)
{
    return QString::fromUtf8(sheet.left(headLength(sheet))).contains(selectedTab());
}

QByteArray withSheetTabUnselected(const QByteArray &sheet)
{
    const int length = headLength(sheet);
    const QString head = QString::fromUtf8(sheet.left(length));
    QString unselected;
    int copied = 0;
    QRegularExpressionMatchIterator matches = selectedTab().globalMatch(head);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const QString quote = m.captured(2);
        unselected += head.mid(copied, m.capturedStart() - copied) + m.captured(1) + quote + QLatin1Char('0') + quote;
        copied = m.capturedEnd();
    }
    unselected += head.mid(copied);
    return unselected.toUtf8() + sheet.mid(length);
}
