// Archiving the task being prepared as one TASK row.
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/FormWindows.h"
#include "data/MainWindowLink.h"
#include "input/CAddCommentDBDialog.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/TaskArchiveTexts.h"

#include <QDateTime>
#include <QMessageBox>

bool CNewTask::saveTaskToArchive(const QString &path)
{
    InputPagesLink *link = g_inputPagesLink;
    CsettingsTabPage *settings = link->settingsPage;
    CschemeSlipTabPage *schemePage = link->schemePage;
    TaskState &task = link->taskState;
    CConfiguration *configuration = g_mainWindowLink->config;

    link->taskComment.clear();
    if (!configuration->createComment) {
        CAddCommentDBDialog dialog;
        dialog.exec();
    }
    // From here on the task is no longer the archived one being repeated.
    task.archiveTaskId = 0;

    bool isId = false;
    int lineId = ui->lineComboBox->currentData().toInt(&isId);
    if (!isId)
        lineId = 0;
    const int schemeIndex = schemePage->schemeIndex;
    const int schemeId = schemeIndex >= 0 && schemeIndex < schemePage->offeredSchemes.size()
                             ? schemePage->offeredSchemes.at(schemeIndex).scheme_id
                             : 0;
    // Number columns take the value the calculation reads from the field.
    const auto number = [settings](const char *field) {
        return QVariant(inputNumber(settings->fieldText(QLatin1String(field))));
    };
    const QVector<QVariant> values = {
        lineId,
        archivedSegmentsText(segments),
        schemeId,
        archivedSchemeListText(schemePage->offeredSchemes),
        archivedTowerText(task.tower),
        task.lineVoltageId,
        number("currentUPGTextBox"),
        number("xSys1TextBox"),
        number("xSys2TextBox"),
        number("rSys1TextBox"),
        number("rSys2TextBox"),
        number("rZaz1TextBox"),
        number("rZaz2TextBox"),
        number("rUdTextBox"),
        number("uLin1TextBox"),
        number("uLin2TextBox"),
        archivedReactancesText(segments, settings->segmentRows),
        path,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
        g_userLogin,
        number("xReak1TextBox"),
        number("xReak2TextBox"),
        number("currentSetFusionTextBox"),
        link->taskComment,
        archivedSupplySystemText(task.uclass1, task.tr1.id, settings->fieldText(QStringLiteral("Xras1TextBox")),
                                 settings->fieldText(QStringLiteral("Rras1TextBox"))),
        archivedSupplySystemText(task.uclass2, task.tr2.id, settings->fieldText(QStringLiteral("Xras2TextBox")),
                                 settings->fieldText(QStringLiteral("Rras2TextBox"))),
        schemePage->isUpgChecked(QStringLiteral("UPGCheckBox")) ? QStringLiteral("1") : QStringLiteral("0")};

    QString error;
    const int status = g_dbConnection.execCommandParams(
        QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, i_pt, Xsys1, "
                       "Xsys2, Rsys1, Rsys2, Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, "
                       "user_who_calc, Xpeak1, Xpeak2, currentFusion, createComment, ParamSys1, ParamSys2, Interface) "
                       "VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14,$15,$16,$17,$18,$19,$20,$21,$22,$23,"
                       "$24,$25,$26,$27)"),
        values, error);
    link->taskComment.clear();
    if (status != PGRES_COMMAND_OK) {
        QMessageBox::critical(messageParent(this), QStringLiteral("Ошибка"), error);
        return false;
    }
    journalInfo(QStringLiteral("Добавление задачи в архив"));
    return true;
}
