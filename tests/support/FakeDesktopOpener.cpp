/*
 * Writes a shell-script xdg-open into a temporary folder and puts that folder first on PATH, so
 * the program's desktop opener runs the script. The script appends its argument to a file in the
 * folder and then either exits with the chosen code or writes its pid and sleeps. The destructor
 * terminates a sleeping script and restores the saved PATH, and givenFiles reads the recorded
 * arguments back.
 */
#include "tests/support/FakeDesktopOpener.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <csignal>
#include <sys/types.h>

namespace {
const char *const kGiven = "given";
const char *const kRunning = "running.pid";
} // namespace

FakeDesktopOpener::FakeDesktopOpener(int exitCode)
    : m_path(qgetenv("PATH"))
{
    QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&script);
        out << "#!/bin/sh\n"
            << "printf '%s\\n' \"$1\" >> '" << m_folder.filePath(QLatin1String(kGiven)) << "'\n";
        // exec hands the shell's pid on to sleep, so the pid written is the process the destructor
        // terminates.
        if (exitCode == kKeepsRunning)
            out << "echo $$ > '" << m_folder.filePath(QLatin1String(kRunning)) << "'\n"
                << "exec sleep 600\n";
        else
            out << "exit " << exitCode << '\n';
    }
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
}

FakeDesktopOpener::~FakeDesktopOpener()
{
    // The opener this test left running ends with it.
    QFile running(m_folder.filePath(QLatin1String(kRunning)));
    if (running.open(QIODevice::ReadOnly)) {
        const pid_t pid = running.readAll().trimmed().toInt();
        if (pid > 0)
            ::kill(pid, SIGTERM);
    }
    qputenv("PATH", m_path);
}

QStringList FakeDesktopOpener::givenFiles() const
{
    QFile given(m_folder.filePath(QLatin1String(kGiven)));
    if (!given.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(given.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int FakeDesktopOpener::openersPending() const
{
    return m_opener.findChildren<QProcess *>().size();
}
