/*
 * Adds a segment to the chosen line or edits the panel's current one, together with its weather
 * and ice values. fillForm runs at every show, filling fields from RANGES defaults or from the
 * panel's segment at currentRow; radio buttons either fix the weather to one of two presets or
 * free it. Saving writes LINESEGMENT when the role has the right, puts an ice record into the
 * panel's segmentIce and reloads both segment tables, which apply it by l_s_id. Closing without
 * saving clears segmentIce; saving only hides.
 */
#include "input/CeditLineOnMainForm.h"
#include "ui_CeditLineOnMainForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "handbook/SegmentWrites.h"
#include "input/CAngleForm.h"
#include "input/CEdit_Bg.h"
#include "input/CNewTask.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/SegmentRules.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {
CConfiguration *config()
{
    return g_mainWindowLink->config;
}

QString defaultText(const QString &code)
{
    return numberText(config()->rangeValue(code, QStringLiteral("def")));
}

QString percentText(double value)
{
    return QString::number(value, 'f', 2);
}

QString decimalPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

CeditLineOnMainForm::CeditLineOnMainForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CeditLineOnMainForm)
{
    ui->setupUi(this);
    // Top-level despite the parent, and blocks the rest of the application while shown.
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // Length, share and iced length are watched so a key released in one updates the others.
    for (QLineEdit *linked : {ui->textBox2, ui->textBox5, ui->textBox7})
        linked->installEventFilter(this);
}

CeditLineOnMainForm::~CeditLineOnMainForm()
{
    delete ui;
}

bool CeditLineOnMainForm::adding() const
{
    return mode == QLatin1String("add");
}

// Null when adding or when currentRow is outside segments, such as -1 after loadSegments; the
// pointer is valid only until that list is rebuilt.
const TaskSegment *CeditLineOnMainForm::editedSegment() const
{
    const CNewTask *panel = g_inputPagesLink->taskPanel;
    if (adding() || panel->currentRow < 0 || panel->currentRow >= panel->segments.size())
        return nullptr;
    return &panel->segments.at(panel->currentRow);
}

// Other names are ignored here; fieldText also reads textBox9 and gives an empty text for any
// other name.
void CeditLineOnMainForm::setFieldText(const QString &name, const QString &text)
{
    if (name == QLatin1String("textBox6"))
        ui->textBox6->setText(text);
    else if (name == QLatin1String("textBox8"))
        ui->textBox8->setText(text);
}

QString CeditLineOnMainForm::fieldText(const QString &name) const
{
    if (name == QLatin1String("textBox6"))
        return ui->textBox6->text();
    if (name == QLatin1String("textBox8"))
        return ui->textBox8->text();
    if (name == QLatin1String("textBox9"))
        return ui->textBox9->text();
    return QString();
}

int CeditLineOnMainForm::wireTypeId() const
{
    return ui->comboBox1->currentData().toInt();
}

// Indexes windSpeeds and the combo together, which holds because fillForm adds items in windSpeeds
// order. lastMatch picks the last equal average, otherwise the first; with none the index stays.
void CeditLineOnMainForm::chooseWindSpeed(double speed, bool lastMatch)
{
    const QList<WindSpeedRec> &grades = config()->windSpeeds;
    for (int i = 0; i < grades.size() && i < ui->comboBox2->count(); ++i) {
        if (grades.at(i).avg != speed)
            continue;
        ui->comboBox2->setCurrentIndex(i);
        if (!lastMatch)
            return;
    }
}

void CeditLineOnMainForm::fillWeather()
{
    const TaskSegment *segment = editedSegment();
    // A speed matching no grade therefore shows the first one.
    if (ui->comboBox2->count() > 0)
        ui->comboBox2->setCurrentIndex(0);
    if (adding()) {
        // The share field is not set for a new segment.
        ui->textBox4->setText(defaultText(QStringLiteral("T")));
        chooseWindSpeed(config()->rangeValue(QStringLiteral("Vv"), QStringLiteral("def")), true);
        ui->textBox6->setText(defaultText(QStringLiteral("Ang")));
        ui->textBox7->setText(defaultText(QStringLiteral("Lgu")));
        return;
    }
    if (!segment)
        return;
    ui->textBox4->setText(numberText(segment->T));
    const int speed = ui->comboBox2->findText(numberText(segment->Vv));
    if (speed >= 0)
        ui->comboBox2->setCurrentIndex(speed);
    ui->textBox6->setText(numberText(segment->Ang));
    ui->textBox7->setText(numberText(segment->Lgu));
    // 2 km iced on 8 km gives "25.00".
    ui->textBox5->setText(percentText(segment->Lgu / segment->length * 100.0));
}

// Reloads wind grades and wire types at every show and rebuilds both combos from them.
void CeditLineOnMainForm::fillForm()
{
    CConfiguration *configuration = config();
    configuration->loadWindSpeeds();
    configuration->loadTypeWires();
    ui->comboBox2->clear();
    for (const WindSpeedRec &grade : configuration->windSpeeds)
        ui->comboBox2->addItem(numberText(grade.avg), grade.w_s_id);
    ui->comboBox1->clear();
    for (const TypeWireRec &type : configuration->typeWires)
        ui->comboBox1->addItem(type.name, type.t_w_id);

    // The segment's row is written only with the right to create or to edit segments.
    const bool segmentEditable = adding() ? g_isCalcCreate == 1 : g_isCalcEdit == 1;
    // The name is typed only for a new segment; length, wire count and type follow the create or
    // edit right.
    ui->textBox1->setEnabled(adding());
    for (QWidget *field : {static_cast<QWidget *>(ui->textBox2), static_cast<QWidget *>(ui->textBox3),
                           static_cast<QWidget *>(ui->comboBox1)})
        field->setEnabled(segmentEditable);

    if (adding()) {
        ui->textBox1->clear();
        ui->textBox2->clear();
        ui->textBox3->clear();
        ui->textBox8->setText(defaultText(QStringLiteral("bg")));
        ui->textBox9->setText(defaultText(QStringLiteral("gamma")));
    } else if (const TaskSegment *segment = editedSegment()) {
        ui->textBox1->setText(segment->name);
        ui->textBox2->setText(numberText(segment->length));
        ui->textBox3->setText(QString::number(segment->p_count));
        const int type = ui->comboBox1->findData(segment->t_w_id);
        if (type >= 0)
            ui->comboBox1->setCurrentIndex(type);
        ui->textBox8->setText(numberText(segment->bg));
        ui->textBox9->setText(numberText(segment->gamma));
    }
    fillWeather();
}

// Picks the radio whose preset the fields show text for text; setChecked does not emit clicked, so
// each handler is called by hand to set the enabled state.
void CeditLineOnMainForm::showEvent(QShowEvent *event)
{
    fillForm();
    const auto shows = [this](const char *temperature, const char *angle, const char *share, const char *speed) {
        return ui->textBox4->text() == QLatin1String(temperature) && ui->textBox6->text() == QLatin1String(angle)
               && ui->textBox5->text() == QLatin1String(share) && ui->comboBox2->currentText() == QLatin1String(speed);
    };
    if (shows("-5", "90", "10.00", "5")) {
        ui->radioButton_weather_norm->setChecked(true);
        on_radioButton_weather_norm_clicked();
    } else if (shows("0", "0", "90.00", "2")) {
        ui->radioButton_weather_bad->setChecked(true);
        on_radioButton_weather_bad_clicked();
    } else {
        ui->radioButton_weather_user->setChecked(true);
        on_radioButton_weather_user_clicked();
    }
    QWidget::showEvent(event);
}

void CeditLineOnMainForm::setWeatherEditable(bool editable)
{
    for (QWidget *weather : {static_cast<QWidget *>(ui->textBox4), static_cast<QWidget *>(ui->textBox6),
                             static_cast<QWidget *>(ui->comboBox2), static_cast<QWidget *>(ui->pushButton_3)})
        weather->setEnabled(editable);
}

// Locks the weather fields and fills fixed texts; the iced length follows from the length: 8 km at
// "10.00" gives "0.80". The wind grade is the first equal one.
void CeditLineOnMainForm::applyPreset(const QString &temperature, const QString &angle, const QString &share,
                                      double windSpeed)
{
    setWeatherEditable(false);
    ui->textBox4->setText(temperature);
    ui->textBox6->setText(angle);
    ui->textBox5->setText(share);
    ui->textBox7->setText(
        percentText(inputNumber(ui->textBox2->text()) / 100.0 * inputNumber(ui->textBox5->text())));
    chooseWindSpeed(windSpeed, false);
}

void CeditLineOnMainForm::on_radioButton_weather_norm_clicked()
{
    applyPreset(QStringLiteral("-5"), QStringLiteral("90"), QStringLiteral("10.00"), 5.0);
}

void CeditLineOnMainForm::on_radioButton_weather_bad_clicked()
{
    applyPreset(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90.00"), 2.0);
}

void CeditLineOnMainForm::on_radioButton_weather_user_clicked()
{
    setWeatherEditable(true);
    // Refills from the segment or the defaults, so leaving a preset brings the stored weather
    // back.
    fillWeather();
}

bool CeditLineOnMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        linkIcedLength(watched);
    return QWidget::eventFilter(watched, event);
}

// Length or share gives iced length = length × share / 100; length or iced length gives share =
// iced / length × 100. A length change runs both: length 10, share 20 gives 2.00 km, then share
// 20.00 again.
void CeditLineOnMainForm::linkIcedLength(QObject *typedInto)
{
    const double length = inputNumber(ui->textBox2->text());
    if (typedInto == ui->textBox2 || typedInto == ui->textBox5)
        ui->textBox7->setText(percentText(length / 100.0 * inputNumber(ui->textBox5->text())));
    // Without a length there is no share to give.
    if ((typedInto == ui->textBox2 || typedInto == ui->textBox7) && length > 0)
        ui->textBox5->setText(percentText(inputNumber(ui->textBox7->text()) / length * 100.0));
}

// Marked edited and keyed by l_s_id, so loadSegments applies it to that segment; commas become
// points.
SegmentIce CeditLineOnMainForm::iceRecord(int l_s_id) const
{
    SegmentIce ice;
    ice.edited = 1;
    ice.l_s_id = l_s_id;
    ice.T = decimalPoint(ui->textBox4->text());
    ice.Vv = decimalPoint(ui->comboBox2->currentText());
    ice.Ang = decimalPoint(ui->textBox6->text());
    ice.Lgu = decimalPoint(ui->textBox7->text());
    ice.bg = decimalPoint(ui->textBox8->text());
    ice.gamma = decimalPoint(ui->textBox9->text());
    return ice;
}

// A line refused by the network check inserts nothing and gives rows below 1; the new l_s_id is
// the first cell of the RETURNING row.
bool CeditLineOnMainForm::insertSegment(double length, int wires, int &l_s_id)
{
    const int lineId = g_inputPagesLink->chosenLineId();
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(
        insertSegmentSql() + QStringLiteral(" RETURNING l_s_id"),
        withUsersNetwork({ui->textBox1->text(), lineId, length, wires, wireTypeId()}), result);
    if (rows < 1) {
        const QString error =
            noInsertedRowMessage(result, QStringLiteral("SELECT 1 FROM LINE WHERE l_id=$1"), lineId);
        g_dbConnection.clearResult(result);
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
        return false;
    }
    l_s_id = cellInt(result, 0, 0);
    g_dbConnection.clearResult(result);
    return true;
}

bool CeditLineOnMainForm::updateSegment(const TaskSegment &segment, double length, int wires)
{
    // The segment stays on its line: a window opened before a change moves nothing.
    return writeOneSegment(this, QStringLiteral("UPDATE LINESEGMENT SET Name=$1, length=$2, p_count=$3, t_w_id=$4"),
                           {ui->textBox1->text(), length, wires, wireTypeId()}, segment.l_s_id);
}

// Edit mode with no current segment only hides. The wire count is checked only when the row is
// written; the length is held to its range and shown back.
void CeditLineOnMainForm::on_button2_clicked()
{
    const TaskSegment *segment = editedSegment();
    if (!adding() && !segment) {
        hide();
        return;
    }
    const bool writesSegment = adding() ? g_isCalcCreate == 1 : g_isCalcEdit == 1;
    int wires = 0;
    if (writesSegment && !readWiresPerPhase(ui->textBox3->text(), wires)) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Число должно быть больше 0"));
        return;
    }
    const double length = heldSegmentLength(inputNumber(ui->textBox2->text()));
    ui->textBox2->setText(numberText(length));

    CNewTask *panel = g_inputPagesLink->taskPanel;
    if (adding()) {
        int l_s_id = 0;
        // Without the create right, or when the insert fails, nothing changes and the window stays
        // open.
        if (!writesSegment || !insertSegment(length, wires, l_s_id))
            return;
        // If segmentIce was empty, this record alone makes it non-empty, so at the reload the
        // other segments skip the archive and take RANGES defaults.
        panel->segmentIce.append(iceRecord(l_s_id));
    } else {
        if (writesSegment && !updateSegment(*segment, length, wires))
            return;
        // Replaces the record at currentRow only when a snapshot holds that row; otherwise the
        // typed weather is not kept.
        if (panel->currentRow < panel->segmentIce.size())
            panel->segmentIce[panel->currentRow] = iceRecord(segment->l_s_id);
    }
    // hide rather than close, so closeEvent does not clear the record just stored; the reload
    // comes last because it rebuilds the list that segment points into.
    hide();
    panel->loadSegments();
    g_inputPagesLink->settingsPage->loadSegments();
}

void CeditLineOnMainForm::on_button1_clicked()
{
    // close runs closeEvent, which drops the waiting snapshot.
    close();
}

void CeditLineOnMainForm::closeEvent(QCloseEvent *event)
{
    // Closed without saving: the panel's snapshot taken for this editor must
    // not stand in for the archived or default values at its next load.
    g_inputPagesLink->taskPanel->segmentIce.clear();
    QWidget::closeEvent(event);
}

void CeditLineOnMainForm::on_pushButton_clicked()
{
    CEdit_Bg *dialog = g_inputPagesLink->iceDialog;
    dialog->caller = QStringLiteral("CeditLineOnMainForm");
    dialog->show();
}

void CeditLineOnMainForm::on_pushButton_3_clicked()
{
    CAngleForm *picker = g_inputPagesLink->anglePicker;
    bool whole = false;
    // Only a whole number passes: "45" gives 45, "45.5" gives 0.
    const int angle = ui->textBox6->text().toInt(&whole);
    picker->angle = whole ? angle : 0;
    picker->show();
}
