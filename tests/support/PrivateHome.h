#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

// A home of the test's own: while it lives, HOME and the XDG base folders of
// this process (and of every program it starts) point into a temporary folder,
// and QStandardPaths runs in test mode, so that nothing a test runs reads or
// writes the user's own files. The previous values come back when it ends.
class PrivateHome
{
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QList<QPair<QByteArray, QByteArray>> m_saved; // variable, old value (null: was unset)
    bool m_testMode;
};
