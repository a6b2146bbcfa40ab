#pragma once

#include <QString>

// Writes one row of the journal table Log per call. Callers decide whether to
// journal at all (CConfiguration::logEnabled); the writer reports nothing.
class CLogger
{
public:
    explicit CLogger(const QString &category);

    void info(const QString &message);
    void debug(const QString &message);
    void error(const QString &message);
    void write(const QString &level, const QString &message);

    const QString &category() const { return m_category; }

private:
    const QString m_category;
};
