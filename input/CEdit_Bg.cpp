/*
 * Settles one segment's ice-wall thickness in a dialog that the task panel or the segment editor
 * opens after setting caller. Each show reads the thickness, specific weight and wire diameter,
 * from the editor's fields while it adds a segment or else from the task panel's current row and
 * the settings page's row of the same index, and derives the sleeve and the weight of one metre of
 * ice. The region list and K2 feed the computed thickness in bg_ras. Saving writes the chosen text
 * back to the caller; closing without saving drops the task panel's ice snapshot.
 */
#include "input/CEdit_Bg.h"
#include "ui_CEdit_Bg.h"

#include "calc/CRasPG.h"
#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "data/RangeCheck.h"
#include "input/CNewTask.h"
#include "input/CeditLineOnMainForm.h"
#include "input/CsettingsTabPage.h"
#include "input/IceRegions.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>

namespace {
// π/4, turning D² − d² into the area of the ring between sleeve and wire.
const double kQuarterPi = 0.7853981633974483;

// Weight of one metre of ice, kg: the sleeve's cross-section (cm²) times
// 100 cm gives cm³, times gamma grams.
double iceWeight(double sleeveDiameter, double wireDiameter, double gamma)
{
    // Example: b = 1 cm and d = 2 cm give a sleeve of 4 cm; 0.785 · (16 − 4) = 9.42 cm², · 100 =
    // 942 cm³, · gamma 0.9 = 848 g, so 0.85 kg.
    return kQuarterPi * (sleeveDiameter * sleeveDiameter - wireDiameter * wireDiameter) * 100.0 * gamma / 1000.0;
}

bool isEditorAddingASegment()
{
    const CeditLineOnMainForm *editor = g_inputPagesLink->segmentEditor;
    return editor && editor->mode == QLatin1String("add");
}
} // namespace

CEdit_Bg::CEdit_Bg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CEdit_Bg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    {
        // Blocked while filling, since the first addItem makes index 0 current and would run the
        // region slot; the -1 afterwards leaves no region chosen.
        const QSignalBlocker blocker(ui->icy_area);
        for (const IceRegion &region : g_iceRegions)
            ui->icy_area->addItem(region.name, region.thickness);
        ui->icy_area->setCurrentIndex(-1);
    }
    // Digits with at most one decimal mark.
    const QRegularExpression number(QStringLiteral("^((\\d*)(\\.|,)(\\d*))|(\\d*)"));
    for (QLineEdit *field : {ui->dgm, ui->bg, ui->ves, ui->gamma, ui->k2})
        field->setValidator(new QRegularExpressionValidator(number, field));
    ui->frame_ras->hide();
    adjustSize();
}

CEdit_Bg::~CEdit_Bg()
{
    delete ui;
}

bool CEdit_Bg::readSegment(double &b, double &gamma, double &diameter) const
{
    // A segment being added has no row yet: the editor's values and chosen wire count.
    if (caller == QLatin1String("CeditLineOnMainForm") && isEditorAddingASegment()) {
        const CeditLineOnMainForm *editor = g_inputPagesLink->segmentEditor;
        b = inputNumber(editor->fieldText(QStringLiteral("textBox8")));
        gamma = inputNumber(editor->fieldText(QStringLiteral("textBox9")));
        TypeWireRec type;
        // A wire type that cannot be read gives diameter 0, so the sleeve becomes just 2·b.
        diameter = CConfiguration::readWireType(editor->wireTypeId(), type) ? type.dpr : 0.0;
        return true;
    }
    const CNewTask *panel = g_inputPagesLink->taskPanel;
    const int row = panel->currentRow;
    // No row chosen, or a row past the segment list: false, and showEvent empties the fields.
    if (row < 0 || row >= panel->segments.size())
        return false;
    b = panel->segments.at(row).bg;
    gamma = panel->segments.at(row).gamma;
    const QList<SegmentRow> &rows = g_inputPagesLink->settingsPage->segmentRows;
    diameter = row < rows.size() ? rows.at(row).dpr : 0.0;
    return true;
}

void CEdit_Bg::showEvent(QShowEvent *event)
{
    double b = 0.0;
    double gamma = 0.0;
    // Reset first so a failed read does not leave the previous segment's diameter for
    // on_gamma_textChanged.
    m_diameter = 0.0;
    if (readSegment(b, gamma, m_diameter)) {
        // Blocked so setting gamma does not run on_gamma_textChanged halfway; showIceWeight below
        // computes once from both values.
        const QSignalBlocker blockBg(ui->bg);
        const QSignalBlocker blockGamma(ui->gamma);
        ui->bg->setText(numberText(b));
        ui->gamma->setText(numberText(gamma));
        showIceWeight(b, gamma);
    } else {
        // Nothing to show: no segment is chosen.
        for (QLineEdit *field : {ui->dgm, ui->bg, ui->ves, ui->gamma}) {
            const QSignalBlocker blocker(field);
            field->clear();
        }
    }
    QWidget::showEvent(event);
}

void CEdit_Bg::showIceWeight(double b, double gamma)
{
    // Sleeve D = 2b + d: the wire plus the ice wall on both sides.
    const double sleeve = 2.0 * b + m_diameter;
    const QSignalBlocker blockSleeve(ui->dgm);
    const QSignalBlocker blockWeight(ui->ves);
    ui->dgm->setText(numberText(sleeve));
    ui->ves->setText(QString::number(iceWeight(sleeve, m_diameter, gamma), 'f', 2));
}

void CEdit_Bg::centreOnScreen()
{
    const QScreen *area = screen();
    if (!area)
        return;
    const QRect available = area->availableGeometry();
    // QRect::right() and bottom() are the last pixel, so for an area 0 to 1919 wide and a width of
    // 800 the left edge lands at 959 − 400 = 559.
    move((available.left() + available.right()) / 2 - width() / 2,
         (available.top() + available.bottom()) / 2 - height() / 2);
}

void CEdit_Bg::on_radioButton_bg_ras_clicked()
{
    ui->frame_ras->show();
    ui->frame_user->hide();
    // The layout settles only after the pending events.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    // Shrinks to what the shown frame needs, then recentres since the size changed.
    resize(minimumSizeHint());
    centreOnScreen();
}

void CEdit_Bg::showUserLayout()
{
    ui->frame_ras->hide();
    ui->frame_user->show();
    adjustSize();
    centreOnScreen();
}

void CEdit_Bg::on_radioButton_bg_user_clicked()
{
    showUserLayout();
}

void CEdit_Bg::computeThickness(double regionThickness, double k2)
{
    // Example: a region thickness of 20 mm with K2 = 1.0 gives 20 · 0.4 · 1.0 / 10 = 0.8, shown
    // with one decimal.
    ui->bg_ras->setText(QString::number(regionThickness * 0.4 * k2 / 10.0, 'f', 1));
}

void CEdit_Bg::on_icy_area_currentIndexChanged(int index)
{
    // Index -1, set by clear() and at start, leaves bg_ras as it is.
    if (index < 0 || index >= g_iceRegions.size())
        return;
    double k2 = 0.0;
    if (ui->radioButton_k2_ras->isChecked()) {
        // K2 for a wire of 13 mm between 1.0 at 10 mm and 0.9 at 20 mm.
        k2 = CRasPG::interpolate(10.0, 1.0, 20.0, 0.9, 13.0);
        // When this changes the text, on_k2_textChanged already fills bg_ras from the two-decimal
        // text; the call below then replaces it from the unrounded k2.
        ui->k2->setText(QString::number(k2, 'f', 2));
    } else {
        k2 = inputNumber(ui->k2->text());
    }
    computeThickness(g_iceRegions.at(index).thickness, k2);
}

void CEdit_Bg::on_radioButton_k2_ras_clicked()
{
    ui->k2->setEnabled(false);
    // Recomputes at once for the region already chosen; with none the slot returns.
    on_icy_area_currentIndexChanged(ui->icy_area->currentIndex());
}

void CEdit_Bg::on_radioButton_k2_user_clicked()
{
    ui->k2->setEnabled(true);
}

void CEdit_Bg::on_k2_textChanged(const QString &text)
{
    const int index = ui->icy_area->currentIndex();
    if (index >= 0 && index < g_iceRegions.size())
        computeThickness(g_iceRegions.at(index).thickness, inputNumber(text));
}

void CEdit_Bg::on_gamma_textChanged(const QString &text)
{
    // The thickness comes from the bg field and the diameter from the last show.
    showIceWeight(inputNumber(ui->bg->text()), inputNumber(text));
}

void CEdit_Bg::on_gamma_editingFinished()
{
    // The warning takes the focus, which finishes the editing once more.
    if (m_checkingGamma)
        return;
    // Cleared after the check so the next finished edit is checked again.
    m_checkingGamma = true;
    checkValueInRanges(QStringLiteral("gamma"), inputNumber(ui->gamma->text()), ui->gamma);
    m_checkingGamma = false;
}

void CEdit_Bg::checkValueInRanges(const QString &name, double value, QLineEdit *field)
{
    const CConfiguration *config = g_mainWindowLink->config;
    const RangeRec *range = findRange(config->ranges, name);
    if (!range)
        return;
    if (config->checkRanges) {
        const bool outside = isOutsideRange(*range, value);
        if (outside)
            QMessageBox::warning(this, QStringLiteral("Внимание"), outOfRangeText(*range));
        // Called for values inside the range too, not only outside.
        colourRangeValue(field, outside);
    }
    // Logging depends only on logEnabled, not on checkRanges.
    if (config->logEnabled)
        g_inputPagesLink->logger->info(QStringLiteral("Главная форма: Установлено в компоненте: ") + name
                                       + QStringLiteral(", значение: ") + numberText(value));
}

void CEdit_Bg::on_button2_clicked()
{
    // Commas become dots so the stored text always uses one decimal mark.
    QString thickness = ui->radioButton_bg_ras->isChecked() ? ui->bg_ras->text() : ui->bg->text();
    thickness.replace(QLatin1Char(','), QLatin1Char('.'));
    if (caller == QLatin1String("CNewTask")) {
        CNewTask *panel = g_inputPagesLink->taskPanel;
        const int row = panel->currentRow;
        // Only a row inside the snapshot taken before the dialog opened is changed.
        if (row >= 0 && row < panel->segmentIce.size()) {
            panel->segmentIce[row].bg = thickness;
            panel->segmentIce[row].edited = 1;
        }
        panel->loadSegments();
        g_inputPagesLink->settingsPage->loadSegments();
    } else if (caller == QLatin1String("CeditLineOnMainForm")) {
        g_inputPagesLink->segmentEditor->setFieldText(QStringLiteral("textBox8"), thickness);
    }
    // hide() sends no close event, so closeEvent's clearing runs only on cancel or the window's
    // close button.
    caller.clear();
    hide();
}

void CEdit_Bg::on_button1_clicked()
{
    // close() goes through closeEvent, which drops the task panel's snapshot; caller stays set.
    close();
}

void CEdit_Bg::closeEvent(QCloseEvent *event)
{
    // Closed without saving: the task panel's snapshot taken for this dialog
    // must not stand in for the archived or default values at its next load.
    if (caller == QLatin1String("CNewTask"))
        g_inputPagesLink->taskPanel->segmentIce.clear();
    QWidget::closeEvent(event);
}

void CEdit_Bg::clear()
{
    // setChecked emits no clicked, so the radio slots do not run: the K2 field is disabled and the
    // user layout shown by hand below.
    ui->radioButton_bg_user->setChecked(true);
    ui->radioButton_k2_ras->setChecked(true);
    ui->k2->setEnabled(false);
    // Emits currentIndexChanged(-1), which the region slot ignores.
    ui->icy_area->setCurrentIndex(-1);
    ui->k2->clear();
    ui->bg_ras->clear();
    showUserLayout();
}
