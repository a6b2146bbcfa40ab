#pragma once

#include <QStringView>

// Hashes of texts as polynomials modulo the prime 2^61 - 1 at a base chosen
// at random for each hasher: two different texts of length n get the same
// hash with a chance of at most n / 2^61, whatever they hold, so no file can
// be made to collide on purpose. The hash of two texts joined follows from
// the hashes of the two.
class TextHash
{
public:
    TextHash();

    // The hash of the text, or of `head` (a hash) followed by the text.
    quint64 of(QStringView text, quint64 head = 0) const;
    // The hash of a text followed by another of the given length.
    quint64 joined(quint64 head, quint64 tail, qint64 tailLength) const;

private:
    quint64 m_base;
};
