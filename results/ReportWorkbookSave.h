#pragma once

#include <QString>

#include <functional>

class CXlsxWorkbook;

// Saves a report's workbook under path. A workbook already there keeps its
// other sheets: the report's sheets replace those of the same name or are
// added after its last one. error: "Не удалось сохранить файл "<path>": " and
// why, in Russian; the file is then left as it was. What is under path and is
// no regular file is refused, and so is a file another program changed (or
// made) while the report was joined to it. `beforeReplacing` runs, when given,
// between the reading and the replacing: tests change the file there.
bool saveReportWorkbook(const CXlsxWorkbook &book, const QString &path, QString &error,
                        const std::function<void()> &beforeReplacing = {});
