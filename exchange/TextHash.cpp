/*
 * Hashes texts as polynomials modulo 2^61 - 1: each character multiplies the running hash by the
 * base and adds its code, and joined shifts the head past the tail by the base raised to the
 * tail's length.
 */
#include "exchange/TextHash.h"

#include <QRandomGenerator>

namespace {

const quint64 kPrime = (quint64(1) << 61) - 1;

__extension__ typedef unsigned __int128 Wide;

quint64 product(quint64 a, quint64 b)
{
    const Wide value = static_cast<Wide>(a) * b;
    // Since 2^61 is 1 modulo the prime, the low 61 bits plus the high bits give the same residue;
    // for inputs below the prime that sum stays under twice the prime, so one subtraction reduces
    // it.
    const quint64 r = quint64(value & kPrime) + quint64(value >> 61);
    return r >= kPrime ? r - kPrime : r;
}

quint64 sum(quint64 a, quint64 b)
{
    const quint64 r = a + b;
    return r >= kPrime ? r - kPrime : r;
}

quint64 power(quint64 base, quint64 exponent)
{
    quint64 result = 1;
    while (exponent > 0) {
        if (exponent & 1)
            result = product(result, base);
        base = product(base, base);
        exponent >>= 1;
    }
    return result;
}

} // namespace

TextHash::TextHash()
    : m_base((quint64(1) << 32) + QRandomGenerator::system()->generate64() % (kPrime - (quint64(1) << 32)))
{
}

quint64 TextHash::of(QStringView text, quint64 head) const
{
    quint64 hash = head;
    for (const QChar c : text)
        hash = sum(product(hash, m_base), c.unicode());
    return hash;
}

quint64 TextHash::joined(quint64 head, quint64 tail, qint64 tailLength) const
{
    return sum(product(head, power(m_base, quint64(tailLength))), tail);
}
