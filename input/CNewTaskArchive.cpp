// Archiving the task being prepared as one TASK row.
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/FormWindows.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "input/CAddCommentDBDialog.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/TaskArchiveTexts.h"

#include <QDateTime>
#include <QVariant>
#include <QVector>
#include <QMessageBox>

// Adds one TASK row holding the task being prepared, after a rights check and an optional comment
// dialog. Values come from the settings page, the scheme page, the shared task state and this
// panel's segment list. They are gathered into a vector whose order is the $1..$27 order of the
// INSERT, and the user's station id is appended as $28. The row goes in only when the chosen line
// passes lineInUsersNetwork; otherwise an error is shown and false returned. Zeroing archiveTaskId
// makes readArchivedSegments fall back to the line's newest TASK row at the next segment load.
bool CNewTask::saveTaskToArchive(const QString &path)
{
    InputPagesLink *link = g_inputPagesLink;
    CsettingsTabPage *settings = link->settingsPage;
    CschemeSlipTabPage *schemePage = link->schemePage;
    TaskState &task = link->taskState;
    CConfiguration *configuration = g_mainWindowLink->config;

    // Archiving adds a row: the role needs the right to add rows.
    if (!checkUserRight(messageParent(this), UserRight::Create))
        return false;
    // Cleared first so a comment from an earlier save never lands in this row; when
    // configuration->createComment is set no dialog runs, and the createComment column gets an
    // empty text.
    link->taskComment.clear();
    if (!configuration->createComment) {
        CAddCommentDBDialog dialog;
        dialog.exec();
    }
    // From here on the task is no longer the archived one being repeated.
    task.archiveTaskId = 0;

    bool isId = false;
    // A combo entry whose data is not an int, or an empty combo, gives l_id 0.
    int lineId = ui->lineComboBox->currentData().toInt(&isId);
    if (!isId)
        lineId = 0;
    const int schemeIndex = schemePage->schemeIndex;
    // schemeIndex may lie outside offeredSchemes, for example -1 with no scheme chosen; scheme_id
    // is then 0.
    const int schemeId = schemeIndex >= 0 && schemeIndex < schemePage->offeredSchemes.size()
                             ? schemePage->offeredSchemes.at(schemeIndex).scheme_id
                             : 0;
    // Number columns take the value the calculation reads from the field.
    const auto number = [settings](const char *field) {
        return QVariant(inputNumber(settings->fieldText(QLatin1String(field))));
    };
    // Entries bind to $1..$27 in this order, so rUdTextBox lands in Rzem, path in culc_rezalt and
    // the UPG box as "1" or "0" in Interface; inserting or moving an entry shifts every later
    // column.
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

    // Only a line of the user's network takes the task ($28), checked by the statement itself.
    PGresult *result = nullptr;
    // INSERT ... SELECT with a WHERE inserts nothing when the line is outside the user's network,
    // so that refusal shows up only as a low row count. The $19 text must stay in a form that
    // ::timestamp reads.
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, i_pt, Xsys1, "
                       "Xsys2, Rsys1, Rsys2, Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, "
                       "user_who_calc, Xpeak1, Xpeak2, currentFusion, createComment, ParamSys1, ParamSys2, Interface) "
                       "SELECT $1::int,$2,$3::int,$4,$5,$6::int,$7::float8,$8::float8,$9::float8,$10::float8,"
                       "$11::float8,$12::float8,$13::float8,$14::float8,$15::float8,$16::float8,$17,$18,"
                       "$19::timestamp,$20,$21::float8,$22::float8,$23::float8,$24,$25,$26,$27 WHERE ")
            + lineInUsersNetwork(QStringLiteral("$1::int"), 28) + QStringLiteral(" RETURNING task_id"),
        values + QVector<QVariant>{g_userStationId}, result);
    // Cleared whatever the outcome, so the next save starts with no comment even after a failed
    // insert.
    link->taskComment.clear();
    // Fewer than one row covers both a statement error and a line the WHERE refused;
    // noInsertedRowMessage builds its text from the result and a probe for the line, so the result
    // is freed only afterwards.
    if (rows < 1) {
        const QString error =
            noInsertedRowMessage(result, QStringLiteral("SELECT 1 FROM LINE WHERE l_id=$1"), lineId);
        g_dbConnection.clearResult(result);
        QMessageBox::critical(messageParent(this), QStringLiteral("Ошибка"), error);
        return false;
    }
    g_dbConnection.clearResult(result);
    // The journal entry is written only once a row went in.
    journalInfo(QStringLiteral("Добавление задачи в архив"));
    return true;
}
