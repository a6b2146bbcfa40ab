/*
 * Pulls the values out of an INSERT statement with a small scanner. parseInsertValues finds the
 * keyword and ValueScanner checks the opening parenthesis. Then next reads one value at a time,
 * quoted ones through quoted and the rest through bare, until the closing parenthesis. Values read
 * before a broken list stops are still returned.
 */
#include "data/InsertValues.h"

namespace {

class ValueScanner
{
public:
    // Only a reference to the text is kept, so the statement must outlive the scanner.
    ValueScanner(const QString &text, int from) : m_text(text), m_pos(from) {}

    bool openList()
    {
        skipBlanks();
        return take(QLatin1Char('('));
    }

    // Reads one value and the "," or ")" after it; false when the list is over or broken.
    bool next(InsertValue &value, bool &last)
    {
        skipBlanks();
        if (atQuote())
            value = quoted();
        else
            value = bare();
        skipBlanks();
        if (take(QLatin1Char(','))) {
            last = false;
            return true;
        }
        last = true;
        // After the last value only ")" closes the list; the end of the text or a stray character
        // makes this false, and that value is not appended.
        return take(QLatin1Char(')'));
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(int ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    bool atQuote() const
    {
        return peek() == QLatin1Char('\'')
            || (peek() == QLatin1Char('N') && peek(1) == QLatin1Char('\''));
    }

    InsertValue quoted()
    {
        // Skips the N of N'...' so that both forms start at the quote.
        if (peek() != QLatin1Char('\''))
            ++m_pos;
        ++m_pos;
        InsertValue v;
        v.quoted = true;
        // An empty but non-null string, so that '' stays distinct from NULL, which leaves text
        // null.
        v.text = QLatin1String("");
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c != QLatin1Char('\'')) {
                v.text += c;
                continue;
            }
            // A doubled quote adds one quote and a lone quote ends the text, so 'it''s' reads as
            // it's. An unterminated quote runs to the end of the statement.
            if (!take(QLatin1Char('\'')))
                break;
            v.text += c;
        }
        return v;
    }

    // A number, NULL or an expression, up to the "," or ")" that ends it.
    InsertValue bare()
    {
        const int start = m_pos;
        // depth counts nested parentheses, so a comma or ")" inside a call such as f(1, 2) stays
        // part of the value.
        int depth = 0;
        while (!atEnd()) {
            const QChar c = peek();
            if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(')')))
                break;
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            ++m_pos;
        }
        InsertValue v;
        const QString text = m_text.mid(start, m_pos - start).trimmed();
        // NULL in any letter case leaves text null; numbers and expressions are kept trimmed, as
        // written.
        if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            v.text = text;
        return v;
    }

    const QString &m_text;
    int m_pos;
};

}

QVector<InsertValue> parseInsertValues(const QString &statement)
{
    QVector<InsertValue> values;
    // Only the first uppercase VALUES is searched for, case-sensitively; at + 6 steps past its six
    // letters.
    const int at = statement.indexOf(QLatin1String("VALUES"));
    if (at < 0)
        return values;
    ValueScanner scanner(statement, at + 6);
    if (!scanner.openList())
        return values;
    InsertValue v;
    bool last = false;
    while (scanner.next(v, last)) {
        values.append(v);
        if (last)
            break;
    }
    return values;
}
