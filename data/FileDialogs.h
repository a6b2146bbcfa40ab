#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every file dialog of the program goes through here: the filter is Qt's form
// ("Excel files (*.xlsx)"), a name typed without an extension gets the default
// suffix, and tests can answer the dialog through a seam instead of a window.
struct FileDialogRequest
{
    enum Mode { Save, Open };
    Mode mode = Save;
    QWidget *parent = nullptr;
    QString caption;
    QString start; // folder, or a proposed path for a save
    QString filter;
    QString defaultSuffix;
};

// Returns the chosen path, or an empty text when the user cancelled. An empty
// caption gives Qt's own ("Сохранить как", "Открыть").
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                        const QString &defaultSuffix);
QString askOpenFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
// The same, then the chosen file is opened once as a test: one that cannot be
// read gets the warning "Ошибка файла" / "Не удалось открыть файл" and an
// empty answer, as a cancelled dialog does.
QString askReadableFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);

// Tests only: while set, the seam answers every dialog instead of a window
// (an empty answer cancels). An empty function restores the real dialogs.
using FileDialogSeam = std::function<QString(const FileDialogRequest &)>;
void setFileDialogSeam(FileDialogSeam seam);
