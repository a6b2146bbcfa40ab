#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

// The files of the normative documents: they lie in the folder nomdoc/ under
// the working directory, and the table nomdoc names each by its file name.

// The path of a document file in that folder (the folder itself for an empty name).
QString normDocPath(const QString &fileName);

// Whether a name stays inside the folder: not empty, no "/" or "\", not "." or "..".
bool isPlainFileName(const QString &fileName);

// How a file chosen for a document stands to the folder's file of its name.
enum class NormDocTarget {
    Free,        // the folder has no file of that name
    InPlace,     // the chosen file is that very file, under another written form of its path or a link
    SameContent, // the folder's file holds the same bytes
    Different    // another file: replaced only when the user says so
};
NormDocTarget normDocTarget(const QString &source, const QString &fileName);

// The first of "name (2).ext", "name (3).ext" ... that no file of the folder
// has and no document names.
QString freeNormDocName(const QString &fileName, const QStringList &namedByDocuments);

// A document file on its way into the folder. prepare() writes the copy
// beside its place; commit() puts it in place, so a file of that name stays
// as it was until then, and for good when the copy fails or is dropped (the
// object goes uncommitted). The folder is never created.
class NormDocFileCopy
{
public:
    NormDocFileCopy();
    ~NormDocFileCopy();
    NormDocFileCopy(const NormDocFileCopy &) = delete;
    NormDocFileCopy &operator=(const NormDocFileCopy &) = delete;

    // False, with the reason in error (a sentence in Russian), when the copy
    // cannot be written.
    bool prepare(const QString &source, const QString &fileName, QString &error);
    bool commit(QString &error);

private:
    void drop();

    std::unique_ptr<QSaveFile> m_file;
    QString m_target; // the folder's name for the copy, as messages give it
};
