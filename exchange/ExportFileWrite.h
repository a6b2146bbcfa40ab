#pragma once

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

// Writes an export file aside and puts it in place whole, so a failed export
// keeps the old file, then tells the outcome: "Экспорт" with "Ошибка
// экспортирования" or "Экспорт успешно завершен". `write` fills the open file
// and answers whether every part of it went through.
void writeExportFile(QWidget *window, const QString &fileName, const std::function<bool(QIODevice *file)> &write);
