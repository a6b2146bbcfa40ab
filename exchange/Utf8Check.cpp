/*
 * Checks UTF-8 that arrives in pieces: pass tests each multibyte character's followers against the
 * ranges leadByte gives, holds back a character the piece cuts off, and stops for good at the
 * first invalid one, keeping where it starts; finish then counts a held-back tail as broken.
 */
#include "exchange/Utf8Check.h"

namespace {

// The bytes that follow a lead byte, and the range its first follower must
// lie in (which leaves out overlong forms, surrogates and code points above
// U+10FFFF); false for a byte that cannot start a character.
bool leadByte(uchar lead, int *followers, uchar *low, uchar *high)
{
    *low = 0x80;
    *high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        *followers = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        *followers = 2;
        if (lead == 0xE0)
            *low = 0xA0;
        else if (lead == 0xED)
            *high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        *followers = 3;
        if (lead == 0xF0)
            *low = 0x90;
        else if (lead == 0xF4)
            *high = 0x8F;
    } else {
        return false;
    }
    return true;
}

} // namespace

QByteArray Utf8Check::pass(const QByteArray &piece)
{
    if (m_broken)
        return QByteArray();
    // A character split as C3 | A9 leaves C3 held back by the first call; the second call puts it
    // in front of A9 and passes both bytes.
    QByteArray bytes = m_unfinished + piece;
    m_unfinished.clear();
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const uchar lead = data[i];
        if (lead < 0x80) {
            if (lead == '\n') {
                ++m_line;
                m_column = 0;
            } else {
                ++m_column;
            }
            ++i;
            continue;
        }
        // Taken before the followers are checked, since these are the values reported once the
        // character turns out broken.
        m_charLine = m_line;
        m_charColumn = m_column + 1;
        int followers = 0;
        uchar low = 0;
        uchar high = 0;
        bool valid = leadByte(lead, &followers, &low, &high);
        int k = 1;
        for (; valid && k <= followers && i + k < size; ++k) {
            const uchar follower = data[i + k];
            // Only the first follower gets the narrowed range; each later one is checked against
            // 0x80 to 0xBF.
            valid = follower >= low && follower <= high;
            low = 0x80;
            high = 0xBF;
        }
        if (!valid) {
            m_broken = true;
            bytes.truncate(i);
            return bytes;
        }
        if (k <= followers) {
            m_unfinished = bytes.mid(i);
            bytes.truncate(i);
            return bytes;
        }
        ++m_column;
        i += followers + 1;
    }
    return bytes;
}

void Utf8Check::finish()
{
    if (!m_unfinished.isEmpty())
        m_broken = true;
}
