/*
 * Wraps an exchange file as a sequential, read-only device that the XML reader pulls from.
 * readData hands out the current piece and calls readPiece for the next one once it is used up.
 * readPiece counts the bytes for progress and the size limit. It also decides the encoding once,
 * from the first piece, and for UTF-8 files passes every piece through the Utf8Check so that
 * reading ends before the first broken character.
 */
#include "exchange/ExchangeInput.h"

#include <QRegularExpression>

#include <cstring>

namespace {

const int kPieceBytes = 64 * 1024;

// Whether the file is UTF-8: not when it starts with a byte-order mark of
// UTF-16 or UTF-32, nor when its XML declaration names another encoding;
// the XML reader decodes those itself.
bool isUtf8(const QByteArray &start)
{
    // Marks and zero bytes at the start belong to wider encodings, so these files go unchecked.
    if (start.startsWith("\xFE\xFF") || start.startsWith("\xFF\xFE") || start.startsWith(QByteArray("\0\0\xFE\xFF", 4))
        || start.startsWith(QByteArray("<\0", 2)) || start.startsWith(QByteArray("\0<", 2)))
        return false;
    QByteArray body = start;
    // The UTF-8 mark is dropped so that a declaration right after it is still found.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (!body.startsWith("<?xml"))
        return true;
    // When "?>" is not in the first piece, left(-1) takes the whole piece.
    const QString declaration = QString::fromLatin1(body.left(body.indexOf("?>")));
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch m = encoding.match(declaration);
    if (!m.hasMatch())
        return true;
    // The name is compared in lower case, so "UTF-8" is checked and "windows-1251" passes
    // unchecked.
    const QString name = m.captured(1).toLower();
    return name == QLatin1String("utf-8") || name == QLatin1String("utf8");
}

} // namespace

ExchangeInput::ExchangeInput(QIODevice *file, ExchangeReadProgress progress)
    : m_file(file)
    , m_progress(std::move(progress))
{
    // Opening in the constructor lets reading start at once; being unbuffered, each read comes
    // straight from m_piece.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ExchangeInput::readData(char *data, qint64 maxSize)
{
    // Refills until there are bytes to hand out or the input has ended; once it has ended, the
    // count is 0 and the reader sees the end.
    while (m_handedOut == m_piece.size() && !m_ended)
        readPiece();
    const int count = int(qMin<qint64>(maxSize, m_piece.size() - m_handedOut));
    std::memcpy(data, m_piece.constData() + m_handedOut, size_t(count));
    m_handedOut += count;
    return count;
}

qint64 ExchangeInput::writeData(const char *, qint64)
{
    return -1;
}

void ExchangeInput::readPiece()
{
    const QByteArray piece = m_file->read(kPieceBytes);
    m_handedOut = 0;
    m_piece.clear();
    // An empty read ends the input; finish lets a character cut off by the end count as broken.
    if (piece.isEmpty()) {
        m_utf8.finish();
        m_ended = true;
        return;
    }
    if (m_read == 0)
        m_checkUtf8 = isUtf8(piece);
    m_read += piece.size();
    // The piece that crosses the limit is dropped whole.
    if (m_read > kMaxExchangeFileBytes) {
        m_tooLarge = true;
        m_ended = true;
        return;
    }
    m_piece = m_checkUtf8 ? m_utf8.pass(piece) : piece;
    // Bytes before a broken character still go out with this piece; only the following reads end.
    m_ended = m_utf8.broken();
    if (m_progress)
        m_progress(m_read);
}
