#pragma once

#include <QString>

// True when the text holds Cyrillic whose UTF-8 bytes were read as Latin-1:
// each letter then shows as "Ð" or "Ñ" followed by a character of
// U+0080..U+00BF, as in "Ð´Ð¾Ð±".
bool looksReadAsLatin1(const QString &text);
