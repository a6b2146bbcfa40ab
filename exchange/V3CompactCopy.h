#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the previous version's single-file database together with
// the journal its engine keeps beside it (a write-ahead log, or the rollback
// journal of a write that never finished), in a temporary folder of its own
// that goes with the object. Whatever the driver writes while it reads (a
// checkpoint, a rollback, a fresh index of the log) lands in the copy; the
// chosen file and everything beside it keep their bytes.
class V3CompactCopy
{
public:
    V3CompactCopy();

    // Copies the file and the journal beside it, once per object. False, with
    // the reason in Russian, when the file is missing or cannot be read, when
    // the name or a journal is no regular file (a symbolic link is refused,
    // not followed), or when the copy cannot be written.
    bool make(const QString &path, QString &reason);
    // The copied database file; empty until made.
    QString fileName() const { return m_fileName; }

private:
    QTemporaryDir m_folder;
    QString m_fileName;
};
