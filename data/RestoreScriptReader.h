#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

// Reads one of the two restore scripts statement by statement: lines are joined
// without separator until one ends with ";". Lines of the compact-edition script
// are rewritten into PostgreSQL first.
class RestoreScriptReader
{
public:
    enum Dialect { CompactEdition, PostgreSql };

    explicit RestoreScriptReader(Dialect dialect);
    bool open(const QString &path);
    // The next complete statement; false when the script has no further one
    // (text after the last ";" is dropped, never carried into another script).
    bool nextStatement(QString &statement);
    // The script's stream, positioned after the last statement handed out; bulk
    // loads read their data lines from it.
    QTextStream &stream() { return m_stream; }

private:
    bool skipped(const QString &line) const;
    Dialect m_dialect;
    QFile m_file;
    QTextStream m_stream;
};

// The compact-edition line in PostgreSQL: brackets dropped, identity key columns
// and the column types translated.
QString rewriteCompactEditionLine(const QString &line);
