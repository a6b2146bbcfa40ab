/*
 * Settings window for the CONFIG row with id 0. Each time it is shown, it reloads the
 * configuration object from the database, fills its fields, and allows editing only when
 * g_isSysEdit is 1. Saving checks every number, writes the row in one UPDATE, and then reloads
 * ranges and configuration so that the rest of the program sees the new values. Some columns are
 * written as fixed values rather than taken from the form.
 */
#include "data/CconfigurationForm.h"
#include "ui_CconfigurationForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/DeletedRecordMessage.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"

#include <QLabel>
#include <QMessageBox>

namespace {
// A partially checked box counts as 0, as an unchecked one does.
int flag(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked ? 1 : 0;
}
}

CconfigurationForm::CconfigurationForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CconfigurationForm)
{
    ui->setupUi(this);
    // The Qt::Window flag makes the widget a top-level window even with a parent, and application
    // modality blocks the other windows while it is open.
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // Although hidden, this field is still filled by showEvent and saved, so its stored value
    // passes through unchanged.
    ui->maxInRepitTextBox->hide();
    ui->label_8->hide();
    // allowEditing leaves this box out, so it stays disabled for every user while its value is
    // still saved.
    ui->checkComment->setEnabled(false);
    // Nothing copies the journal and nothing stores the tick: the note beside it says so.
    ui->backup_LogCheckBox->setChecked(false);
    ui->backup_LogCheckBox->setEnabled(false);
}

CconfigurationForm::~CconfigurationForm()
{
    delete ui;
}

double CconfigurationForm::rangeValue(const QString &sname, const QString &kind) const
{
    return g_mainWindowLink->config->rangeValue(sname, kind);
}

// Because the fields are refilled from the database on each show, edits left behind by Cancel are
// overwritten next time.
void CconfigurationForm::showEvent(QShowEvent *event)
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadConfig();
    ui->presisionTextBox->setText(generalNumberText(config->presision));
    ui->maxTimeTextBox->setText(generalNumberText(config->maxTime));
    ui->nominTimeTextBox->setText(generalNumberText(config->nominTime));
    ui->maxInTimeTextBox->setText(generalNumberText(config->maxInTime));
    ui->maxInRepitTextBox->setText(generalNumberText(config->maxInRepit));
    ui->archiveDayTextBox->setText(QString::number(config->archiveday));
    ui->rangesCheckBox->setChecked(config->checkRanges);
    ui->backupDbCheckBox->setChecked(config->backupDB);
    ui->logCheckBox->setChecked(config->logEnabled);
    ui->openXlsCheckBox->setChecked(config->openXls);
    ui->checkComment->setChecked(config->createComment);
    ui->ValueOfDefaultCheckBox->setChecked(g_mainWindowLink->valueOfDefault);
    QRadioButton *const choices[] = {ui->radioButton1, ui->radioButton2, ui->radioButton3};
    // A stored value outside 0 to 2 leaves the radio buttons as they were.
    if (config->saveOnExit >= 0 && config->saveOnExit <= 2)
        choices[config->saveOnExit]->setChecked(true);
    allowEditing(g_isSysEdit == 1);
    QWidget::showEvent(event);
}

// The settings are the whole program's: only a role with the system edit right changes them.
void CconfigurationForm::allowEditing(bool allowed)
{
    // findChildren also reaches the hidden field and its label.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setReadOnly(!allowed);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (box != ui->checkComment && box != ui->backup_LogCheckBox)
            box->setEnabled(allowed);
    for (QRadioButton *choice : findChildren<QRadioButton *>())
        choice->setEnabled(allowed);
    ui->pushButton->setEnabled(allowed);
}

void CconfigurationForm::on_pushButton_clicked()
{
    // The button is already disabled without the right; the slot refuses on its own as well.
    if (g_isSysEdit != 1)
        return;
    // Every number field, with its caption for the warning; "," counts as the decimal point.
    // The calculation steps by the time step up to the nominal and the maximum
    // time, so it can use none of them at zero or below.
    const struct
    {
        QLineEdit *field;
        QLabel *caption;
        bool positive;
    } numbers[] = {{ui->presisionTextBox, ui->label, true},    {ui->maxTimeTextBox, ui->label_2, true},
                   {ui->nominTimeTextBox, ui->label_3, true},  {ui->maxInTimeTextBox, ui->label_4, false},
                   {ui->maxInRepitTextBox, ui->label_8, false}};
    // The values fill $1 to $16 in order: the five numbers, then fullResult 0, ranges, BackupDB,
    // BackupLog 0, log, archiveday, openXls, createComment, saveOnExit, checkUpdate 0 and
    // valueOfDefault.
    QVector<QVariant> values;
    for (const auto &number : numbers) {
        double value = 0.0;
        // A field that cannot be read stops the save before anything is written.
        if (!readNumberField(this, number.field, number.caption->text(), value))
            return;
        if (number.positive && value <= 0) {
            QMessageBox::warning(this, QStringLiteral("Внимание"),
                                 QStringLiteral("Неверное число в поле \"%1\" (нужно число больше нуля)")
                                     .arg(number.caption->text()));
            return;
        }
        values << value;
    }
    int archiveDays = 0;
    if (!readWholeNumberField(this, ui->archiveDayTextBox, ui->label_6->text(), archiveDays))
        return;
    // radioButton1 gives 0 and radioButton2 gives 1; any other state, including none checked,
    // gives 2.
    const int saveOnExit = ui->radioButton2->isChecked() ? 1 : ui->radioButton1->isChecked() ? 0 : 2;
    values << 0 << flag(ui->rangesCheckBox) << flag(ui->backupDbCheckBox) << 0 << flag(ui->logCheckBox)
           << archiveDays << flag(ui->openXlsCheckBox) << flag(ui->checkComment) << saveOnExit << 0
           << flag(ui->ValueOfDefaultCheckBox);
    QString error;
    int updated = 0;
    const int status = g_dbConnection.execCommandParams(
        QStringLiteral("UPDATE CONFIG SET presision=$1, maxTime=$2, nominTime=$3, maxInTime=$4, maxInRepit=$5, "
                       "fullResult=$6, ranges=$7, BackupDB=$8, BackupLog=$9, log=$10, AutoCrash=0, archiveday=$11, "
                       "openXls=$12, createComment=$13, saveOnExit=$14, checkUpdate=$15, periodUpdate=3650, "
                       "valueOfDefault=$16 WHERE id=0"),
        values, error, &updated);
    // A successful status with no row updated means the row with id 0 is gone, which is reported
    // as a deleted record; otherwise the server's reason is shown.
    if (status != PGRES_COMMAND_OK || updated == 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              status == PGRES_COMMAND_OK ? deletedRecordMessage() : error,
                              QMessageBox::Ok);
        return;
    }
    CConfiguration *config = g_mainWindowLink->config;
    // The window hides only after a successful write, so a failed save keeps the user's input on
    // screen.
    config->loadRanges();
    config->loadConfig();
    hide();
}

void CconfigurationForm::on_pushButton_2_clicked()
{
    hide();
}
