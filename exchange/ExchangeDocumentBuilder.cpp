/*
 * Builds an ExchangeDocument token by token: startElement records the name and where its text
 * begins and pushes an Open entry; characters appends to the shared text buffer and updates the
 * innermost open element's hash; endElement closes that element, fixes its end and text end, and
 * folds its hash into its parent's. Whitespace-only runs are held in m_pendingBlanks until the
 * next token shows whether they are layout or value. Calls must come in document order with
 * balanced starts and ends; take then groups the elements by name and resets the builder.
 */
#include "exchange/ExchangeDocumentBuilder.h"

#include <limits>

namespace {

// An export file holds about one element in 33 bytes (a row of short values
// and its indentation).
const int kBytesPerElement = 32;

} // namespace

void ExchangeDocumentBuilder::expectFileOf(qint64 bytes)
{
    // Capped at the int maximum; a 32 MiB file reserves 1,048,576 elements.
    m_document.m_elements.reserve(int(qMin<qint64>(bytes / kBytesPerElement, std::numeric_limits<int>::max())));
}

void ExchangeDocumentBuilder::startElement(QStringView name)
{
    ExchangeElement element;
    element.name = m_document.m_names.intern(name);
    // Descendants append their text in order, so an element's whole text is one run of the buffer.
    element.textBegin = m_document.m_text.size();
    m_open.append({m_document.m_elements.size(), 0});
    m_document.m_elements.append(element);
    // Blanks before a start tag lie between elements and are dropped; the new element has no
    // children yet.
    m_pendingBlanks.clear();
    m_hasChildElements = false;
}

void ExchangeDocumentBuilder::endElement()
{
    // Held blanks survive only as the entire value of an element without child elements; setting
    // the flag afterwards tells the parent it has one.
    if (!m_hasChildElements && !m_pendingBlanks.isEmpty())
        appendText(m_pendingBlanks);
    m_pendingBlanks.clear();
    m_hasChildElements = true;

    const Open closed = m_open.takeLast();
    ExchangeElement &element = m_document.m_elements[closed.element];
    element.end = m_document.m_elements.size();
    element.textEnd = m_document.m_text.size();
    element.textHash = closed.hash;
    // The element's text follows the text its parent has so far.
    if (!m_open.isEmpty()) {
        quint64 &parent = m_open.last().hash;
        parent = m_hash.joined(parent, closed.hash, element.textEnd - element.textBegin);
    }
}

void ExchangeDocumentBuilder::characters(QStringView text, bool blank)
{
    // Text outside the root element is ignored.
    if (m_open.isEmpty())
        return;
    if (blank) {
        m_pendingBlanks.append(text.data(), int(text.size()));
        return;
    }
    // Held blanks beside real text belong to it.
    appendText(m_pendingBlanks);
    m_pendingBlanks.clear();
    appendText(text);
}

void ExchangeDocumentBuilder::appendText(QStringView text)
{
    m_document.m_text.append(text.data(), int(text.size()));
    quint64 &hash = m_open.last().hash;
    // Only the innermost element's hash grows here; its ancestors take it up at endElement.
    hash = m_hash.of(text, hash);
}

ExchangeDocument ExchangeDocumentBuilder::take()
{
    // The elements grouped by name, in two passes: the size of each group, then
    // each element into its group.
    ExchangeDocument &d = m_document;
    // A counting sort. Names 0, 1, 0 give counts [0,2,1] and starts [0,2,3]; elements 0 and 2 fill
    // slots 0 and 1, element 1 fills slot 2.
    d.m_byNameStart.fill(0, d.m_names.count() + 1);
    for (const ExchangeElement &element : qAsConst(d.m_elements))
        ++d.m_byNameStart[element.name + 1];
    for (int n = 0; n < d.m_names.count(); ++n)
        d.m_byNameStart[n + 1] += d.m_byNameStart.at(n);
    d.m_byName.resize(d.m_elements.size());
    QVector<int> next = d.m_byNameStart;
    for (int e = 0; e < d.m_elements.size(); ++e)
        d.m_byName[next[d.m_elements.at(e).name]++] = e;

    // Reset so that the builder can start a new document.
    ExchangeDocument document = std::move(m_document);
    m_document = ExchangeDocument();
    m_open.clear();
    m_pendingBlanks.clear();
    m_hasChildElements = false;
    return document;
}
