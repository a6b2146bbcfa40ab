#pragma once

#include <QByteArray>

// Checks UTF-8 text that arrives in pieces, keeping the line and column of
// each character, so that a broken byte can be named where it stands (an XML
// reader decodes ahead and names only the line it had reached).
class Utf8Check
{
public:
    // The bytes that are whole valid characters so far: what the pieces before
    // left unfinished, then the piece. A character that the piece ends in the
    // middle of waits for the next piece. From a broken character on nothing
    // more is passed.
    QByteArray pass(const QByteArray &piece);
    // The text has ended: a character left unfinished is broken.
    void finish();

    bool broken() const { return m_broken; }
    // Where the broken character starts, from 1; the column counts characters.
    qint64 line() const { return m_charLine; }
    qint64 column() const { return m_charColumn; }

private:
    QByteArray m_unfinished;
    bool m_broken = false;
    qint64 m_line = 1;
    qint64 m_column = 0; // characters before the next one on its line
    qint64 m_charLine = 1;
    qint64 m_charColumn = 1;
};
