#pragma once

#include <QString>

// A typed name that holds nothing but blanks (spaces, tabs, line breaks) names
// nothing, as an empty one does. A name with text in it is kept as typed.
inline bool isBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}
