#include "data/SchemePicture.h"

#include "data/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Far more than a drawing of a scheme takes.
const qint64 kLargestPicture = 32 * 1024 * 1024;
} // namespace

QPixmap schemePicture(const QString &img)
{
    if (img.isEmpty())
        return QPixmap();
    const QString folder = QDir::cleanPath(QDir::currentPath() + QStringLiteral("/Image/Schemes"));
    const QString path = QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + img);
    if (!path.startsWith(folder + QLatin1Char('/')))
        return QPixmap();
    // A pipe or a device under the picture's name would hold the window.
    QByteArray bytes;
    FileFailure failure;
    QPixmap picture;
    // The name's suffix tells the format, as it would to a reader of the file.
    if (readRegularFile(path, kLargestPicture, bytes, failure))
        picture.loadFromData(bytes, QFileInfo(path).suffix().toLatin1().constData());
    return picture;
}
