#pragma once

#include "app/MainWindowResultsHost.h"
#include "data/ArchiveLink.h"
#include "data/MainWindowLink.h"
#include "handbook/HandbookLink.h"
#include "input/InputPagesLink.h"

#include <QMainWindow>
#include <QString>

class CLogger;
class QDomElement;
class CaboutForm;
class CMigration;
class CconfigurationForm;
class CrangesForm;
class CAdministrationRoles;
class CAdministrationUsers;
class CLogsFile;
class CSourceData;
class CseriesTabPage;
class CExportFromDb;
class CImportFromDb;
class CLoadArchiveTask_AddData;
class CExportFromVintaro3;
class CExportFromVintaro3CE;
class CImportFromV3;
class CimportCfg;
namespace Ui {
class MainWindow;
}

// The program's one main window: holds the configuration, every long-lived
// form (the reference books through HandbookLink) and the task being
// prepared, switches the four work pages and runs the login from its constructor.
class MainWindow : public QMainWindow,
                   public MainWindowLink,
                   public InputPagesLink,
                   public HandbookLink,
                   public ArchiveLink
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // 1 to 4 shows that page; 0 hides the window and every page; others change nothing.
    void showPage(int page);
    void newCalculation() override;
    void setupAfterLogin() override;
    void loginFinished() override;
    // The screen-state file: written at close, read back after the login.
    void saveSessionState();
    bool restoreSessionState() override;
    void clearSessionState() override;
    void saveGuiSettings();
    // Shows the menu-bar entries that every role may use.
    void updateMenus();
    int chosenLineId() const override;
    void setChosenLineId(int lineId) override;
    int chosenSubstationId() const override;
    void setChosenSubstationId(int substationId) override;
    int archiveTaskId() const override;
    void setArchiveTaskId(int taskId) override;
    bool repeatArchivedTask(int taskId) override;
    // The line chosen in the network tree becomes the task's line.
    void takeChosenLine() override;

    CseriesTabPage *seriesTabPage = nullptr; // page 4
    CconfigurationForm *configurationForm = nullptr;
    CrangesForm *rangesForm = nullptr;

    QString reportMode; // "open" or "save"

    CAdministrationUsers *administrationUsers = nullptr;
    CAdministrationRoles *administrationRoles = nullptr;
    CLogsFile *logsFile = nullptr;
    CSourceData *sourceData = nullptr; // shows a data set of the curves page
    CExportFromDb *exportFromDb = nullptr;
    CExportFromVintaro3 *exportFromVintaro3 = nullptr;
    CExportFromVintaro3CE *exportFromVintaro3CE = nullptr; // a window of its own, without parent
    CImportFromDb *importFromDb = nullptr;
    CimportCfg *importCfg = nullptr;
    CImportFromV3 *importFromV3 = nullptr;
    CaboutForm *aboutForm = nullptr;
    CMigration *migration = nullptr; // built hidden; nothing in the program shows it

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_toolButton_8_clicked();
    void on_toolButton_clicked();
    void on_toolButton_2_clicked();
    void on_toolButton_3_clicked();
    void on_toolButton_4_clicked();
    void on_toolButton_5_clicked();
    void on_toolButton_6_clicked();
    void on_action_27_triggered();
    void on_action_MS_SQL_CE_3_triggered();
    void on_action_28_triggered();
    void on_action_23_triggered();
    void on_action_24_triggered();
    void on_action_26_triggered();
    void on_action_3_triggered();
    void on_action_4_triggered();
    void on_action_5_triggered();
    void on_action_6_triggered();
    void on_action_7_triggered();
    void on_action_8_triggered();
    void on_action_9_triggered();
    void on_action_10_triggered();
    void on_action_11_triggered();
    void on_action_2_triggered();
    void on_action_25_triggered();
    void on_action_12_triggered();
    void on_action_13_triggered();
    void on_action_14_triggered();
    void on_action_15_triggered();
    void on_action_16_triggered();
    void on_action_17_triggered();
    void on_action_18_triggered();
    void on_action_19_triggered();
    void on_action_20_triggered();
    void on_actionFAQ_triggered();
    void on_action_21_triggered();
    void on_action_22_triggered();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();

private:
    void restoreSessionSchemes(const QDomElement &root, const QString &key);
    void applyRights();
    // Hands a help page to the desktop's browser; says so when the desktop refuses it.
    void openWebPage(const QString &address);
    void journalInfo(const QString &message);
    void journalDebug(const QString &message);

    Ui::MainWindow *ui;
    MainWindowResultsHost m_resultsHost{*this}; // what the result window reads of the task
    QWidget *m_pages[4] = {}; // the work pages in page order; null while a page is not built
    int m_chosenLineId = 0; // the task's line, chosen in the network tree or restored from the archive
    int m_chosenSubstationId = 0;
};

extern MainWindow *g_mainWindow;
