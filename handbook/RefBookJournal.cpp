/*
 * Keeps a logger only for a non-empty category and passes each line's text plus value to it at
 * debug or info level, only while the configuration's log switch is on.
 */
#include "handbook/RefBookJournal.h"

#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"

RefBookJournal::RefBookJournal() = default;

RefBookJournal::~RefBookJournal() = default;

void RefBookJournal::setCategory(const QString &category)
{
    m_logger.reset(category.isEmpty() ? nullptr : new CLogger(category));
}

void RefBookJournal::write(const JournalLine &line, const QString &value)
{
    // The switch is read at every write, so turning it on or off takes effect at once.
    if (!m_logger || line.text.isEmpty() || !g_mainWindowLink->config->logEnabled)
        return;
    if (line.level == JournalLine::Debug)
        m_logger->debug(line.text + value);
    else
        m_logger->info(line.text + value);
}
