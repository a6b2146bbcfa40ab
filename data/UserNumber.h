#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A number typed by a user: "," or "." is the decimal separator.
double parseUserNumber(const QString &text, bool *ok = nullptr);

// A number as the program shows it: at most six significant digits, in the
// shorter of plain and exponent notation, with a decimal point.
QString generalNumberText(double value);

// The warning "Неверное число в поле "<caption>"", titled "Внимание", over parent.
void warnNoNumber(QWidget *parent, const QString &caption);

// The number in a form's field. A text that is no finite number (for the
// whole-number reader, no whole number) is refused with the warning
// "Неверное число в поле "<caption>"", titled "Внимание", over parent.
bool readNumberField(QWidget *parent, const QLineEdit *field, const QString &caption, double &value);
// The same for a text typed elsewhere (a table cell).
bool readNumberText(QWidget *parent, const QString &text, const QString &caption, double &value);
bool readWholeNumberField(QWidget *parent, const QLineEdit *field, const QString &caption, int &value);
