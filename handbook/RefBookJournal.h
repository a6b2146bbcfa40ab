#pragma once

#include <QString>

#include <memory>

class CLogger;

// One journal line a book writes at an event; an empty text writes nothing.
struct JournalLine
{
    enum Level { Info, Debug };
    Level level = Info;
    QString text;
};

// A book's journal writer: writes only while the journal is switched on, and
// nothing at all for a book without a category.
class RefBookJournal
{
public:
    RefBookJournal();
    ~RefBookJournal();

    void setCategory(const QString &category);
    // The line's text followed directly by value.
    void write(const JournalLine &line, const QString &value = QString());
    void info(const QString &message) { write({JournalLine::Info, message}); }
    void debug(const QString &message) { write({JournalLine::Debug, message}); }

private:
    std::unique_ptr<CLogger> m_logger;
};
