#pragma once

#include <QString>

// The files of the normative documents: they lie in the folder nomdoc/ under
// the working directory, and the table nomdoc names each by its file name.

// The path of a document file in that folder (the folder itself for an empty name).
QString normDocPath(const QString &fileName);

// Whether a name stays inside the folder: not empty, no "/" or "\", not "." or "..".
bool isPlainFileName(const QString &fileName);

// Puts the file at `source` into the folder as `fileName`. A source that
// already is that file is left as it is. The copy is written beside the target
// and only then replaces it, so a failed copy leaves an older file there as it
// was; the folder is never created.
bool placeNormDocFile(const QString &source, const QString &fileName);
