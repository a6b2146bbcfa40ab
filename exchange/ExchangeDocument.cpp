/*
 * Reads an exchange file by routing the bytes through ExchangeInput into QXmlStreamReader and
 * feeding each start tag, end tag and character run to ExchangeDocumentBuilder. The builder's
 * document is taken only when reading ends without any error from the reader or the input. Limits
 * are checked in two places: the file's size before reading when the device has one, then DOCTYPE,
 * depth and element count at each token. On refusal the document stays the empty one assigned at
 * the start, and the error text carries a line and column. The file also holds the document's two
 * lookups and the writer of single column values.
 */
#include "exchange/ExchangeDocument.h"

#include "exchange/ExchangeDocumentBuilder.h"
#include "exchange/ExchangeInput.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A DataSet document nests three levels deep; far deeper nesting is no
// exchange file.
const int kMaxDepth = 256;
// Many times the elements of the largest network's file; each costs memory.
const int kMaxElements = 50000000;

QString located(const QString &message, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (строка %2, позиция %3)").arg(message).arg(line).arg(column);
}

QString located(const QString &message, const QXmlStreamReader &xml)
{
    return located(message, xml.lineNumber(), xml.columnNumber());
}

// Rounds up to whole mebibytes: 1 byte gives 1, 1048576 gives 1, 1048577 gives 2, and the limit
// gives 1000.
QString megabytes(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

QString tooLarge(qint64 size)
{
    const QString limit = QStringLiteral("Файл больше %1 МБ: файлы обмена такого размера не читаются")
                              .arg(megabytes(kMaxExchangeFileBytes));
    // A size of 0 means unknown (the limit was met while reading), so the file's own size is left
    // out.
    return size > 0 ? limit + QStringLiteral(" (размер файла %1 МБ)").arg(megabytes(size)) : limit;
}

// Why the reader stopped, once the document is refused.
QString failure(const QXmlStreamReader &xml, const ExchangeInput &input)
{
    // The input stopped at the limit partway through, so no size is known.
    if (input.tooLarge())
        return tooLarge(0);
    // The input ends before a broken character: an error of the reader at that
    // end is the broken character's, one before it the reader's own.
    const bool atCut = !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (input.utf8().broken() && atCut)
        return located(QStringLiteral("Файл не в кодировке UTF-8: недопустимый байт"), input.utf8().line(),
                       input.utf8().column());
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return located(QStringLiteral("Файл обрывается, документ не закончен"), xml);
    return located(xml.errorString(), xml);
}

} // namespace

// nameId must lie in 0..nameCount()-1; the start table has one more entry than there are names, so
// nameId + 1 is the end of the group.
ExchangeDocument::Range ExchangeDocument::elementsNamed(int nameId) const
{
    const int *all = m_byName.constData();
    return {all + m_byNameStart.at(nameId), all + m_byNameStart.at(nameId + 1)};
}

// A view into the shared buffer, valid only while the document lives unchanged.
QStringView ExchangeDocument::text(int element) const
{
    const ExchangeElement &e = m_elements.at(element);
    return QStringView(m_text.constData() + e.textBegin, e.textEnd - e.textBegin);
}

bool readExchangeDocument(QIODevice *device, ExchangeDocument &document, QString &error,
                          const ExchangeReadProgress &progress)
{
    // Reset first, so every early return leaves the document empty.
    document = ExchangeDocument();
    // A sequential device has no reliable size; ExchangeInput enforces the limit on it while
    // reading.
    if (!device->isSequential() && device->size() > kMaxExchangeFileBytes) {
        error = tooLarge(device->size());
        return false;
    }
    ExchangeInput input(device, progress);
    QXmlStreamReader xml(&input);
    ExchangeDocumentBuilder builder;
    // Only the bytes after the current position are expected.
    if (!device->isSequential())
        builder.expectFileOf(device->size() - device->pos());
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Its entities could make a small file expand without end.
            error = located(QStringLiteral("Файл содержит объявление типа документа (DOCTYPE)"), xml);
            return false;
        case QXmlStreamReader::StartElement:
            // Checked before the element is opened, so at most kMaxDepth elements are ever open at
            // once.
            if (builder.depth() >= kMaxDepth) {
                error = located(QStringLiteral("Слишком глубокая вложенность элементов"), xml);
                return false;
            }
            if (builder.elementCount() >= kMaxElements) {
                error = located(QStringLiteral("Слишком много элементов: больше %1").arg(kMaxElements), xml);
                return false;
            }
            builder.startElement(xml.qualifiedName());
            break;
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace inside CDATA counts as real text.
            builder.characters(xml.text(), xml.isWhitespace() && !xml.isCDATA());
            break;
        default:
            break;
        }
    }
    // A cut-off or broken input can end reading without a reader error, so the input's own flags
    // are checked as well.
    if (xml.hasError() || input.tooLarge() || input.utf8().broken()) {
        error = failure(xml, input);
        return false;
    }
    document = builder.take();
    return true;
}

void writeExchangeValue(QXmlStreamWriter &xml, const QString &element, const QString &value)
{
    xml.writeStartElement(element);
    // Example: "a\r\nb" splits into "a" and "\nb" and is written as a, &#13;, then a line feed and
    // b.
    const QStringList pieces = value.split(QLatin1Char('\r'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(pieces.at(i));
    }
    xml.writeEndElement();
}
