/*
 * Converts a protection wire's stored table between ";"-separated text lists and the engine's
 * fixed-size TrosTable, and supplies the user message and input validator for its numbers.
 * trosTableFromRecord parses all three lists and checks their lengths before it writes the table.
 */
#include "handbook/TrosTableText.h"

#include "calc/CalcInputs.h"
#include "data/ReferenceRecords.h"

#include <QRegExpValidator>
#include <QStringList>

#include <algorithm>
#include <cmath>

QString formatTrosList(const double *values, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(values[i], 'g', 6);
    return parts.join(QLatin1Char(';'));
}

namespace {

bool parseList(const QString &text, const QString &caption, QVector<double> &values, QString &error)
{
    values.clear();
    // An empty text or a trailing ";" yields an empty part, which fails to convert, so such a list
    // is refused.
    for (const QString &part : text.split(QLatin1Char(';'))) {
        bool ok = false;
        const double value = part.trimmed().toDouble(&ok);
        // "nan" and "inf" convert, but would poison every loop of the engine.
        if (!ok || !std::isfinite(value)) {
            error = QStringLiteral("Таблица троса повреждена: значение \"%1\" в списке %2 не является числом.")
                        .arg(part, caption);
            return false;
        }
        values << value;
    }
    return true;
}

} // namespace

bool trosTableFromRecord(const TrosWireRec &record, int mode, TrosTable &table, QString &error)
{
    QVector<double> currents, resistances, reactances;
    if (!parseList(record.I, QStringLiteral("токов"), currents, error)
        || !parseList(record.R, QStringLiteral("активных сопротивлений"), resistances, error)
        || !parseList(record.X, QStringLiteral("реактивных сопротивлений"), reactances, error))
        return false;
    if (resistances.size() != currents.size() || reactances.size() != currents.size()) {
        error = QStringLiteral("Таблица троса повреждена: в списках токов, активных и реактивных "
                               "сопротивлений разное число значений (%1, %2, %3).")
                    .arg(currents.size())
                    .arg(resistances.size())
                    .arg(reactances.size());
        return false;
    }
    // On failure the caller's table stays untouched; the reset clears points left from an earlier
    // table.
    table = TrosTable();
    table.mode = mode;
    // Lengths are compared before truncation, so a record with more than kCapacity points is
    // accepted and cut to its first kCapacity.
    table.pointCount = std::min(int(currents.size()), TrosTable::kCapacity);
    for (int j = 0; j < table.pointCount; ++j) {
        table.I[j] = currents[j];
        table.R[j] = resistances[j];
        table.X[j] = reactances[j];
    }
    return true;
}

QString uncomputableTableMessage(const QString &name, double sst, double r20)
{
    return QStringLiteral("Для троса \"%1\" таблицу рассчитать нельзя: сечение стали %2 мм², сопротивление %3 Ом/км.")
        .arg(name)
        .arg(sst, 0, 'g', 6)
        .arg(r20, 0, 'g', 6);
}

QValidator *newTableNumberValidator(QObject *parent)
{
    // No sign or exponent matches, and an empty text matches the last alternative.
    return new QRegExpValidator(QRegExp(QStringLiteral("^((\\d*)(\\.|,)(\\d*))|(\\d*)")), parent);
}
