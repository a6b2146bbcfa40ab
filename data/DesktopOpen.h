#pragma once

class QString;
class QWidget;

// Hands an existing local file to the desktop's default application. When no
// application takes it, says so over parent ("Ошибка", with the file's path)
// and gives false.
bool openWithDefaultApplication(QWidget *parent, const QString &path);
