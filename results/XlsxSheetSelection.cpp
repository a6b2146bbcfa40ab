#include "results/XlsxSheetSelection.h"

#include <QVector>

#include <cstring>

namespace {

// The views stand before the cells; text in the cells never counts.
int headLength(const QByteArray &sheet)
{
    const int cells = sheet.indexOf("sheetData");
    return cells < 0 ? sheet.size() : cells;
}

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
           || c == '-' || c == '.' || uchar(c) >= 0x80;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A span of the sheet's bytes.
struct Span
{
    const char *begin;
    int size;
    bool is(const char *text) const { return size == int(qstrlen(text)) && std::memcmp(begin, text, size_t(size)) == 0; }
    bool endsWith(const char *text) const
    {
        const int length = int(qstrlen(text));
        return size >= length && std::memcmp(begin + size - length, text, size_t(length)) == 0;
    }
};

bool isSheetView(const Span &element)
{
    const int local = 9; // "sheetView", with any prefix
    return element.endsWith("sheetView") && (element.size == local || element.begin[element.size - local - 1] == ':');
}

// Where the values of the tabSelected attributes of sheetView start tags say
// the tab is selected, as the start and length of each value. The head is
// gone through once, from each "<" to the end of its tag or to the next "<",
// whatever it holds: a tag left unfinished is passed over.
QVector<QPair<int, int>> selectedTabValues(const QByteArray &sheet)
{
    QVector<QPair<int, int>> values;
    const char *const text = sheet.constData();
    const char *const end = text + headLength(sheet);
    const char *at = text;
    auto skipBlanks = [&] {
        while (at < end && isBlank(*at))
            ++at;
    };
    auto name = [&] {
        const char *const start = at;
        while (at < end && isNameChar(*at))
            ++at;
        return Span{start, int(at - start)};
    };
    while ((at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at))))) {
        ++at;
        if (end - at >= 3 && std::memcmp(at, "!--", 3) == 0) {
            const int close = sheet.indexOf("-->", int(at - text) + 3);
            at = close < 0 ? end : text + close + 3;
            if (at >= end)
                break;
            continue;
        }
        if (!isSheetView(name()))
            continue;
        for (;;) {
            skipBlanks();
            const Span attribute = name();
            if (attribute.size == 0)
                break; // the tag ends here, or is no tag
            skipBlanks();
            if (at >= end || *at != '=')
                break;
            ++at;
            skipBlanks();
            if (at >= end || (*at != '"' && *at != '\''))
                break;
            const char quote = *at++;
            const char *const valueStart = at;
            while (at < end && *at != quote && *at != '<')
                ++at;
            if (at >= end || *at != quote)
                break;
            const Span value{valueStart, int(at - valueStart)};
            ++at;
            if (attribute.is("tabSelected") && (value.is("1") || value.is("true")))
                values.append(qMakePair(int(value.begin - text), value.size));
        }
    }
    return values;
}

} // namespace

bool isSheetTabSelected(const QByteArray &sheet)
{
    return !selectedTabValues(sheet).isEmpty();
}

QByteArray withSheetTabUnselected(const QByteArray &sheet)
{
    const QVector<QPair<int, int>> values = selectedTabValues(sheet);
    if (values.isEmpty())
        return sheet;
    QByteArray unselected;
    unselected.reserve(sheet.size());
    int copied = 0;
    for (const QPair<int, int> &value : values) {
        unselected.append(sheet.constData() + copied, value.first - copied).append('0');
        copied = value.first + value.second;
    }
    return unselected.append(sheet.constData() + copied, sheet.size() - copied);
}
