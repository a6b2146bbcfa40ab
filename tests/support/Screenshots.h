#pragma once

#include <QString>

// Where a test keeps a picture of a window for a person to look at: the build
// tree's screenshots/ folder (made when missing), never a shared folder where
// two runs would overwrite each other's pictures.
QString screenshotPath(const QString &fileName);
