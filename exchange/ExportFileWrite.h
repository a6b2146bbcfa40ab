#pragma once

#include <QList>
#include <QString>

#include <functional>

class CExchangeProgress;
class QIODevice;
class QWidget;

// Fills the open export file; false when some part of it did not go through,
// with the reason in Russian when it is the work's own (a read the database
// refused, a stop the user asked for), not the file's.
using ExportWork = std::function<bool(QIODevice *file, QString *reason)>;

// Writes an export file aside and puts it in place whole, so a failed or
// stopped export keeps the old file, then tells the outcome under "Экспорт":
// "Экспорт успешно завершен", or "Ошибка экспортирования" with its reason (the
// disk is full, no right to write the folder, the database refused the read
// ...). The progress panel, when given, shows the work while `controls` are
// disabled; an export stopped there by closing the window says nothing.
void writeExportFile(QWidget *window, const QString &fileName, const ExportWork &write,
                     CExchangeProgress *progress = nullptr, const QList<QWidget *> &controls = {});
