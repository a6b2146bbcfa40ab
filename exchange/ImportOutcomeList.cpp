/*
 * Fills a list with an import outcome from the given row on: each step's stored count first, then
 * each skipped row with its reason, in the outcome's order.
 */
#include "exchange/ImportOutcomeList.h"

#include "exchange/NetworkImport.h"

#include <QListWidget>

void insertOutcomeLines(QListWidget *list, int row, const NetworkImportOutcome &outcome)
{
    for (const ImportStepCount &step : outcome.steps)
        list->insertItem(row++, QStringLiteral("Таблица '%1'. Добавлено записей: %2").arg(step.table).arg(step.stored));
    for (const ImportSkip &skip : outcome.skipped)
        list->insertItem(row++, QStringLiteral("Пропущено: %1 «%2»: %3").arg(skip.table, skip.name, skip.reason));
}

QString outcomeMessage(const NetworkImportOutcome &outcome)
{
    // The closing message gives the skip count only when rows were skipped.
    return outcome.skipped.isEmpty()
        ? QStringLiteral("Импорт успешно завершен")
        : QStringLiteral("Импорт завершен. Пропущено записей: %1").arg(outcome.skipped.size());
}
