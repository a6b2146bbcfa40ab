#pragma once

#include <QString>

class QWidget;

// The message boxes both import windows share.

// Importing adds reference rows, which takes the right to add them. Without
// it the window says so under "Внимание" and the answer is false.
bool mayImportReferenceRows(QWidget *window);
// An exchange file brings whole networks, which a user bound to one network
// may not add: on top of the right, such a user is told so and the answer is false.
bool mayImportNetworks(QWidget *window);
// "Ошибка файла": the file is no exchange document, with the reader's words.
void showUnreadableFile(QWidget *window, const QString &error);
// "Ошибка": the import failed as a whole and changed nothing.
void showFailedImport(QWidget *window, const QString &failure);
