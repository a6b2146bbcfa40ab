/*
 * Holds the inputs of both substations' supply systems, line, reactor, earthing and melting
 * current, and keeps them in line as the user types and toggles. The constructor ties each typed
 * field to a range code and installs the page as the field's event filter. On focus-in a bare "0"
 * is cleared, and entering a system field drops that end's computed Xras/Rras and transformer. On
 * focus-out an empty field gets "0" back and is range-checked, which warns, colours and logs. The
 * given-current box swaps the system inputs for the fusion-current field, and other forms reach a
 * fixed set of fields and boxes by object name.
 */
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "data/RangeCheck.h"
#include "input/CCalcParamSys.h"
#include "input/CschemeSlipTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/SchemeInputs.h"

#include <QFocusEvent>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace {

// The fields other forms and the screen-state file reach by object name.
const QStringList &namedFields()
{
    // Built once, on first call. namedField refuses any name outside these nineteen, so findChild
    // is never asked for other children.
    static const QStringList names = {
        QStringLiteral("currentUPGTextBox"), QStringLiteral("xSys1TextBox"),  QStringLiteral("xSys2TextBox"),
        QStringLiteral("rSys1TextBox"),      QStringLiteral("rSys2TextBox"),  QStringLiteral("rZaz1TextBox"),
        QStringLiteral("rZaz2TextBox"),      QStringLiteral("rUdTextBox"),    QStringLiteral("uLin1TextBox"),
        QStringLiteral("uLin2TextBox"),      QStringLiteral("xReak1TextBox"), QStringLiteral("xReak2TextBox"),
        QStringLiteral("currentSetFusionTextBox"), QStringLiteral("S_TextBox"), QStringLiteral("L_TextBox"),
        QStringLiteral("Xras1TextBox"),      QStringLiteral("Xras2TextBox"),  QStringLiteral("Rras1TextBox"),
        QStringLiteral("Rras2TextBox")};
    return names;
}

} // namespace

// setupUi must run first, because every later step goes through ui.
CsettingsTabPage::CsettingsTabPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CsettingsTabPage)
{
    ui->setupUi(this);
    // Qt::Window makes the page a top-level window even with a parent, and ApplicationModal blocks
    // the other windows while it is shown.
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    prepareSegmentTable();
    // The rectifier current is kept and saved, but never shown.
    ui->label29->hide();
    ui->currentUPGTextBox->hide();
    // The shared configuration starts outside the given-current mode, whatever an earlier page
    // left there.
    config()->useFixedCurrent = false;

    // Fifteen fields. An empty code keeps the focus handling but skips the range check on
    // focus-out. L and S use their object names as codes.
    m_rangeCodes = {
        {ui->xSys1TextBox, QStringLiteral("xSys1")},   {ui->xSys2TextBox, QStringLiteral("xSys2")},
        {ui->rSys1TextBox, QStringLiteral("rSys1")},   {ui->rSys2TextBox, QStringLiteral("rSys2")},
        {ui->uLin1TextBox, QStringLiteral("uLin1")},   {ui->uLin2TextBox, QStringLiteral("uLin2")},
        {ui->xReak1TextBox, QStringLiteral("xReak1")}, {ui->xReak2TextBox, QStringLiteral("xReak2")},
        {ui->rZaz1TextBox, QStringLiteral("rZaz1")},   {ui->rZaz2TextBox, QStringLiteral("rZaz2")},
        {ui->rUdTextBox, QStringLiteral("rUd")},
        {ui->L_TextBox, QStringLiteral("L_TextBox")},  {ui->S_TextBox, QStringLiteral("S_TextBox")},
        // Not range-checked.
        {ui->currentUPGTextBox, QString()},           {ui->currentSetFusionTextBox, QString()}};
    // Digits with at most one decimal mark; no sign can be typed.
    const QRegularExpression number(QStringLiteral("^((\\d*)(\\.|,)(\\d*))|(\\d*)"));
    // The validator is parented to its field, so the field deletes it.
    for (auto it = m_rangeCodes.constBegin(); it != m_rangeCodes.constEnd(); ++it) {
        it.key()->installEventFilter(this);
        it.key()->setValidator(new QRegularExpressionValidator(number, it.key()));
    }
    // These four show values computed by applySystemParams and are never typed.
    for (QLineEdit *computed : {ui->Xras1TextBox, ui->Rras1TextBox, ui->Xras2TextBox, ui->Rras2TextBox})
        computed->setEnabled(false);
}

CsettingsTabPage::~CsettingsTabPage()
{
    delete ui;
}

// Static, so it reads the shared configuration through the global link on every call rather than
// caching it.
CConfiguration *CsettingsTabPage::config()
{
    return g_mainWindowLink->config;
}

// Nothing is logged while the configuration has logging turned off.
void CsettingsTabPage::journalInfo(const QString &message) const
{
    if (config()->logEnabled)
        g_inputPagesLink->logger->info(message);
}

// The computed Xras/Rras fields are zeroed here as well.
void CsettingsTabPage::clear()
{
    for (QLineEdit *field : {ui->xSys1TextBox, ui->Xras1TextBox, ui->rSys1TextBox, ui->Rras1TextBox,
                             ui->uLin1TextBox, ui->xReak1TextBox, ui->rZaz1TextBox, ui->xSys2TextBox,
                             ui->Xras2TextBox, ui->rSys2TextBox, ui->Rras2TextBox, ui->uLin2TextBox,
                             ui->xReak2TextBox, ui->rZaz2TextBox, ui->rUdTextBox, ui->currentUPGTextBox,
                             ui->currentSetFusionTextBox})
        field->setText(QStringLiteral("0"));
    // If the box was checked, this emits stateChanged, which re-enables the system fields and
    // re-applies the scheme.
    ui->currentSetCheckBox->setChecked(false);
    for (QLineEdit *computed : {ui->Rras1TextBox, ui->Rras2TextBox, ui->Xras1TextBox, ui->Xras2TextBox})
        computed->setEnabled(false);
    // The load fields stay disabled until CalcWightLoadCheckBox is checked again.
    for (QLineEdit *load : {ui->L_TextBox, ui->S_TextBox}) {
        load->setText(QStringLiteral("0"));
        load->setEnabled(false);
    }
    ui->CalcWightLoadCheckBox->setChecked(false);
    // The rows and the segment list stay; only the cells are emptied.
    ui->xUdDataTableWidget->clearContents();
}

// Disabling leaves the text as it is. Example: enabling xSys1 while it shows "0" or nothing puts
// the "def" value of range "xSys1" in it, while "2.5" is kept.
void CsettingsTabPage::setDefault(bool enable, QLineEdit *field, const QString &code)
{
    field->setEnabled(enable);
    if (!enable)
        return;
    if (field->text().isEmpty() || field->text() == QLatin1String("0"))
        field->setText(numberText(config()->rangeValue(code, QStringLiteral("def"))));
}

// The early return leaves every enabled state and the segment table's visibility untouched.
void CsettingsTabPage::setInputsShown(const SchemeInputs &inputs)
{
    // In the given-current mode the system inputs stay disabled.
    if (ui->currentSetCheckBox->isChecked())
        return;
    setDefault(inputs.xSys1, ui->xSys1TextBox, QStringLiteral("xSys1"));
    setDefault(inputs.xSys2, ui->xSys2TextBox, QStringLiteral("xSys2"));
    setDefault(inputs.rSys1, ui->rSys1TextBox, QStringLiteral("rSys1"));
    setDefault(inputs.rSys2, ui->rSys2TextBox, QStringLiteral("rSys2"));
    setDefault(inputs.uLin1, ui->uLin1TextBox, QStringLiteral("uLin1"));
    setDefault(inputs.uLin2, ui->uLin2TextBox, QStringLiteral("uLin2"));
    setDefault(inputs.xReak1, ui->xReak1TextBox, QStringLiteral("xReak1"));
    setDefault(inputs.xReak2, ui->xReak2TextBox, QStringLiteral("xReak2"));
    setDefault(inputs.rZaz1, ui->rZaz1TextBox, QStringLiteral("rZaz1"));
    setDefault(inputs.rZaz2, ui->rZaz2TextBox, QStringLiteral("rZaz2"));
    setDefault(inputs.rUd, ui->rUdTextBox, QStringLiteral("rUd"));
    // The segment table's visibility follows the scheme even though it is not a range-checked
    // input.
    ui->xUdDataTableWidget->setVisible(inputs.segmentTable);
}

// Only these three names are handled; any other name changes nothing.
void CsettingsTabPage::setFieldEnabled(const QString &objectName, bool enabled)
{
    if (objectName == QLatin1String("currentUPGTextBox"))
        ui->currentUPGTextBox->setEnabled(enabled);
    else if (objectName == QLatin1String("currentSetFusionTextBox"))
        ui->currentSetFusionTextBox->setEnabled(enabled);
    else if (objectName == QLatin1String("currentSetCheckBox"))
        ui->currentSetCheckBox->setEnabled(enabled);
}

// checkState is compared with Unchecked, so a partially checked box also counts as checked.
bool CsettingsTabPage::isChecked(const QString &objectName) const
{
    if (objectName == QLatin1String("currentSetCheckBox"))
        return ui->currentSetCheckBox->checkState() != Qt::Unchecked;
    if (objectName == QLatin1String("CalcWightLoadCheckBox"))
        return ui->CalcWightLoadCheckBox->checkState() != Qt::Unchecked;
    return false;
}

void CsettingsTabPage::setChecked(const QString &objectName, bool checked)
{
    if (objectName == QLatin1String("currentSetCheckBox"))
        ui->currentSetCheckBox->setChecked(checked);
    else if (objectName == QLatin1String("CalcWightLoadCheckBox"))
        ui->CalcWightLoadCheckBox->setChecked(checked);
}

// fieldText and setFieldText both go through this check, so a name outside the list reads as an
// empty string and writes nothing.
QLineEdit *CsettingsTabPage::namedField(const QString &objectName) const
{
    if (!namedFields().contains(objectName))
        return nullptr;
    return findChild<QLineEdit *>(objectName);
}

QString CsettingsTabPage::fieldText(const QString &objectName) const
{
    const QLineEdit *field = namedField(objectName);
    return field ? field->text() : QString();
}

void CsettingsTabPage::setFieldText(const QString &objectName, const QString &text)
{
    if (QLineEdit *field = namedField(objectName))
        field->setText(text);
}

// The base result is always returned, so no event is consumed; the filter only reacts to focus
// changes.
bool CsettingsTabPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    const bool typedInput = field && m_rangeCodes.contains(field);
    // L and S are in m_rangeCodes but are kept out of the focus-in branch, so they keep their "0"
    // on entry. They still get the focus-out restore and check.
    const bool loadInput = field == ui->L_TextBox || field == ui->S_TextBox;
    if (typedInput && !loadInput && event->type() == QEvent::FocusIn) {
        // A fresh number is typed over a bare "0".
        if (field->text() == QLatin1String("0"))
            field->clear();
        // Entering a system field gives up the values computed for that end.
        TaskState &task = g_inputPagesLink->taskState;
        // Once the user types a system value directly, the values and transformer taken from the
        // system dialog for that end no longer apply.
        if (field == ui->xSys1TextBox || field == ui->rSys1TextBox) {
            ui->Rras1TextBox->clear();
            ui->Xras1TextBox->clear();
            task.tr1 = noTransformer();
        } else if (field == ui->xSys2TextBox || field == ui->rSys2TextBox) {
            ui->Rras2TextBox->clear();
            ui->Xras2TextBox->clear();
            task.tr2 = noTransformer();
        }
    } else if (typedInput && event->type() == QEvent::FocusOut) {
        // The field is restored before the check, so an emptied field is checked as 0.
        if (field->text().isEmpty())
            field->setText(QStringLiteral("0"));
        const QString code = m_rangeCodes.value(field);
        // currentUPG and the fusion current have an empty code and are never range-checked.
        if (!code.isEmpty())
            checkValueInRanges(code, inputNumber(field->text()), field);
    }
    return QWidget::eventFilter(watched, event);
}

// With range checking off there is no warning and no colouring, but the value is still logged.
void CsettingsTabPage::checkValueInRanges(const QString &name, double value, QLineEdit *field)
{
    const CConfiguration *configuration = config();
    // Example: a name with no range and a value of 0 gives the "must be greater than 0" warning
    // and marks the field outside. A value inside a found range passes false, which resets any
    // earlier colouring.
    if (configuration->checkRanges) {
        const RangeRec *range = findRange(configuration->ranges, name);
        bool outside = false;
        if (range && isOutsideRange(*range, value)) {
            outside = true;
            QMessageBox::warning(this, QStringLiteral("Внимание"), outOfRangeText(*range));
        } else if (!range && value <= 0) {
            outside = true;
            QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Число должно быть больше 0"));
        }
        colourRangeValue(field, outside);
    }
    journalInfo(QStringLiteral("Главная форма: Установлено в компоненте: ") + name + QStringLiteral(", значение: ")
                + numberText(value));
}

// Any state other than Unchecked, including partially checked, counts as the given-current mode.
void CsettingsTabPage::on_currentSetCheckBox_stateChanged(int state)
{
    const bool given = state != Qt::Unchecked;
    ui->currentSetFusionTextBox->setEnabled(given);
    // The twelve fields are disabled together in given mode, so only the fusion current can be
    // typed.
    for (QLineEdit *field : {ui->currentUPGTextBox, ui->xSys1TextBox, ui->xSys2TextBox, ui->rSys1TextBox,
                             ui->rSys2TextBox, ui->xReak1TextBox, ui->xReak2TextBox, ui->rZaz1TextBox,
                             ui->rZaz2TextBox, ui->rUdTextBox, ui->uLin1TextBox, ui->uLin2TextBox})
        field->setEnabled(!given);
    config()->useFixedCurrent = given;
    // On leaving the mode, currentUPG is enabled only while the scheme page's UPG box is ticked,
    // and the fusion current is zeroed.
    if (!given) {
        ui->currentUPGTextBox->setEnabled(
            g_inputPagesLink->schemePage->isUpgChecked(QStringLiteral("UPGCheckBox")));
        ui->currentSetFusionTextBox->setText(QStringLiteral("0"));
    }
    // The current scheme key is re-applied with pair index 0, so the enabled inputs follow the
    // scheme again.
    applyScheme(g_inputPagesLink->taskState.schemeKey, 0);
}

// Only Qt::Checked enables the fields. Enabling replaces an empty or "0" text with the default
// looked up under an empty code.
void CsettingsTabPage::on_CalcWightLoadCheckBox_stateChanged(int state)
{
    if (state == Qt::Checked) {
        setDefault(true, ui->L_TextBox, QString());
        setDefault(true, ui->S_TextBox, QString());
    } else {
        ui->L_TextBox->setEnabled(false);
        ui->S_TextBox->setEnabled(false);
    }
}

// The dialog gets the end's current texts as numbers. show() returns at once without waiting for
// the dialog.
void CsettingsTabPage::openSystemDialog(int end, QLineEdit *xSys, QLineEdit *rSys, QLineEdit *uLin)
{
    CCalcParamSys *dialog = g_inputPagesLink->calcParamSys;
    dialog->substation = end;
    dialog->xSys = inputNumber(xSys->text());
    dialog->rSys = inputNumber(rSys->text());
    dialog->uMelt = inputNumber(uLin->text());
    dialog->prepare();
    dialog->show();
}

void CsettingsTabPage::on_CalcTransButton1_clicked()
{
    openSystemDialog(1, ui->xSys1TextBox, ui->rSys1TextBox, ui->uLin1TextBox);
}

void CsettingsTabPage::on_CalcTransButton2_clicked()
{
    openSystemDialog(2, ui->xSys2TextBox, ui->rSys2TextBox, ui->uLin2TextBox);
}

// Any end other than 1 writes to the second end's fields.
void CsettingsTabPage::applySystemParams(int end, double r, double x, double u)
{
    const bool first = end == 1;
    // Only for alternating current are r written to Rras and rSys zeroed; otherwise Rras and rSys
    // are left as they are.
    if (g_inputPagesLink->schemePage->comboText(QStringLiteral("typeschemeComboBox"))
        == QStringLiteral("Переменный ток")) {
        (first ? ui->Rras1TextBox : ui->Rras2TextBox)->setText(numberText(r));
        (first ? ui->rSys1TextBox : ui->rSys2TextBox)->setText(QStringLiteral("0"));
    }
    (first ? ui->Xras1TextBox : ui->Xras2TextBox)->setText(numberText(x));
    (first ? ui->uLin1TextBox : ui->uLin2TextBox)->setText(numberText(u));
    (first ? ui->xSys1TextBox : ui->xSys2TextBox)->setText(QStringLiteral("0"));
}
