#include "exchange/ExchangeDocument.h"

#include <QDomDocument>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A DataSet document nests three levels deep; far deeper nesting is no
// exchange file, and the DOM would need deep recursion to take it down again.
const int kMaxDepth = 256;

QString located(const QString &message, const QXmlStreamReader &xml)
{
    return QStringLiteral("%1 (строка %2, позиция %3)").arg(message).arg(xml.lineNumber()).arg(xml.columnNumber());
}

} // namespace

bool readExchangeDocument(QIODevice *device, QDomDocument &document, QString &error)
{
    document = QDomDocument();
    // A default document has no body yet; this one has, without a document type.
    QDomDocument built{QString()};
    QXmlStreamReader xml(device);
    // The element being filled; a document node while outside the root.
    QDomNode current = built;
    // Blanks between elements are layout; blanks that are a whole value are kept.
    QString pendingBlanks;
    bool hasChildElements = false;
    int depth = 0;

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            error = located(QStringLiteral("Файл содержит объявление типа документа (DOCTYPE)"), xml);
            return false;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) {
                error = located(QStringLiteral("Слишком глубокая вложенность элементов"), xml);
                return false;
            }
            QDomElement element = built.createElement(xml.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current.appendChild(element);
            current = element;
            pendingBlanks.clear();
            hasChildElements = false;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!hasChildElements && !pendingBlanks.isEmpty())
                current.appendChild(built.createTextNode(pendingBlanks));
            pendingBlanks.clear();
            current = current.parentNode();
            hasChildElements = true;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!current.isElement())
                break;
            if (xml.isWhitespace() && !xml.isCDATA()) {
                pendingBlanks += xml.text();
            } else {
                current.appendChild(built.createTextNode(pendingBlanks + xml.text().toString()));
                pendingBlanks.clear();
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        error = located(xml.errorString(), xml);
        return false;
    }
    document = built;
    return true;
}

void writeExchangeValue(QXmlStreamWriter &xml, const QString &element, const QString &value)
{
    xml.writeStartElement(element);
    const QStringList pieces = value.split(QLatin1Char('\r'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(pieces.at(i));
    }
    xml.writeEndElement();
}
