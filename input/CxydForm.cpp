/*
 * Runs the Xуд dialog for one segment row of the settings page. When shown, it fills the tower
 * distances and the last reactance from the shared task state. On the solve button it reads four
 * numbers above 0, journals them and writes the distances back into the task. For the automatic
 * and combined scheme entries it then only hides. Otherwise it turns the voltage class and scheme
 * key into engine codes, gets the reactance from CRasPG, stores it in the task and in the field,
 * and passes the form's row to the settings page.
 */
#include "input/CxydForm.h"
#include "ui_CxydForm.h"

#include "calc/CRasPG.h"
#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"

#include <QMessageBox>

CxydForm::CxydForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CxydForm)
{
    ui->setupUi(this);
    // The logger is owned by the form and deleted in the destructor before ui.
    logger = new CLogger(QStringLiteral("Vintaro.xydForm"));
    // A top-level window that blocks every other window of the application while it is open.
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CxydForm::~CxydForm()
{
    delete logger;
    delete ui;
}

void CxydForm::journalInfo(const QString &message) const
{
    if (g_mainWindowLink->config->logEnabled)
        logger->info(message);
}

bool CxydForm::compositeSchemeShown()
{
    const QString shown = g_inputPagesLink->schemePage->comboText(QStringLiteral("schemeComboBox"));
    // The check compares the combo box's displayed text, so it follows whatever entry the scheme
    // page shows now, not schemeKey.
    return shown == QStringLiteral("Автоматический выбор схемы плавки")
           || shown == QStringLiteral("Комбинированная плавка");
}

void CxydForm::showEvent(QShowEvent *event)
{
    const TaskState &task = g_inputPagesLink->taskState;
    // Distances are shown with two decimals, and the reactance in general format with six
    // significant digits.
    ui->aTextBox->setText(QString::number(task.tower.ab, 'f', 2));
    ui->bTextBox->setText(QString::number(task.tower.bc, 'f', 2));
    ui->cTextBox->setText(QString::number(task.tower.ca, 'f', 2));
    ui->zTextBox->setText(QString::number(task.xydValue, 'g', 6));
    // The depth keeps the text typed last.
    ui->solvButton->setText(compositeSchemeShown() ? QStringLiteral("Сохранить") : QStringLiteral("Расcчитать"));
    QWidget::showEvent(event);
}

bool CxydForm::readPositive(QLineEdit *field, double &value)
{
    // A logarithm of the distances and the depth makes Xуд: 0, a sign or a
    // text that is no number would give no finite value.
    value = inputNumber(field->text());
    // inputNumber already turns bad or non-finite text into 0, so this one test rejects empty,
    // malformed, zero and negative input alike.
    if (value > 0)
        return true;
    QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Число должно быть больше 0"));
    field->setFocus();
    return false;
}

void CxydForm::on_solvButton_clicked()
{
    TaskState &task = g_inputPagesLink->taskState;
    if (task.schemeKey.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Не выбрана схема плавки"));
        return;
    }
    double ab = 0.0, bc = 0.0, ca = 0.0, depth = 0.0;
    // The checks stop at the first bad field, in the order a, b, c, depth, so only that field gets
    // the warning and focus.
    if (!readPositive(ui->aTextBox, ab) || !readPositive(ui->bTextBox, bc) || !readPositive(ui->cTextBox, ca)
        || !readPositive(ui->dPrTextBox, depth))
        return;

    // Each of the five fields is journalled with this prefix, and only when logging is enabled in
    // the configuration.
    const QString prefix = QStringLiteral("Расчет Худ: Установлено в компоненте: %1, значение: ");
    journalInfo(prefix.arg(QLatin1Char('a')) + ui->aTextBox->text());
    journalInfo(prefix.arg(QLatin1Char('b')) + ui->bTextBox->text());
    journalInfo(prefix.arg(QLatin1Char('c')) + ui->cTextBox->text());
    journalInfo(prefix.arg(QStringLiteral("dPr")) + ui->dPrTextBox->text());
    journalInfo(prefix.arg(QLatin1Char('z')) + ui->zTextBox->text());
    journalInfo(QStringLiteral("Расчет Худ: Класс напряжения: U") + task.voltageClass);
    journalInfo(QStringLiteral("Расчет Худ: Имя схемы ") + task.schemeKey);

    // The distances are written before the composite test, so they are kept in the task in both
    // branches.
    task.tower.ab = ab;
    task.tower.bc = bc;
    task.tower.ca = ca;
    if (compositeSchemeShown()) {
        // The schemes are not chosen yet: only the distances are kept.
        hide();
        return;
    }

    MeltingParams params;
    params.uClass = CRasPG::voltageClassCode(QStringLiteral("U") + task.voltageClass);
    params.scheme = CRasPG::schemeCode(task.schemeKey);
    // The engine leaves the result alone for schemes it has no reactance for.
    double result = 0.0;
    CRasPG::lineReactance(params, ab, bc, ca, depth, task.segmentDiameter, result, task.segmentWires);
    task.xydValue = result;
    ui->zTextBox->setText(QString::number(result, 'f', 5));
    // row must have been set by whoever opened the form, because the settings page is told which
    // table row gets the new value.
    g_inputPagesLink->settingsPage->setXyd(row);
}

void CxydForm::on_closeButton_clicked()
{
    journalInfo(QStringLiteral("Закрытие формы расчета Худ"));
    hide();
}
