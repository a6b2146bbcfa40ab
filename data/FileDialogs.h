#pragma once

#include <QString>

#include <functional>

class QWidget;
struct FileFailure;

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
// read gets the warning of showFileNotOpened and an empty answer, as a
// cancelled dialog does.
QString askReadableFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
// The warning "Ошибка файла" / "Не удалось открыть файл" for a file the user
// chose; when the file rule refused it (a pipe, a device, a folder, too
// large), the text goes on with ": " and the reason.
void showFileNotOpened(QWidget *parent, const FileFailure &failure);

// Tests only: while set, the seam answers every dialog instead of a window
// (an empty answer cancels). An empty function restores the real dialogs.
using FileDialogSeam = std::function<QString(const FileDialogRequest &)>;
void setFileDialogSeam(FileDialogSeam seam);
