/*
 * Points HOME and the XDG base folders at subfolders of a temporary folder for as long as the
 * object lives, then puts the environment back. The constructor records each variable's earlier
 * value before overwriting it, and the destructor restores those values and QStandardPaths'
 * earlier test mode.
 */
#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// Each variable and its folder under the private home.
const QPair<const char *, const char *> kFolders[] = {
    {"HOME", ""},
    {"XDG_CONFIG_HOME", "/.config"},
    {"XDG_DATA_HOME", "/.local/share"},
    {"XDG_CACHE_HOME", "/.cache"},
    {"XDG_STATE_HOME", "/.local/state"},
    {"XDG_RUNTIME_DIR", "/runtime"},
};
}

PrivateHome::PrivateHome()
    : m_testMode(QStandardPaths::isTestModeEnabled())
{
    for (const auto &folder : kFolders) {
        const QString path = m_root.path() + QLatin1String(folder.second);
        QDir().mkpath(path);
        // A null QByteArray marks a variable that was unset, distinct from one set to empty text,
        // so the destructor unsets it instead of setting it empty.
        m_saved.append({folder.first, qEnvironmentVariableIsSet(folder.first) ? qgetenv(folder.first) : QByteArray()});
        qputenv(folder.first, QFile::encodeName(path));
    }
    // Qt accepts a runtime folder only when its owner alone may enter it.
    QFile::setPermissions(m_root.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStandardPaths::setTestModeEnabled(true);
}

PrivateHome::~PrivateHome()
{
    QStandardPaths::setTestModeEnabled(m_testMode);
    for (const auto &saved : qAsConst(m_saved)) {
        if (saved.second.isNull())
            qunsetenv(saved.first.constData());
        else
            qputenv(saved.first.constData(), saved.second);
    }
}
