// What keeps a task from giving a result, found before anything runs: a
// typed value outside its admissible range, a value the melting cannot do
// without at zero, a line without segments or without ice on any of them.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "calc/UnusableValues.h"
#include "data/CConfiguration.h"
#include "data/RangeCheck.h"
#include "input/CNewTask.h"
#include "input/CschemeSlipTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"

#include <QLabel>
#include <QMessageBox>
#include <QSet>

#include <algorithm>

namespace {

const QString kMustBePositive = unmetNeedText(ValueNeed::Positive);

// A field's caption as its label shows it, without the colon.
QString captionOf(const QLabel *label)
{
    QString text = label->text();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The segment values the task table checks against their ranges, with the
// captions of its columns.
struct SegmentValue
{
    const char *code;
    double TaskSegment::*member;
    const char *caption;
};
const SegmentValue kSegmentValues[] = {
    {"T", &TaskSegment::T, "Температура воздуха, °С"},
    {"Vv", &TaskSegment::Vv, "Скорость ветра, м/с"},
    {"Ang", &TaskSegment::Ang, "Угол ветра"},
    {"Lgu", &TaskSegment::Lgu, "Длина гололедного участка, км"},
};

bool hasIce(const TaskSegment &segment)
{
    return segment.Lgu > 0 && segment.bg > 0;
}

} // namespace

QString CsettingsTabPage::valueProblem(const QString &code, double value, bool positive) const
{
    const CConfiguration &configuration = *config();
    // With range checking off the ranges are advice the user has declined.
    if (configuration.checkRanges) {
        const RangeRec *range = code.isEmpty() ? nullptr : findRange(configuration.ranges, code);
        if (range && isOutsideRange(*range, value))
            return outOfRangeText(*range);
        if (!range && !code.isEmpty() && value <= 0)
            return kMustBePositive;
    }
    return positive && value <= 0 ? kMustBePositive : QString();
}

QString CsettingsTabPage::unusableInputs(bool automaticChoice) const
{
    struct Field
    {
        const QLineEdit *field;
        const QLabel *label;
        const char *code;
        bool positive; // no melting current flows at zero
    };
    const Field fields[] = {
        {ui->xSys1TextBox, ui->label_xSys1, "xSys1", false},   {ui->rSys1TextBox, ui->label_rSys1, "rSys1", false},
        {ui->uLin1TextBox, ui->label_uLin1, "uLin1", true},    {ui->xReak1TextBox, ui->label_xReak1, "xReak1", false},
        {ui->rZaz1TextBox, ui->label_rZaz1, "rZaz1", false},   {ui->xSys2TextBox, ui->label_xSys2, "xSys2", false},
        {ui->rSys2TextBox, ui->label_rSys2, "rSys2", false},   {ui->uLin2TextBox, ui->label_uLin2, "uLin2", true},
        {ui->xReak2TextBox, ui->label_xReak2, "xReak2", false}, {ui->rZaz2TextBox, ui->label_rZaz2, "rZaz2", false},
        {ui->rUdTextBox, ui->label_rUd, "rUd", false},
        {ui->currentSetFusionTextBox, ui->label_currentSetFusion, "", true},
        {ui->L_TextBox, ui->label_L, "L_TextBox", true},      {ui->S_TextBox, ui->label_S, "S_TextBox", true},
    };
    QString problems;
    // A field the scheme, the given-current mode or the load switch leaves
    // disabled takes no part, nor the given current in the automatic choice,
    // which melts at currents of its own.
    for (const Field &each : fields) {
        if (!each.field->isEnabledTo(this) || (automaticChoice && each.field == ui->currentSetFusionTextBox))
            continue;
        const QString problem =
            valueProblem(QString::fromLatin1(each.code), inputNumber(each.field->text()), each.positive);
        if (!problem.isEmpty())
            problems += captionOf(each.label) + QStringLiteral(": ") + problem + QStringLiteral(" \n");
    }

    const QList<TaskSegment> &segments = g_inputPagesLink->taskPanel->segments;
    if (segments.isEmpty())
        return problems + QStringLiteral("Участки линии \n");
    // The automatic choice melts under weather and ice of its own.
    if (automaticChoice)
        return problems;
    for (int i = 0; i < segments.size(); ++i) {
        for (const SegmentValue &value : kSegmentValues) {
            const QString problem = valueProblem(QString::fromLatin1(value.code), segments[i].*value.member, false);
            if (!problem.isEmpty())
                problems += QStringLiteral("Участок %1 «%2», %3: ").arg(i + 1).arg(segments[i].name,
                                                                         QString::fromUtf8(value.caption))
                            + problem + QStringLiteral(" \n");
        }
    }
    if (std::none_of(segments.cbegin(), segments.cend(), hasIce))
        problems += QStringLiteral("Гололед не задан ни на одном участке (длина гололедного участка или толщина "
                                   "стенки гололеда равна 0) \n");
    return problems;
}

QString CsettingsTabPage::unusableStoredRows(bool automaticChoice) const
{
    const TaskState &task = g_inputPagesLink->taskState;
    const CschemeSlipTabPage *schemePage = g_inputPagesLink->schemePage;
    const QString type = schemePage->comboText(QStringLiteral("typeschemeComboBox"));
    // The automatic choice melts phase wires by direct current through the rectifier.
    const bool protectionWires = !automaticChoice && type == QStringLiteral("Трос");
    const bool alternating = !automaticChoice && type == QStringLiteral("Переменный ток");
    const bool rectifier = automaticChoice
                           || (type == QStringLiteral("Постоянный ток")
                               && schemePage->isUpgChecked(QStringLiteral("UPGCheckBox")));

    QString problems;
    QSet<int> wireTypes;
    for (const SegmentRow &row : segmentRows) {
        // A type that is gone has nothing stored to judge; each type is named once.
        if (row.typeId == 0 || wireTypes.contains(row.t_w_id))
            continue;
        wireTypes.insert(row.t_w_id);
        const QString name = protectionWires ? QStringLiteral("Тип троса «%1»") : QStringLiteral("Тип провода «%1»");
        problems +=
            unusableValuesOfRow(name.arg(row.typeName), unusableWireValues(row.storedWireType, protectionWires));
    }
    // Only AC schemes compute the reactance of the line from its tower; the
    // manual tower's distances are checked where they are typed.
    if (alternating && task.tower.id > 0)
        problems += unusableValuesOfRow(QStringLiteral("Тип опоры «%1»").arg(task.tower.name),
                                        unusableTowerValues(task.tower));
    // Only the rectifier is fed through the melting transformers.
    if (rectifier) {
        for (const TransformatorRec &transformer : {task.tr1, task.tr2})
            if (transformer.id >= 1)
                problems += unusableValuesOfRow(QStringLiteral("Тип трансформатора «%1»").arg(transformer.name),
                                                unusableTransformerValues(transformer));
    }
    return problems;
}

bool CsettingsTabPage::refuseUnusableTask(bool automaticChoice)
{
    const QString problems = unusableInputs(automaticChoice) + unusableStoredRows(automaticChoice);
    if (problems.isEmpty())
        return false;
    showFillingErrors(problems);
    return true;
}

void CsettingsTabPage::showFillingErrors(const QString &errors)
{
    QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Ошибка в заполнении полей:\n") + errors);
    ui->SolvButton->setEnabled(true);
}
