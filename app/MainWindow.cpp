/*
 * Builds and runs the main window. The constructor registers the window in the global links,
 * creates each long-lived form as a child, places four pages in one scrolling column and starts
 * the login. setupAfterLogin later applies the rights, resets the task and shows the first page.
 * showPage switches pages and marks the matching button. Most menu and tool-button slots write a
 * journal entry and show a prebuilt form. Closing saves or clears the session state and always
 * rewrites the GUI settings file.
 */
#include "app/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/CAdministrationRoles.h"
#include "app/CAdministrationUsers.h"
#include "app/CLogsFile.h"
#include "app/CaboutForm.h"
#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/CMigration.h"
#include "data/CconfigurationForm.h"
#include "data/DesktopOpen.h"
#include "data/GuiSettingsFile.h"
#include "data/SaveFileCommit.h"
#include "data/VintaroSettings.h"
#include "exchange/CEditCommentDBForm.h"
#include "exchange/CExportFromDb.h"
#include "exchange/CExportFromVintaro3.h"
#include "exchange/CExportFromVintaro3CE.h"
#include "exchange/CImportFromDb.h"
#include "exchange/CimportCfg.h"
#include "exchange/CImportFromV3.h"
#include "exchange/CarchiveTaskForm.h"
#include "handbook/CTypeOpory.h"
#include "handbook/CTypeTransformator.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddStationForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CaddSubstationForm.h"
#include "handbook/CbetaForm.h"
#include "handbook/CclassUVlForm.h"
#include "handbook/CclassWireForm.h"
#include "handbook/CfusionSchemeForm.h"
#include "handbook/CmarkWiresForm.h"
#include "handbook/CnormDoc.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/CtypeTrosForm.h"
#include "handbook/CtypeWireForm.h"
#include "handbook/CwindSpeedForm.h"
#include "input/CAngleForm.h"
#include "input/CCalcParamSys.h"
#include "input/CCheckAutoSPG.h"
#include "input/CCheckComboSPG.h"
#include "input/CEdit_Bg.h"
#include "input/CLoadArchiveTask_AddData.h"
#include "input/CNewTask.h"
#include "input/CeditLineOnMainForm.h"
#include "input/CrangesForm.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/CxydForm.h"
#include "resources/VintaroResources.h"
#include "results/CResultForm.h"
#include "results/CSourceData.h"
#include "results/CseriesTabPage.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QUrl>
#include <QXmlStreamWriter>

// Set by the constructor before any form is created, and cleared by the destructor.
MainWindow *g_mainWindow = nullptr;

namespace {
// Style of the button for the page shown. inactivePageStyle goes on the other three.
const char *const activePageStyle =
    "QPushButton{background-color: rgb(0, 255, 0); border: 1px solid #8f8f91;font-size :15px;}"
    "QPushButton:hover{background-color: rgb(0,225,0);}";
const char *const inactivePageStyle =
    "QPushButton{background-color: rgb(225, 225, 225); border: 1px solid #8f8f91;font-size :15px;}"
    "QPushButton:hover{background-color: rgb(200,200,200);}";

// Clears a global link that still names the window being destroyed: nothing
// may reach a window that is gone, and the next window sets its own.
template <typename Link>
void releaseLink(Link *&link, Link *window)
{
    // Only a link that still points at this window is cleared, so a link already taken by another
    // window is left alone.
    if (link == window)
        link = nullptr;
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    vintaroInitResources();
    ui->setupUi(this);
    logger = new CLogger(QStringLiteral("Vintaro.MainWindow"));
    // The links and config are set before any form below is constructed.
    g_mainWindow = this;
    g_mainWindowLink = this;
    g_inputPagesLink = this;
    g_handbookLink = this;
    g_archiveLink = this;
    config = new CConfiguration();

    // The long-lived forms, in their fixed order (later ones reach earlier ones
    // through g_mainWindow): the four pages and the first group, then the second.
    taskPanel = new CNewTask(this);
    // m_pages is indexed by page button: 0 is the task panel, 1 the scheme page, 2 the settings
    // page and 3 the series page. The series page is built before the settings page but sits in
    // the later slot.
    m_pages[0] = taskPanel;
    schemePage = new CschemeSlipTabPage(this);
    m_pages[1] = schemePage;
    seriesTabPage = new CseriesTabPage(this);
    m_pages[3] = seriesTabPage;
    settingsPage = new CsettingsTabPage(this);
    m_pages[2] = settingsPage;
    classUVlForm = new CclassUVlForm(this);
    classWireForm = new CclassWireForm(this);
    markWiresForm = new CmarkWiresForm(this);
    betaForm = new CbetaForm(this);
    typeWireForm = new CtypeWireForm(this);
    typeTrosForm = new CtypeTrosForm(this);
    windSpeedForm = new CwindSpeedForm(this);
    fusionSchemeForm = new CfusionSchemeForm(this);
    normDoc = new CnormDoc(this);
    typeTransformatorForm = new CTypeTransformator(this);
    typeOporyForm = new CTypeOpory(this);
    substationLineForm = new CsubstationLineForm(this);
    addStationForm = new CaddStationForm(this);
    addSubstationForm = new CaddSubstationForm(this);
    addLineForm = new CaddLineForm(this);
    addSublineForm = new CaddSublineForm(this);
    configurationForm = new CconfigurationForm(this);
    rangesForm = new CrangesForm(this);
    administrationUsers = new CAdministrationUsers(this);
    administrationRoles = new CAdministrationRoles(this);
    logsFile = new CLogsFile(this);
    // The results form is given m_resultsHost as well as its parent.
    resultForm = new CResultForm(&m_resultsHost, this);
    xydForm = new CxydForm(this);
    segmentEditor = new CeditLineOnMainForm(this);
    anglePicker = new CAngleForm(this);
    sourceData = new CSourceData(this);
    // The series page gets the source-data window once that window exists.
    seriesTabPage->setDataSetWindow(sourceData);
    archiveTaskForm = new CarchiveTaskForm(this);
    editCommentDBForm = new CEditCommentDBForm(this);
    exportFromDb = new CExportFromDb(this);
    exportFromVintaro3 = new CExportFromVintaro3(this);
    // Created without a parent, so it is not deleted with the window's children. The destructor
    // deletes it itself.
    exportFromVintaro3CE = new CExportFromVintaro3CE();
    importFromDb = new CImportFromDb(this);
    importCfg = new CimportCfg(this);
    importFromV3 = new CImportFromV3(this);
    aboutForm = new CaboutForm(this);
    comboWindow = new CCheckComboSPG(this);
    checkAutoSPG = new CCheckAutoSPG(this);
    calcParamSys = new CCalcParamSys(this);
    towerDialog = new CLoadArchiveTask_AddData(this);
    migration = new CMigration(this);
    iceDialog = new CEdit_Bg(this);

    // Without an address in the settings file there is no page to offer.
    ui->actionFAQ->setVisible(!VintaroSettings::value(QStringLiteral("Help/faq")).isEmpty());
    ui->action_21->setVisible(!VintaroSettings::value(QStringLiteral("Help/feedback")).isEmpty());

    // Lets eventFilter see clicks on the menu bar itself.
    ui->menuBar->installEventFilter(this);
    // The page area takes the task panel, the scheme page, the curves page and then the settings page;
    // a page taller or wider than the screen scrolls within it.
    auto *pageArea = new QScrollArea(ui->centralWidget);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setWidgetResizable(true);
    auto *pages = new QWidget;
    auto *pageLayout = new QVBoxLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The layout order 0, 1, 3, 2 puts the task panel, scheme page, series page and settings page
    // top to bottom. Empty slots are skipped.
    for (int page : {0, 1, 3, 2})
        if (m_pages[page])
            pageLayout->addWidget(m_pages[page]);
    pageArea->setWidget(pages);
    ui->verticalLayout_3->addWidget(pageArea);
    // The window and every page start hidden. setupAfterLogin shows the window maximized on page
    // 1.
    showPage(0);
    // The login runs last, once every form and the page area exist.
    config->login();
}

MainWindow::~MainWindow()
{
    delete exportFromVintaro3CE;
    delete ui;
    delete logger;
    // These run in the body, before the base destructor deletes the child forms, so those children
    // no longer reach this window through the links.
    releaseLink<MainWindow>(g_mainWindow, this);
    releaseLink<MainWindowLink>(g_mainWindowLink, this);
    releaseLink<InputPagesLink>(g_inputPagesLink, this);
    releaseLink<HandbookLink>(g_handbookLink, this);
    releaseLink<ArchiveLink>(g_archiveLink, this);
}

void MainWindow::showPage(int page)
{
    // Only 0 to 4 are accepted: 0 hides the whole window, and n from 1 to 4 shows m_pages[n-1]
    // alone. Example: showPage(3) shows m_pages[2], the settings page, and gives pushButton_5 the
    // active style.
    if (page < 0 || page > 4)
        return;
    for (QWidget *each : m_pages)
        if (each)
            each->hide();
    if (page == 0) {
        // Returns before the buttons are restyled, so their look stays as it was.
        hide();
        return;
    }
    if (m_pages[page - 1])
        m_pages[page - 1]->show();
    QPushButton *const buttons[] = {ui->pushButton, ui->pushButton_2, ui->pushButton_5, ui->pushButton_6};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setStyleSheet(QLatin1String(i == page - 1 ? activePageStyle : inactivePageStyle));
}

void MainWindow::newCalculation()
{
    taskPanel->clear();
    schemePage->clear();
    settingsPage->clear();
    seriesTabPage->clear();
    calcParamSys->clear();
    iceDialog->clear();
    taskState.resetForNewCalculation();
    // The UPG box is unchecked here, apart from the pages' own clearing.
    schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
    taskPanel->fillSubstations();
}

int MainWindow::chosenLineId() const
{
    return m_chosenLineId;
}

void MainWindow::setChosenLineId(int lineId)
{
    m_chosenLineId = lineId;
}

int MainWindow::chosenSubstationId() const
{
    return m_chosenSubstationId;
}

void MainWindow::setChosenSubstationId(int substationId)
{
    m_chosenSubstationId = substationId;
}

int MainWindow::archiveTaskId() const
{
    return taskState.archiveTaskId;
}

void MainWindow::setArchiveTaskId(int taskId)
{
    taskState.archiveTaskId = taskId;
}

bool MainWindow::repeatArchivedTask(int taskId)
{
    return InputPagesLink::repeatArchivedTask(taskId);
}

void MainWindow::takeChosenLine()
{
    // Only this choice changes the task's line: browsing the tree from the menu leaves it alone.
    setChosenSubstationId(substationLineForm->selectedSubstationId);
    setChosenLineId(substationLineForm->selectedLineId);
    // The task panel refreshes only after both ids are stored, so it reads the new pair.
    taskPanel->refreshReferenceData();
}

void MainWindow::applyRights()
{
    // Each right counts only when its flag is exactly 1.
    ui->menu_admin->menuAction()->setVisible(g_isAdmin == 1);
    ui->menu_handbook->menuAction()->setVisible(g_isCalcRead == 1);
    ui->menu_config->menuAction()->setVisible(g_isSysRead == 1);
    // The buttons open the windows of the settings menu, so they follow its right.
    ui->toolButton_4->setVisible(g_isSysRead == 1);
    ui->toolButton_5->setVisible(g_isSysRead == 1);
    updateMenus();
}

void MainWindow::updateMenus()
{
    // Shows the substation menu and enables action_5 whatever the rights are.
    ui->menu_substation->menuAction()->setVisible(true);
    ui->action_5->setEnabled(true);
}

void MainWindow::setupAfterLogin()
{
    applyRights();
    // Voltages are loaded and lineVoltageId reset before newCalculation clears the task.
    config->loadVoltages();
    taskState.lineVoltageId = -1;
    newCalculation();
    showMaximized();
    showPage(1);
    taskPanel->fillSubstations();
}

void MainWindow::loginFinished()
{
}

void MainWindow::saveGuiSettings()
{
    // Written aside and then swapped in, so a failed write keeps the previous file.
    QSaveFile file(GuiSettingsFile::path());
    if (!openSaveFile(file))
        return;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Every block sits under this one root element, and each form writes its own block into the
    // same writer.
    xml.writeStartElement(QStringLiteral("NewDataSet"));
    // The forms that own blocks write them here, in the order: segment table,
    // protection-wire types, task archive, wire types.
    taskPanel->saveTableState(xml);
    typeTrosForm->saveGuiSettings(xml);
    archiveTaskForm->saveGuiSettings(xml);
    typeWireForm->saveGuiSettings(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    // On a writer error the temporary file is discarded, so commitSaveFile leaves the previous
    // file in place.
    if (xml.hasError())
        file.cancelWriting();
    commitSaveFile(file);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // With no segments there is nothing to keep. saveOnExit 0 saves without asking, 2 asks, and
    // any other value clears the saved state.
    if (taskPanel->segments.isEmpty()) {
        clearSessionState();
    } else if (config->saveOnExit == 0) {
        saveSessionState();
    } else if (config->saveOnExit == 2) {
        if (QMessageBox::question(this, QStringLiteral("Сохранить данные?"),
                                  QStringLiteral("Сохранить все данные на экране для продолжения расчетов с текущего "
                                                 "места в следующем сеансе работы с программой?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            == QMessageBox::Yes)
            saveSessionState();
        else
            clearSessionState();
    } else {
        clearSessionState();
    }
    // The GUI settings are written on every close, whatever happened to the session state, and the
    // close is never refused.
    saveGuiSettings();
    if (config->logEnabled)
        logger->debug(QStringLiteral("Выход из приложения"));
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A left click on the menu with this title opens the substation form directly, as tool button
    // 2 does. The event still goes on to the menu bar.
    if (watched == ui->menuBar && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QAction *active = ui->menuBar->activeAction();
        if (active && active->text() == QStringLiteral("Подстанции и линии электропередачи"))
            on_toolButton_2_clicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::journalInfo(const QString &message)
{
    // Both journal helpers write nothing while logging is off.
    if (config->logEnabled)
        logger->info(message);
}

void MainWindow::journalDebug(const QString &message)
{
    if (config->logEnabled)
        logger->debug(message);
}

void MainWindow::on_toolButton_8_clicked()
{
    newCalculation();
}

void MainWindow::on_toolButton_clicked()
{
    on_action_5_triggered();
}

void MainWindow::on_toolButton_2_clicked()
{
    journalInfo(QStringLiteral("Открытие формы: Подстанции и линии"));
    substationLineForm->show();
}

// Calculate from whatever page is shown.
void MainWindow::on_toolButton_3_clicked()
{
    settingsPage->on_SolvButton_clicked();
}

void MainWindow::on_toolButton_4_clicked()
{
    on_action_15_triggered();
}

void MainWindow::on_toolButton_5_clicked()
{
    on_action_16_triggered();
}

void MainWindow::on_toolButton_6_clicked()
{
    on_action_20_triggered();
}

void MainWindow::on_action_27_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Экспорт из БД MS SQL ПК Винтаро 3"));
    exportFromVintaro3->show();
}

void MainWindow::on_action_MS_SQL_CE_3_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Экспорт из БД MS SQL CE ПК Винтаро 3"));
    exportFromVintaro3CE->show();
}

void MainWindow::on_action_28_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Экспорт из БД ПК Винтаро 4"));
    exportFromDb->show();
}

void MainWindow::on_action_23_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Импорт из архива старого формата"));
    importCfg->show();
}

void MainWindow::on_action_24_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Импорт из архива расчетов"));
    importFromDb->show();
}

void MainWindow::on_action_26_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Импорт из архива ПК Винтаро 3"));
    importFromV3->show();
}

void MainWindow::on_action_3_triggered()
{
    close();
}

void MainWindow::on_action_4_triggered()
{
    newCalculation();
}

void MainWindow::on_action_5_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Архив задач"));
    archiveTaskForm->show();
}

void MainWindow::on_action_6_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Классы напряжений"));
    classUVlForm->show();
}

void MainWindow::on_action_7_triggered()
{
    classWireForm->show();
}

void MainWindow::on_action_8_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Марка провода"));
    markWiresForm->show();
}

void MainWindow::on_action_9_triggered()
{
    betaForm->show();
}

void MainWindow::on_action_10_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Тип провода"));
    typeWireForm->show();
}

void MainWindow::on_action_11_triggered()
{
    // Whatever was chosen last time, the window opens with no type chosen.
    typeTrosForm->on_tableWidget_cellClicked(-1, 0);
    typeTrosForm->show();
}

void MainWindow::on_action_2_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Типы трансформаторов"));
    typeTransformatorForm->show();
}

void MainWindow::on_action_25_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Типы опор"));
    typeOporyForm->show();
}

void MainWindow::on_action_12_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Скорость ветра"));
    windSpeedForm->show();
}

void MainWindow::on_action_13_triggered()
{
    journalDebug(QStringLiteral("Открытие формы: Схемы плавки"));
    fusionSchemeForm->show();
}

void MainWindow::on_action_14_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Нормативные документы"));
    normDoc->show();
}

void MainWindow::on_action_15_triggered()
{
    journalInfo(QStringLiteral("Главная форма: Открытие окна конфигурации БД"));
    configurationForm->show();
}

void MainWindow::on_action_16_triggered()
{
    journalInfo(QStringLiteral("Главная форма: Открытие окна диапазоны"));
    rangesForm->show();
    config->loadRanges();
}

void MainWindow::on_action_17_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Пользователи"));
    administrationUsers->show();
}

void MainWindow::on_action_18_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Роли"));
    administrationRoles->show();
}

void MainWindow::on_action_19_triggered()
{
    journalInfo(QStringLiteral("Открытие формы: Журнал"));
    logsFile->show();
}

void MainWindow::on_action_20_triggered()
{
    journalInfo(QStringLiteral("Главная форма: Открытие справки"));
    // The manual is looked up relative to the current working directory. Its existence is checked
    // first, so a missing file gets its own message.
    const QString manual = QDir::toNativeSeparators(
        QDir::current().absoluteFilePath(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf")));
    if (!QFileInfo::exists(manual)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка файла"),
                              QStringLiteral("Руководство пользователя не найдено:\n") + manual, QMessageBox::Ok);
        return;
    }
    // A failure to open is reported with the given title and text.
    openWithDefaultApplication(this, manual,
                               {QStringLiteral("Ошибка файла"),
                                QStringLiteral("Не удалось открыть руководство пользователя:\n%1")});
}

void MainWindow::on_actionFAQ_triggered()
{
    // The address comes from the settings, and the action is hidden when that value is empty.
    openWebPage(VintaroSettings::value(QStringLiteral("Help/faq")));
}

void MainWindow::on_action_21_triggered()
{
    journalInfo(QStringLiteral("Открытие страницы: Обратная связь"));
    openWebPage(VintaroSettings::value(QStringLiteral("Help/feedback")));
}

void MainWindow::openWebPage(const QString &address)
{
    // A failed open shows the address it tried.
    if (!QDesktopServices::openUrl(QUrl(address)))
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Не удалось открыть страницу:\n") + address,
                              QMessageBox::Ok);
}

void MainWindow::on_action_22_triggered()
{
    journalInfo(QStringLiteral("Главная форма: Открытие окна о программы"));
    aboutForm->show();
}

// Buttons pushButton, pushButton_2, pushButton_5 and pushButton_6 select pages 1 to 4 in that
// order.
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
