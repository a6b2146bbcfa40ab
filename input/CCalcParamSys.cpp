/*
 * Lets the user pick the voltage class and melting transformer of one substation end, type the
 * system voltage, resistance, reactance and melting voltage, and computes the resistance and
 * reactance at the melting bus. substation chooses which end of the shared task state is read and
 * written. showEvent fills the voltage list, and a change of voltage item fills the transformer
 * list. Save checks the input, calls meltingBusSupply and keeps the result; Cancel or closing
 * hands a result to the settings page only when calculated is 1.
 */
#include "input/CCalcParamSys.h"
#include "ui_CCalcParamSys.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/MeltingBusSupply.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QSignalBlocker>

#include <cmath>

namespace {
// "name    uvn/usn/unn", the medium winding only where there is one.
QString transformerText(const TransformatorRec &transformer)
{
    QString text = transformer.name + QStringLiteral("    ") + numberText(transformer.uvn) + QLatin1Char('/');
    if (transformer.usn > 0)
        text += numberText(transformer.usn) + QLatin1Char('/');
    return text + numberText(transformer.unn);
}
} // namespace

CCalcParamSys::CCalcParamSys(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CCalcParamSys)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CCalcParamSys::~CCalcParamSys()
{
    delete ui;
}

bool CCalcParamSys::alternatingCurrent() const
{
    return g_inputPagesLink->schemePage->comboText(QStringLiteral("typeschemeComboBox"))
           == QStringLiteral("Переменный ток");
}

// Returns a reference into the task state: substation 1 gives end 1 and any other value gives end
// 2, so writes through it change the task.
int &CCalcParamSys::endVoltageClass() const
{
    TaskState &task = g_inputPagesLink->taskState;
    return substation == 1 ? task.uclass1 : task.uclass2;
}

TransformatorRec &CCalcParamSys::endTransformer() const
{
    TaskState &task = g_inputPagesLink->taskState;
    return substation == 1 ? task.tr1 : task.tr2;
}

void CCalcParamSys::clear()
{
    ui->Uclass_comboBox->clear();
    ui->Trans_comboBox->clear();
    voltageIndex = -1;
    transformerIndex = -1;
    xSys = 0.0;
    rSys = 0.0;
    uSys = 0.0;
    uMelt = 0.0;
}

void CCalcParamSys::prepare()
{
    ui->Rras_Edit->clear();
    ui->Xras_Edit->clear();
    calculated = 0;
}

void CCalcParamSys::showEvent(QShowEvent *event)
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadVoltages();
    config->loadTransformators();
    {
        // Signals are blocked while refilling, so the slot does not run for each added item;
        // voltageIndex keeps its old value when no class matches the task's.
        const QSignalBlocker blocker(ui->Uclass_comboBox);
        ui->Uclass_comboBox->clear();
        for (const VoltageRec &voltage : qAsConst(config->voltages)) {
            ui->Uclass_comboBox->addItem(numberText(voltage.value), voltage.vlt_id);
            if (voltage.vlt_id == endVoltageClass())
                voltageIndex = ui->Uclass_comboBox->count() - 1;
        }
        ui->Uclass_comboBox->setCurrentIndex(-1);
    }
    // From no item to the chosen one: the voltage slot fills the transformers.
    ui->Uclass_comboBox->setCurrentIndex(voltageIndex);
    ui->Usys_Edit->setText(numberText(uSys));
    ui->Rsys_Edit->setText(numberText(rSys));
    ui->Xsys_Edit->setText(numberText(xSys));
    ui->Upl_Edit->setText(numberText(uMelt));
    setWindowTitle(substation == 1 ? QStringLiteral("Параметры системы подстанции 1")
                                   : QStringLiteral("Параметры системы подстанции 2"));
    const bool ac = alternatingCurrent();
    ui->Rsys_Edit->setEnabled(ac);
    ui->Rras_Edit->setEnabled(ac);
    // Direct current has no system resistance; the field is emptied, and Save requires it only for
    // alternating current.
    if (!ac)
        ui->Rsys_Edit->clear();
    QWidget::showEvent(event);
}

void CCalcParamSys::on_Uclass_comboBox_currentIndexChanged(int index)
{
    // The box reports -1 when it is cleared or reset, and then there is no class to filter by.
    if (index < 0)
        return;
    CConfiguration *config = g_mainWindowLink->config;
    config->loadTransformators();
    // The item index equals the position in config->voltages, because items were added in that
    // order.
    const double u = config->voltages.value(index).value;
    {
        const QSignalBlocker blocker(ui->Trans_comboBox);
        ui->Trans_comboBox->clear();
        // A transformer is offered when either winding lies within 20 % of the class voltage: for
        // 110, from 88 to 132.
        const auto near = [u](double winding) { return winding >= 0.8 * u && winding <= 1.2 * u; };
        for (const TransformatorRec &transformer : qAsConst(config->transformators))
            if (near(transformer.usvn) || near(transformer.ussn))
                ui->Trans_comboBox->addItem(transformerText(transformer), transformer.id);
        ui->Trans_comboBox->setCurrentIndex(-1);
    }
    // The end's stored transformer takes priority; otherwise the item index from an earlier list
    // is reused for this list as it stands.
    const int stored = ui->Trans_comboBox->findData(endTransformer().id);
    if (stored >= 0)
        transformerIndex = stored;
    ui->Trans_comboBox->setCurrentIndex(transformerIndex);
    voltageIndex = index;
    uSys = u;
    ui->Usys_Edit->setText(numberText(u));
    endVoltageClass() = ui->Uclass_comboBox->itemData(index).toInt();
}

void CCalcParamSys::on_Trans_comboBox_currentIndexChanged(int index)
{
    transformerIndex = index;
}

void CCalcParamSys::refuse()
{
    QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Ошибка в заполнении полей"));
}

void CCalcParamSys::on_SaveButton_clicked()
{
    const bool ac = alternatingCurrent();
    // The lists' own current items decide, not indices remembered from an earlier list.
    const CConfiguration *config = g_mainWindowLink->config;
    const int transformerItem = ui->Trans_comboBox->currentIndex();
    const TransformatorRec transformer =
        cachedTransformer(config->transformators, ui->Trans_comboBox->itemData(transformerItem).toInt());
    if (ui->Uclass_comboBox->currentIndex() < 0 || transformerItem < 0 || transformer.id < 1
        || ui->Usys_Edit->text().isEmpty() || ui->Upl_Edit->text().isEmpty() || ui->Xsys_Edit->text().isEmpty()
        || (ac && ui->Rsys_Edit->text().isEmpty())) {
        refuse();
        return;
    }
    // The melting voltage is typed in kV and kept in volts: 10 becomes 10000.
    const double melting = inputNumber(ui->Upl_Edit->text()) * 1000;
    const double system = inputNumber(ui->Usys_Edit->text());
    const double systemR = inputNumber(ui->Rsys_Edit->text());
    const double systemX = inputNumber(ui->Xsys_Edit->text());
    // Zero voltages or power would divide by zero; such results are no values.
    if (system <= 0 || melting <= 0 || transformer.snom <= 0) {
        refuse();
        return;
    }
    const MeltingBusSupply supply = meltingBusSupply(transformer, system, melting, systemR, systemX);
    if (!std::isfinite(supply.r) || !std::isfinite(supply.x)) {
        refuse();
        return;
    }
    // Nothing is stored until every check has passed, so a refused Save leaves the task and the
    // earlier results as they were.
    endTransformer() = transformer;
    uMelt = melting;
    uSys = system;
    rSys = systemR;
    xSys = systemX;
    rResult = supply.r;
    xResult = supply.x;
    if (ac)
        ui->Rras_Edit->setText(numberText(rResult));
    ui->Xras_Edit->setText(numberText(xResult));
    calculated = 1;
}

// uMelt goes back in kV: 10000 V becomes 10.
void CCalcParamSys::handBack()
{
    if (calculated == 1)
        g_inputPagesLink->settingsPage->applySystemParams(substation, rResult, xResult, uMelt / 1000);
}

void CCalcParamSys::on_CancelButton_clicked()
{
    handBack();
    hide();
}

// Closing by the window frame hands back the result the same way as Cancel.
void CCalcParamSys::closeEvent(QCloseEvent *event)
{
    handBack();
    QWidget::closeEvent(event);
}
