#pragma once

#include "data/FileDialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the program's file dialogs through their seam while it lives: each
// dialog takes the next queued path (an empty path, or none left, cancels) and
// is recorded, so a test can check caption, folder, filter and suffix.
class FileDialogAnswers
{
public:
    FileDialogAnswers();
    ~FileDialogAnswers();
    FileDialogAnswers(const FileDialogAnswers &) = delete;
    FileDialogAnswers &operator=(const FileDialogAnswers &) = delete;

    // `after` runs once the dialog is answered, before its caller continues.
    void answer(const QString &path, std::function<void()> after = {});
    const QList<FileDialogRequest> &requests() const { return m_requests; }

private:
    struct Answer
    {
        QString path;
        std::function<void()> after;
    };
    QList<Answer> m_answers;
    QList<FileDialogRequest> m_requests;
};
