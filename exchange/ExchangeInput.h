#pragma once

#include "exchange/ExchangeDocument.h"
#include "exchange/Utf8Check.h"

#include <QIODevice>

// An exchange file as the XML reader gets it: read in pieces, counted for
// the progress and the size limit, and, when the file is UTF-8, ended before
// its first broken character (so the reader's error cannot hide it).
class ExchangeInput : public QIODevice
{
public:
    ExchangeInput(QIODevice *file, ExchangeReadProgress progress);

    bool isSequential() const override { return true; }

    // Reading stopped at the first byte past the size limit.
    bool tooLarge() const { return m_tooLarge; }
    // Reading stopped before a character that is no UTF-8 (or ended within one).
    const Utf8Check &utf8() const { return m_utf8; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    void readPiece();

    QIODevice *m_file;
    ExchangeReadProgress m_progress;
    Utf8Check m_utf8;
    bool m_checkUtf8 = true;
    QByteArray m_piece; // what the XML reader gets next, from m_handedOut on
    int m_handedOut = 0;
    qint64 m_read = 0;
    bool m_ended = false;
    bool m_tooLarge = false;
};
