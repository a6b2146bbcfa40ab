#pragma once

#include <QString>

// A number typed by a user: "," or "." is the decimal separator.
double parseUserNumber(const QString &text, bool *ok = nullptr);
