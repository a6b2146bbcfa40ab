/*
 * Every file dialog goes through ask, which passes the request to a replaceable function when one
 * is set and otherwise runs Qt's own dialog. Save names get the default suffix added when the
 * chosen name has none. askReadableFileName also opens the chosen file and rejects one that cannot
 * be read, warning the user.
 */
#include "data/FileDialogs.h"

#include "data/RegularFile.h"

#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A function-local static that stays empty until setFileDialogSeam gives it a function.
FileDialogSeam &seam()
{
    static FileDialogSeam instance;
    return instance;
}

// For example, "report" with "xlsx" gives "report.xlsx", "report.csv" is left unchanged, and an
// empty (cancelled) path stays empty. This runs after ask because a seam bypasses
// setDefaultSuffix.
QString withDefaultSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString ask(const FileDialogRequest &request)
{
    // A set seam replaces the dialog completely; its answer is used as given.
    if (seam())
        return seam()(request);
    QFileDialog dialog(request.parent, request.caption, request.start, request.filter);
    dialog.setAcceptMode(request.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogRequest::Save ? QFileDialog::AnyFile
                                                               : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Qt's own dialog speaks the program's language; a desktop's dialog would
    // speak the system's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives an empty string, which callers take as no choice.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                        const QString &defaultSuffix)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.parent = parent;
    request.caption = caption;
    request.start = start;
    request.filter = filter;
    request.defaultSuffix = defaultSuffix;
    return withDefaultSuffix(ask(request), defaultSuffix);
}

QString askOpenFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Open;
    request.parent = parent;
    request.caption = caption;
    request.start = start;
    request.filter = filter;
    return ask(request);
}

void setFileDialogSeam(FileDialogSeam newSeam)
{
    seam() = std::move(newSeam);
}

QString askReadableFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    const QString path = askOpenFileName(parent, caption, start, filter);
    if (path.isEmpty())
        return path;
    // The file is opened only as a test; the QFile closes it when it goes out of scope.
    QFile file;
    FileFailure failure;
    if (!openRegularFile(path, file, failure)) {
        showFileNotOpened(parent, failure);
        return QString();
    }
    return path;
}

void showFileNotOpened(QWidget *parent, const FileFailure &failure)
{
    QString text = QStringLiteral("Не удалось открыть файл");
    // The reason is added only for a rule-based refusal; other failures show the bare text.
    if (failure.refusedByRule())
        text += QStringLiteral(": ") + failure.reason;
    QMessageBox::warning(parent, QStringLiteral("Ошибка файла"), text, QMessageBox::Ok);
}
