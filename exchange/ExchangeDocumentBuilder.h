#pragma once

#include "exchange/ExchangeDocument.h"
#include "exchange/TextHash.h"

#include <QVector>

// Builds an exchange document from what a reader meets, in document order.
// Blanks between elements are layout and are dropped; blanks that are the
// whole text of an element without child elements are its value, and blanks
// next to other text stay part of it.
class ExchangeDocumentBuilder
{
public:
    // Makes room for the elements of a file of that size, as exchange files
    // hold them, so that a growing document is seldom copied.
    void expectFileOf(qint64 bytes);

    void startElement(QStringView name);
    void endElement();
    // Character data; `blank` when it is white space only (and no CDATA section).
    void characters(QStringView text, bool blank);

    int depth() const { return m_open.size(); }
    int elementCount() const { return m_document.m_elements.size(); }

    // The document built; the builder is empty afterwards.
    ExchangeDocument take();

private:
    struct Open
    {
        int element = 0;
        quint64 hash = 0; // of its text so far
    };

    void appendText(QStringView text);

    ExchangeDocument m_document;
    TextHash m_hash;
    QVector<Open> m_open;
    QString m_pendingBlanks;
    bool m_hasChildElements = false;
};
