/*
 * Checks the numbers of wire, tower and transformer records against what the engine needs, and
 * turns the failures into warning text. Each failing number appends an UnusableValue carrying the
 * field caption and the unmet need, so a list stays empty when every number fits. The lists then
 * go either to unusableValuesWarning for a dialog, or to unusableValuesOfRow for the check of a
 * task, which strips the captions of colons and line breaks.
 */
#include "calc/UnusableValues.h"

#include <QtMath>

namespace {

bool meets(double value, ValueNeed need)
{
    // Without this test +infinity would meet both needs; NaN would fail the comparison anyway.
    if (!qIsFinite(value))
        return false;
    // Zero meets NotNegative only.
    return need == ValueNeed::NotNegative ? value >= 0 : value > 0;
}

// Two parts that may each be absent, but not both: checked one by one first.
void checkParts(QVector<UnusableValue> &unusable, const QString &firstCaption, double first,
                const QString &secondCaption, double second)
{
    // The joint check runs only when neither part failed alone, so a negative part yields one
    // entry, not two.
    const int before = unusable.size();
    checkValue(unusable, firstCaption, first, ValueNeed::NotNegative);
    checkValue(unusable, secondCaption, second, ValueNeed::NotNegative);
    // SAl 0 with Sst 0 adds a single OnePositive entry naming both captions; SAl 0 with Sst 6
    // passes.
    if (unusable.size() == before && first == 0 && second == 0)
        unusable.append({{firstCaption, secondCaption}, ValueNeed::OnePositive});
}

// "Сечение стали, мм²:" → "Сечение стали, мм²", a caption broken over two lines on one.
QString bareCaption(const QString &caption)
{
    // simplified() turns an embedded line break and any leading space into nothing more than
    // single inner spaces, so the two-line tap-changer captions read on one line.
    QString text = caption.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    // Trims a space that stood before the removed colon.
    return text.trimmed();
}

// Shared by the protection-wire and phase-wire branches, so both report the same captions.
const QString kAluminiumSection = QStringLiteral("Сечение алюминия (меди), мм²:");
const QString kSteelSection = QStringLiteral("Сечение стали, мм²:");
const QString kAluminiumMass = QStringLiteral("Масса алюминия (меди), кг/км:");
const QString kSteelMass = QStringLiteral("Масса стали, кг/км:");

} // namespace

void checkValue(QVector<UnusableValue> &unusable, const QString &caption, double value, ValueNeed need)
{
    if (!meets(value, need))
        unusable.append({{caption}, need});
}

QVector<UnusableValue> unusableWireValues(const TypeWireRec &wire, bool protectionWire)
{
    QVector<UnusableValue> unusable;
    // A protection wire must have steel in both section and mass and may have no aluminium; a
    // phase wire needs at least one of the two parts in each.
    if (protectionWire) {
        checkValue(unusable, kAluminiumSection, wire.SAl, ValueNeed::NotNegative);
        checkValue(unusable, kSteelSection, wire.Sst, ValueNeed::Positive);
        checkValue(unusable, QStringLiteral("Диаметр троса, см:"), wire.dpr, ValueNeed::Positive);
        checkValue(unusable, kAluminiumMass, wire.mAl, ValueNeed::NotNegative);
        checkValue(unusable, kSteelMass, wire.mst, ValueNeed::Positive);
    } else {
        checkParts(unusable, kAluminiumSection, wire.SAl, kSteelSection, wire.Sst);
        checkValue(unusable, QStringLiteral("Диаметр провода, см:"), wire.dpr, ValueNeed::Positive);
        checkParts(unusable, kAluminiumMass, wire.mAl, kSteelMass, wire.mst);
    }
    // Checked for both kinds of wire.
    checkValue(unusable, QStringLiteral("Активное сопротивление 20 °С, Ом/км:"), wire.r20, ValueNeed::Positive);
    // No ice melts on a wire that may not be warmer than 0 °С.
    checkValue(unusable, QStringLiteral("Максимально допустимая температура провода, °С:"), wire.maxTempInLongTime,
               ValueNeed::Positive);
    return unusable;
}

QVector<UnusableValue> unusableTowerValues(const OporaRec &tower)
{
    QVector<UnusableValue> unusable;
    checkValue(unusable, QStringLiteral("Расстояние между проводами фаз A и B, м:"), tower.ab, ValueNeed::Positive);
    checkValue(unusable, QStringLiteral(" Расстояние между проводами фаз B и C, м:"), tower.bc, ValueNeed::Positive);
    checkValue(unusable, QStringLiteral("Расстояние между проводами фаз C и A, м:"), tower.ca, ValueNeed::Positive);
    return unusable;
}

QVector<UnusableValue> unusableTransformerValues(const TransformatorRec &transformer)
{
    QVector<UnusableValue> unusable;
    // A zero rated power would make the base impedance a division by zero.
    checkValue(unusable, QStringLiteral("Полная мощность трансформатора, МВА:"), transformer.snom,
               ValueNeed::Positive);
    checkValue(unusable, QStringLiteral("Напряжение высокой стороны, кВ:"), transformer.uvn, ValueNeed::Positive);
    // A medium side of 0 kV: a transformer without one. A low side of 0 kV
    // fits no melting voltage, which the rectifier's regime says itself.
    checkValue(unusable, QStringLiteral("Напряжение средней стороны, кВ:"), transformer.usn, ValueNeed::NotNegative);
    checkValue(unusable, QStringLiteral("Напряжение низкой стороны, кВ:"), transformer.unn, ValueNeed::NotNegative);
    // With fewer than no steps even the middle position of the tap changer lies outside its range.
    checkValue(unusable,
               QStringLiteral("Количество ступеней переключения коэффициента \nтрансформации (РПН) в сторону "
                              "уменьшения, шт.:"),
               transformer.krpn_minus, ValueNeed::NotNegative);
    checkValue(unusable,
               QStringLiteral("Количество ступеней переключения коэффициента \nтрансформации (РПН) в сторону "
                              "увеличения, шт.:"),
               transformer.krpn_plus, ValueNeed::NotNegative);
    // They make the transformer's reactance and resistance, which cannot be negative.
    checkValue(unusable, QStringLiteral("Напряжение короткого замыкания на высокой стороне, %:"), transformer.ukz_vn,
               ValueNeed::NotNegative);
    checkValue(unusable, QStringLiteral("Напряжение короткого замыкания на средней стороне, %:"), transformer.ukz_sn,
               ValueNeed::NotNegative);
    checkValue(unusable, QStringLiteral("Напряжение короткого замыкания на низкой стороне, %:"), transformer.ukz_nn,
               ValueNeed::NotNegative);
    checkValue(unusable, QStringLiteral("Потери короткого замыкания, кВт:"), transformer.pkz, ValueNeed::NotNegative);
    return unusable;
}

QString unusableValuesWarning(const QVector<UnusableValue> &unusable)
{
    QStringList lines;
    for (const UnusableValue &value : unusable) {
        // Each entry gives one line; value() returns an empty string for a missing caption instead
        // of reading out of range.
        switch (value.need) {
        case ValueNeed::Positive:
            lines << QStringLiteral("Неверное число в поле \"%1\" (нужно число больше нуля)")
                         .arg(value.captions.value(0));
            break;
        case ValueNeed::NotNegative:
            lines << QStringLiteral("Неверное число в поле \"%1\" (нужно число не меньше нуля)")
                         .arg(value.captions.value(0));
            break;
        case ValueNeed::OnePositive:
            lines << QStringLiteral("Неверные числа в полях \"%1\" и \"%2\" (хотя бы одно из них должно быть больше "
                                    "нуля)")
                         .arg(value.captions.value(0), value.captions.value(1));
            break;
        }
    }
    // No trailing newline; an empty list gives an empty string.
    return lines.join(QLatin1Char('\n'));
}

QString unmetNeedText(ValueNeed need)
{
    switch (need) {
    case ValueNeed::Positive:
        return QStringLiteral("Число должно быть больше 0");
    case ValueNeed::NotNegative:
        return QStringLiteral("Число не должно быть меньше 0");
    case ValueNeed::OnePositive:
        // OnePositive falls through to the text after the switch, which also serves any value
        // outside the enum.
        break;
    }
    return QStringLiteral("Хотя бы одно из чисел должно быть больше 0");
}

QString unusableValuesOfRow(const QString &row, const QVector<UnusableValue> &unusable)
{
    QString lines;
    for (const UnusableValue &value : unusable) {
        QStringList captions;
        // The captions are cleaned one by one and, for OnePositive, joined with " и ".
        for (const QString &caption : value.captions)
            captions << bareCaption(caption);
        // Each line ends in a space and a newline, so the texts of several rows can be
        // concatenated directly.
        lines += row + QStringLiteral(", ") + captions.join(QStringLiteral(" и ")) + QStringLiteral(": ")
                 + unmetNeedText(value.need) + QStringLiteral(" \n");
    }
    return lines;
}
