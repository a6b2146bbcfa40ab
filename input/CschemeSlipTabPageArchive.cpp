// Restoring the scheme page from the archived task being repeated. The
// encoded texts come from imports too, so nothing in them is trusted.
#include "input/CschemeSlipTabPage.h"
#include "ui_CschemeSlipTabPage.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/FormWindows.h"
#include "data/UserAccess.h"
#include "data/UserNumber.h"
#include "input/CLoadArchiveTask_AddData.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/TaskArchiveTexts.h"

#include <QMessageBox>

#include <cmath>

namespace {

// TASK columns by position.
enum TaskColumn { SchemeIdColumn = 3, SchemeListColumn = 4, TowerColumn = 5, IptColumn = 7, InterfaceColumn = 27 };

const QString alternatingCurrent = QStringLiteral("Переменный ток");

// Item i of the tower text as a distance; a missing, non-numeric or
// non-positive one takes the manual tower's value, since a 0 would make the
// reactance infinite.
double towerDistance(const QStringList &items, int i, double manual)
{
    bool ok = false;
    const double value = parseUserNumber(items.value(i), &ok);
    return ok && std::isfinite(value) && value > 0 ? value : manual;
}

// The tower named for a task stored without one is kept in its row only by a
// role that may change rows, and only for a task on a line of the user's
// network; otherwise it serves this calculation alone.
void storeArchivedTower(QWidget *parent, int taskId, const QString &towerText)
{
    if (!hasUserRight(UserRight::Edit))
        return;
    QString error;
    if (g_dbConnection.execCommandParams(QStringLiteral("UPDATE TASK SET opory=$1 WHERE task_id=$2 AND ")
                                             + lineInUsersNetwork(QStringLiteral("l_id"), 3),
                                         {towerText, taskId, g_userStationId}, error)
        != PGRES_COMMAND_OK)
        QMessageBox::critical(parent, QStringLiteral("Ошибка"), error);
}

} // namespace

void CschemeSlipTabPage::loadArchiveTask()
{
    const int taskId = g_inputPagesLink->taskState.archiveTaskId;
    if (taskId == 0)
        return;
    PGresult *result = nullptr;
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM TASK WHERE task_id=$1"), {taskId}, result) < 1) {
        g_dbConnection.clearResult(result);
        return;
    }
    const int schemeId = cellInt(result, 0, SchemeIdColumn);
    const QString schemeList = cellText(result, 0, SchemeListColumn);
    const QString towerText = cellText(result, 0, TowerColumn);
    const double rectifierCurrent = cellDouble(result, 0, IptColumn);
    const QString interfaceText = cellText(result, 0, InterfaceColumn);
    g_dbConnection.clearResult(result);

    // Rows of other writers have no Interface text; their rectifier current tells.
    const bool rectifier = interfaceText.isEmpty() ? rectifierCurrent != 0
                                                   : interfaceText.split(QLatin1Char(';')).first() != QLatin1String("0");
    ui->UPGCheckBox->setChecked(rectifier);
    fillTypeScheme();

    selectScheme(schemeId);
    const int shown = ui->schemeComboBox->currentIndex();
    if (shown >= 0 && shown < offeredSchemes.size() && offeredSchemes.at(shown).scheme_id == schemeId)
        restoreSchemeMarks(schemeList);

    if (ui->typeschemeComboBox->currentText() == alternatingCurrent)
        restoreArchivedTower(taskId, towerText);
}

void CschemeSlipTabPage::restoreSchemeMarks(const QString &schemeList)
{
    const QString key = offeredSchemes.at(ui->schemeComboBox->currentIndex()).name;
    const bool automatic = key == QLatin1String("cAuto_DC");
    const bool combined = key == QLatin1String("cCombo_DC") || key == QLatin1String("cCombo_AC");
    if (!automatic && !combined)
        return;
    // Every id is followed by ";", so the last item is empty.
    QStringList ids = schemeList.split(QLatin1Char(';'));
    ids.removeLast();
    for (int i = 0; i < ids.size(); ++i) {
        bool isId = false;
        const int schemeId = ids.at(i).toInt(&isId);
        if (isId)
            markRestoredScheme(schemeId, i, combined);
    }
    if (combined)
        showRestoredPair();
}

void CschemeSlipTabPage::markRestoredScheme(int schemeId, int position, bool combined)
{
    TaskState &task = g_inputPagesLink->taskState;
    for (SchemeRec &scheme : offeredSchemes) {
        if (scheme.scheme_id != schemeId)
            continue;
        if (!combined) {
            scheme.autoSelected = 1;
            continue;
        }
        SchemeRec &pair = task.pairSchemes[position == 0 ? 0 : 1];
        pair.scheme_id = scheme.scheme_id;
        pair.name = scheme.name;
        pair.description = scheme.description;
        (position == 0 ? scheme.autoSelected : scheme.comboSelected) = 1;
    }
}

void CschemeSlipTabPage::showRestoredPair()
{
    const TaskState &task = g_inputPagesLink->taskState;
    CsettingsTabPage *settings = g_inputPagesLink->settingsPage;
    settings->schemeTitle = QStringLiteral("Комбинированная плавка  %1 + %2")
                                .arg(task.pairSchemes[0].description, task.pairSchemes[1].description);
    settings->loadSegments();
    settings->applyScheme(QString(task.schemeKey), 0);
}

void CschemeSlipTabPage::restoreArchivedTower(int taskId, QString towerText)
{
    TaskState &task = g_inputPagesLink->taskState;
    if (towerText.isEmpty()) {
        // Rows taken over from the previous version hold no tower: the user names it.
        CLoadArchiveTask_AddData *dialog = g_inputPagesLink->towerDialog;
        dialog->fillOporaCombo();
        dialog->exec();
        towerText = archivedTowerText(task.tower);
        storeArchivedTower(messageParent(this), taskId, towerText);
    }

    const QStringList items = towerText.split(QLatin1Char(';'));
    bool isId = false;
    const int towerId = items.first().trimmed().toInt(&isId);
    restoreTower(isId ? towerId : 0, towerDistance(items, 1, 9.0), towerDistance(items, 2, 5.39),
                 towerDistance(items, 3, 8.6));
}

void CschemeSlipTabPage::restoreTower(int towerId, double ab, double bc, double ca)
{
    TaskState &task = g_inputPagesLink->taskState;
    OporaRec stored;
    if (towerId != 0 && CConfiguration::readTower(towerId, stored)) {
        task.tower = stored;
        // The tower list was filled when the type was chosen; its slot copies the cached record.
        const QList<OporaRec> &towers = config()->opory;
        for (int p = 0; p < towers.size(); ++p)
            if (towers.at(p).id == towerId) {
                setOporaIndex(p + 1);
                break;
            }
        return;
    }
    // The manual item first, as its slot sets the default distances; when it
    // is current already its slot does not run, so the scheme is applied here.
    setOporaIndex(0);
    task.tower.id = 0;
    task.tower.ab = ab;
    task.tower.bc = bc;
    task.tower.ca = ca;
    g_inputPagesLink->settingsPage->applyScheme(QString(task.schemeKey), 0);
}
