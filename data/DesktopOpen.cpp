#include "data/DesktopOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

bool openWithDefaultApplication(QWidget *parent, const QString &path)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    QMessageBox::critical(parent, QStringLiteral("Ошибка"),
                          QStringLiteral("Файл есть, но ни одно приложение не открыло его:\n%1\n\n"
                                         "Установите программу для просмотра таких файлов или откройте файл "
                                         "вручную.")
                              .arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok);
    return false;
}
