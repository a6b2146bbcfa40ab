#include "data/SchemePicture.h"

#include <QDir>

QPixmap schemePicture(const QString &img)
{
    if (img.isEmpty())
        return QPixmap();
    const QString folder = QDir::cleanPath(QDir::currentPath() + QStringLiteral("/Image/Schemes"));
    const QString path = QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + img);
    if (!path.startsWith(folder + QLatin1Char('/')))
        return QPixmap();
    return QPixmap(path);
}
