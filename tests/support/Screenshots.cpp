/*
 * Turns a file name into a path inside the configured screenshot folder, creating the folder
 * first.
 */
#include "tests/support/Screenshots.h"

#include <QDir>

QString screenshotPath(const QString &fileName)
{
    const QDir dir(QStringLiteral(VINTARO_SCREENSHOT_DIR));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}
