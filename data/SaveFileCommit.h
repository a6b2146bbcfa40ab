#pragma once

class QSaveFile;
class QString;

// Commits a QSaveFile only when every byte reached the disk: Qt 5.15's commit()
// does not notice a write that fails in its final flush (a full disk, a file-size
// limit), and would put the cut file in place of the old one. On failure the
// write is cancelled, the old file stays, and `error` (when given) says why.
bool commitSaveFile(QSaveFile &file, QString *error = nullptr);
