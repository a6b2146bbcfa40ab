#include "app/MainWindow.h"

MainWindow *g_mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    g_mainWindow = this;
    setWindowTitle(QStringLiteral("ПК Винтаро 4.0"));
}
