#pragma once

#include <QString>

class CXlsxWorkbook;

// Saves a report's workbook under path. A workbook already there keeps its
// other sheets: the report's sheets replace those of the same name or are
// added after its last one. error: "Не удалось сохранить файл "<path>": " and
// why, in Russian; the file is then left as it was.
bool saveReportWorkbook(const CXlsxWorkbook &book, const QString &path, QString &error);
