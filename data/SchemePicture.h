#pragma once

#include <QPixmap>
#include <QString>

// The picture a SCHEME row names by its img path ("/Image/Schemes/<key>.png",
// relative to the working directory). Only files inside the working
// directory's Image/Schemes are read, and only regular files: any other path,
// like a missing or unreadable file, gives a null pixmap.
QPixmap schemePicture(const QString &img);
