#include "app/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/CAdministrationRoles.h"
#include "app/CAdministrationUsers.h"
#include "app/CLogsFile.h"
#include "app/CaboutForm.h"
#include "data/CConfiguration.h"
#include "data/CLogger.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

MainWindow *g_mainWindow = nullptr;

namespace {
const char *const activePageStyle =
    "QPushButton{background-color: rgb(0, 255, 0); border: 1px solid #8f8f91;font-size :15px;}"
    "QPushButton:hover{background-color: rgb(0,225,0);}";
const char *const inactivePageStyle =
    "QPushButton{background-color: rgb(225, 225, 225); border: 1px solid #8f8f91;font-size :15px;}"
    "QPushButton:hover{background-color: rgb(200,200,200);}";

QString sessionStatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/temporary.xml");
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    logger = new CLogger(QStringLiteral("Vintaro.MainWindow"));
    g_mainWindow = this;
    g_mainWindowLink = this;
    config = new CConfiguration();

    administrationUsers = new CAdministrationUsers(this);
    administrationRoles = new CAdministrationRoles(this);
    logsFile = new CLogsFile(this);
    aboutForm = new CaboutForm(this);

    ui->menuBar->installEventFilter(this);
    for (QWidget *page : qAsConst(m_pages))
        ui->verticalLayout_3->addWidget(page);
    showPage(0);
    config->login();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::showPage(int page)
{
    if (page < 0 || page > 4)
        return;
    for (QWidget *each : qAsConst(m_pages))
        each->hide();
    if (page == 0) {
        hide();
        return;
    }
    if (page <= m_pages.size())
        m_pages[page - 1]->show();
    QPushButton *const buttons[] = {ui->pushButton, ui->pushButton_2, ui->pushButton_5, ui->pushButton_6};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setStyleSheet(QLatin1String(i == page - 1 ? activePageStyle : inactivePageStyle));
}

void MainWindow::newCalculation()
{
    taskState.resetForNewCalculation();
}

void MainWindow::setupAfterLogin()
{
    taskState.lineVoltageId = -1;
    newCalculation();
    showMaximized();
    showPage(1);
}

void MainWindow::loginFinished()
{
}

void MainWindow::clearSessionState()
{
    QFile::remove(sessionStatePath());
}

void MainWindow::saveGuiSettings()
{
    // Written aside and then swapped in, so a failed write keeps the previous file.
    QSaveFile file(QStringLiteral("gui.ini"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("NewDataSet"));
    xml.writeEndElement();
    xml.writeEndDocument();
    file.commit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Until the task panel exists no task has segments, so there is no screen to keep.
    clearSessionState();
    saveGuiSettings();
    if (config->logEnabled)
        logger->debug(QStringLiteral("Выход из приложения"));
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->menuBar && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QAction *active = ui->menuBar->activeAction();
        if (active && active->text() == QLatin1String("Подстанции и линии электропередачи"))
            on_toolButton_2_clicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::on_toolButton_2_clicked()
{
    if (config->logEnabled)
        logger->info(QStringLiteral("Открытие формы: Подстанции и линии"));
}

void MainWindow::on_pushButton_clicked()
{
    showPage(1);
}

void MainWindow::on_pushButton_2_clicked()
{
    showPage(2);
}

void MainWindow::on_pushButton_5_clicked()
{
    showPage(3);
}

void MainWindow::on_pushButton_6_clicked()
{
    showPage(4);
}

void MainWindow::on_action_17_triggered()
{
    if (config->logEnabled)
        logger->info(QStringLiteral("Открытие формы: Пользователи"));
    administrationUsers->show();
}

void MainWindow::on_action_18_triggered()
{
    if (config->logEnabled)
        logger->info(QStringLiteral("Открытие формы: Роли"));
    administrationRoles->show();
}

void MainWindow::on_action_19_triggered()
{
    if (config->logEnabled)
        logger->info(QStringLiteral("Открытие формы: Журнал"));
    logsFile->show();
}
