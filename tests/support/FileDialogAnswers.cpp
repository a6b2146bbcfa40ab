/*
 * Installs a seam that records each file-dialog request and returns the next queued path after
 * running its hook, or an empty path when none is left; the destructor removes the seam.
 */
#include "tests/support/FileDialogAnswers.h"

FileDialogAnswers::FileDialogAnswers()
{
    setFileDialogSeam([this](const FileDialogRequest &request) {
        m_requests.append(request);
        if (m_answers.isEmpty())
            return QString();
        const Answer next = m_answers.takeFirst();
        if (next.after)
            next.after();
        return next.path;
    });
}

FileDialogAnswers::~FileDialogAnswers()
{
    setFileDialogSeam({});
}

void FileDialogAnswers::answer(const QString &path, std::function<void()> after)
{
    m_answers.append({path, std::move(after)});
}
