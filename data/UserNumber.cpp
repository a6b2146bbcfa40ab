/*
 * Reads numbers typed into form fields, accepting a comma as the decimal separator, and warns over
 * the parent window when the text is no usable number.
 */
#include "data/UserNumber.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QtMath>

void warnNoNumber(QWidget *parent, const QString &caption)
{
    QMessageBox::warning(parent, QStringLiteral("Внимание"),
                         QStringLiteral("Неверное число в поле \"%1\"").arg(caption));
}

double parseUserNumber(const QString &text, bool *ok)
{
    QString normalized = text;
    // Every comma becomes a point, so "1,5" reads 1.5, while "1,000.5" becomes "1.000.5" and
    // fails.
    return normalized.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
}

QString generalNumberText(double value)
{
    // With six significant digits in 'g' form, 1234567 gives "1.23457e+06" and 0.5 gives "0.5".
    return QString::number(value, 'g', 6);
}

bool readNumberField(QWidget *parent, const QLineEdit *field, const QString &caption, double &value)
{
    return readNumberText(parent, field->text(), caption, value);
}

bool readNumberText(QWidget *parent, const QString &text, const QString &caption, double &value)
{
    bool ok = false;
    value = parseUserNumber(text, &ok);
    // "inf" and "nan" read as numbers, but no field means them.
    if (ok && qIsFinite(value))
        return true;
    warnNoNumber(parent, caption);
    return false;
}

bool readWholeNumberField(QWidget *parent, const QLineEdit *field, const QString &caption, int &value)
{
    bool ok = false;
    // Unlike the decimal readers, no comma is rewritten here, so "1,5" and "1.0" are both refused.
    value = field->text().toInt(&ok);
    if (!ok)
        warnNoNumber(parent, caption);
    return ok;
}
