#include "results/XlsxXml.h"

#include <algorithm>

namespace XlsxXml {

QString qualified(const QString &prefix, const QString &localName)
{
    return prefix.isEmpty() ? localName : prefix + QLatin1Char(':') + localName;
}

bool isStart(const QXmlStreamReader &reader, const QString &localName)
{
    return reader.isStartElement() && reader.name() == localName && reader.namespaceUri() == kMain;
}

bool isEnd(const QXmlStreamReader &reader, const QString &localName)
{
    return reader.isEndElement() && reader.name() == localName && reader.namespaceUri() == kMain;
}

QString attribute(const QXmlStreamAttributes &attributes, const QString &localName)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == localName)
            return a.value().toString();
    return QString();
}

void setAttribute(QXmlStreamAttributes &attributes, const QString &localName, const QString &value)
{
    for (QXmlStreamAttribute &a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == localName) {
            a = QXmlStreamAttribute(localName, value);
            return;
        }
    attributes.append(localName, value);
}

void removeAttribute(QXmlStreamAttributes &attributes, const QString &localName)
{
    for (int i = attributes.size() - 1; i >= 0; --i)
        if (attributes[i].namespaceUri().isEmpty() && attributes[i].name() == localName)
            attributes.remove(i);
}

void writeStartTag(QXmlStreamWriter &writer, const QString &qualifiedName,
                   const QXmlStreamNamespaceDeclarations &declarations, const QXmlStreamAttributes &attributes)
{
    writer.writeStartElement(qualifiedName);
    for (const QXmlStreamNamespaceDeclaration &d : declarations)
        writer.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                   : QStringLiteral("xmlns:") + d.prefix().toString(),
                              d.namespaceUri().toString());
    for (const QXmlStreamAttribute &a : attributes)
        writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

void copyToken(const QXmlStreamReader &reader, QXmlStreamWriter &writer)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
        writer.writeStartDocument(reader.documentVersion().isEmpty() ? QStringLiteral("1.0")
                                                                     : reader.documentVersion().toString(),
                                  reader.isStandaloneDocument());
        break;
    case QXmlStreamReader::EndDocument: writer.writeEndDocument(); break;
    case QXmlStreamReader::StartElement:
        writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(), reader.attributes());
        break;
    case QXmlStreamReader::EndElement: writer.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        if (reader.isCDATA())
            writer.writeCDATA(reader.text().toString());
        else
            writer.writeCharacters(reader.text().toString());
        break;
    case QXmlStreamReader::Comment: writer.writeComment(reader.text().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                          reader.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EntityReference: writer.writeEntityReference(reader.name().toString()); break;
    default: break; // no DTD in a package part
    }
}

bool finished(const QXmlStreamReader &reader, QString &reason)
{
    if (!reader.hasError())
        return true;
    reason = QStringLiteral("строка %1").arg(reader.lineNumber());
    return false;
}

Fragment Fragment::take(QXmlStreamReader &reader)
{
    Fragment fragment;
    int depth = 0;
    do {
        Token token;
        token.type = reader.tokenType();
        switch (token.type) {
        case QXmlStreamReader::StartElement:
            ++depth;
            token.namespaceUri = reader.namespaceUri().toString();
            token.name = reader.name().toString();
            token.qualifiedName = reader.qualifiedName().toString();
            token.attributes = reader.attributes();
            token.declarations = reader.namespaceDeclarations();
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            token.text = reader.text().toString();
            token.cdata = reader.isCDATA();
            break;
        default: continue; // comments and instructions inside are dropped
        }
        fragment.m_tokens.append(token);
    } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
    return fragment;
}

QString Fragment::attribute(const QString &localName) const
{
    return m_tokens.isEmpty() ? QString() : XlsxXml::attribute(m_tokens.first().attributes, localName);
}

void Fragment::setAttribute(const QString &localName, const QString &value)
{
    if (!m_tokens.isEmpty())
        XlsxXml::setAttribute(m_tokens.first().attributes, localName, value);
}

void Fragment::removeChildren(const QString &localName)
{
    QVector<Token> kept;
    int depth = 0;
    int skipping = 0; // depth of the child being dropped, 0 when none
    for (const Token &t : qAsConst(m_tokens)) {
        if (t.type == QXmlStreamReader::StartElement) {
            ++depth;
            if (!skipping && depth == 2 && t.name == localName && t.namespaceUri == kMain)
                skipping = depth;
        }
        if (!skipping)
            kept.append(t);
        if (t.type == QXmlStreamReader::EndElement) {
            if (skipping == depth)
                skipping = 0;
            --depth;
        }
    }
    m_tokens = kept;
}

void Fragment::writeTokens(QXmlStreamWriter &writer, const QString &prefix, int first, int last) const
{
    for (int i = first; i <= last; ++i) {
        const Token &t = m_tokens[i];
        switch (t.type) {
        case QXmlStreamReader::StartElement:
            writeStartTag(writer, t.namespaceUri == kMain ? qualified(prefix, t.name) : t.qualifiedName,
                          t.declarations, t.attributes);
            break;
        case QXmlStreamReader::EndElement: writer.writeEndElement(); break;
        case QXmlStreamReader::Characters:
            if (t.cdata)
                writer.writeCDATA(t.text);
            else
                writer.writeCharacters(t.text);
            break;
        default: break;
        }
    }
}

void Fragment::write(QXmlStreamWriter &writer, const QString &prefix) const
{
    writeTokens(writer, prefix, 0, m_tokens.size() - 1);
}

void Fragment::writeContent(QXmlStreamWriter &writer, const QString &prefix) const
{
    writeTokens(writer, prefix, 1, m_tokens.size() - 2);
}

QString Fragment::canonical() const
{
    QString text;
    for (const Token &t : m_tokens) {
        switch (t.type) {
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            for (const QXmlStreamAttribute &a : t.attributes)
                attributes << a.namespaceUri().toString() + QLatin1Char('|') + a.name().toString()
                                  + QLatin1Char('=') + a.value().toString();
            std::sort(attributes.begin(), attributes.end());
            text += QLatin1Char('<') + t.namespaceUri + QLatin1Char('|') + t.name + QLatin1Char(' ')
                    + attributes.join(QLatin1Char(' ')) + QLatin1Char('>');
            break;
        }
        case QXmlStreamReader::EndElement: text += QStringLiteral("</>"); break;
        case QXmlStreamReader::Characters:
            if (!t.text.trimmed().isEmpty())
                text += t.text.toHtmlEscaped();
            break;
        default: break;
        }
    }
    return text;
}

} // namespace XlsxXml
