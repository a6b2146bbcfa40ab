/*
 * Holds the permission checks and message boxes that both import windows share. Each check answers
 * true without a word when allowed, or warns and answers false.
 */
#include "exchange/ImportMessages.h"

#include "data/CurrentUser.h"

#include <QMessageBox>

bool mayImportReferenceRows(QWidget *window)
{
    if (g_isCalcCreate)
        return true;
    QMessageBox::warning(window, QStringLiteral("Внимание"),
                         QStringLiteral("Недостаточно прав для добавления записей в справочники"), QMessageBox::Ok);
    return false;
}

bool mayImportNetworks(QWidget *window)
{
    // The reference right is checked first, so a user lacking both sees only its warning.
    if (!mayImportReferenceRows(window))
        return false;
    // Only a station id of 0 lets the network import go on.
    if (g_userStationId == 0)
        return true;
    QMessageBox::warning(window, QStringLiteral("Внимание"),
                         QStringLiteral("Пользователь, привязанный к электрической сети, не может импортировать сети."),
                         QMessageBox::Ok);
    return false;
}

void showUnreadableFile(QWidget *window, const QString &error)
{
    QMessageBox::warning(window, QStringLiteral("Ошибка файла"),
                         QStringLiteral("Файл не является файлом экспорта:\n") + error, QMessageBox::Ok);
}

void showFailedImport(QWidget *window, const QString &failure)
{
    QMessageBox::critical(window, QStringLiteral("Ошибка"),
                          QStringLiteral("Импорт не выполнен, база данных не изменена:\n") + failure, QMessageBox::Ok);
}
