#pragma once

class QListWidget;
class QString;
struct NetworkImportOutcome;

// Puts the result lines of an import into the list from `row` on: one line
// per step ("Таблица '…'. Добавлено записей: N"), then one per skipped row.
void insertOutcomeLines(QListWidget *list, int row, const NetworkImportOutcome &outcome);

// The closing message of an import that went through.
QString outcomeMessage(const NetworkImportOutcome &outcome);
