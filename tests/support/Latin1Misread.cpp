/*
 * True on the first character U+00D0 or U+00D1 followed by one of U+0080..U+00BF; a single such
 * pair suffices.
 */
#include "tests/support/Latin1Misread.h"

bool looksReadAsLatin1(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        const ushort lead = text.at(i).unicode();
        const ushort next = text.at(i + 1).unicode();
        if ((lead == 0xD0 || lead == 0xD1) && next >= 0x80 && next <= 0xBF)
            return true;
    }
    return false;
}
