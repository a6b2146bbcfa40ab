#pragma once

#include <QDir>
#include <QTemporaryDir>

// A fresh working folder holding the "output" folder that reports are
// written to; the previous working folder comes back when it is destroyed.
class ReportOutputFolder
{
public:
    ReportOutputFolder()
        : m_oldDir(QDir::currentPath())
    {
        m_ok = m_work.isValid() && QDir::setCurrent(m_work.path()) && QDir().mkdir(QStringLiteral("output"));
    }
    ~ReportOutputFolder() { QDir::setCurrent(m_oldDir); }
    ReportOutputFolder(const ReportOutputFolder &) = delete;
    ReportOutputFolder &operator=(const ReportOutputFolder &) = delete;

    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_work;
    QString m_oldDir;
    bool m_ok = false;
};
