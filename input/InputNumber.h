#pragma once

#include <QString>

// A number typed on the input pages or stored with a task: "," or "." as the
// decimal mark; an empty text, one that is no number, or an infinite or NaN
// value reads as 0.
double inputNumber(const QString &text);
