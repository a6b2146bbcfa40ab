/*
 * Wraps Qt's stream reader and writer so that parts pass through lexically. Reader scans the raw
 * bytes for over-long tokens and deep nesting before Qt sees them, and turns a refusal into a
 * custom error that finished reports. copyToken and writeStartTag write names as their prefixed
 * text and namespace declarations as plain attributes, so prefixes survive a round trip. Fragment
 * records an element's tokens with take and writes them into another part, giving
 * spreadsheet-namespace elements the target's prefix. canonical turns a fragment into text for
 * comparing elements.
 */
#include "results/XlsxXml.h"

#include <algorithm>

namespace XlsxXml {

namespace {

bool startsWithAt(const QByteArray &xml, int at, const char *text)
{
    // constData ends in a nul, so near the end of the bytes the comparison stops there and fails
    // instead of reading past them.
    return qstrncmp(xml.constData() + at, text, qstrlen(text)) == 0;
}

// The end of a tag or a declaration starting at `at`: the first ">" outside
// quotes (and, in a document type, outside its bracketed declarations).
int endOfMarkup(const QByteArray &xml, int at)
{
    // quote holds the opening quote character until the same one closes it. brackets tracks a
    // document type's internal subset. With no closing ">", the token runs to the end of the
    // bytes, and the length limit judges it.
    char quote = 0;
    int brackets = 0;
    for (int i = at + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return xml.size();
}

int endOf(const QByteArray &xml, int from, const char *closing)
{
    // Without the closing text, the token runs to the end of the bytes.
    const int at = xml.indexOf(closing, from);
    return at < 0 ? xml.size() : at + int(qstrlen(closing));
}

// Why Qt's reader should not be given the bytes, or an empty text. A token
// runs from one "<" to its end, or over the text up to the next "<".
QString beyondLimits(const QByteArray &xml)
{
    int depth = 0;
    int line = 1;
    // Each pass takes one token and measures it; depth counts start tags minus end tags.
    for (int at = 0; at < xml.size();) {
        int end;
        int nesting = 0;
        if (xml[at] != '<') {
            end = xml.indexOf('<', at);
            end = end < 0 ? xml.size() : end;
        } else if (startsWithAt(xml, at, "<!--")) {
            end = endOf(xml, at + 4, "-->");
        } else if (startsWithAt(xml, at, "<![CDATA[")) {
            end = endOf(xml, at + 9, "]]>");
        } else if (startsWithAt(xml, at, "<?")) {
            end = endOf(xml, at + 2, "?>");
        } else {
            // Example: "<a>" counts +1, "</a>" -1, and "<a/>" or "<!DOCTYPE x>" 0. A tag without
            // its ">" also counts 0.
            end = endOfMarkup(xml, at);
            const char next = at + 1 < xml.size() ? xml[at + 1] : '\0';
            const bool closed = xml[end - 1] == '>';
            if (next == '/')
                nesting = -1;
            else if (next != '!' && closed && xml[end - 2] != '/')
                nesting = 1;
        }
        // The limit is in bytes of the raw part, checked before Qt builds any string.
        if (end - at > kLongestToken)
            return QStringLiteral("строка %1: текст или тег длиннее %2 МБ").arg(line).arg(kLongestToken / (1024 * 1024));
        depth += nesting;
        if (depth > kDeepestNesting)
            return QStringLiteral("строка %1: элементы вложены глубже %2 уровней").arg(line).arg(kDeepestNesting);
        // line moves on only after the checks, so a message names the line where the offending
        // token starts.
        line += int(std::count(xml.constBegin() + at, xml.constBegin() + end, '\n'));
        at = end;
    }
    return QString();
}

} // namespace

Reader::Reader(const QByteArray &xml)
{
    // On refusal no data is added and raiseError sets a CustomError. atEnd is then true at once,
    // and finished returns the refusal's own message.
    const QString refusal = beyondLimits(xml);
    if (refusal.isEmpty())
        addData(xml);
    else
        raiseError(refusal);
}

QString qualified(const QString &prefix, const QString &localName)
{
    return prefix.isEmpty() ? localName : prefix + QLatin1Char(':') + localName;
}

bool isStart(const QXmlStreamReader &reader, const QString &localName)
{
    // The namespace URI is compared, not the prefix, so any prefix the part binds matches.
    // Same-named elements of other namespaces do not.
    return reader.isStartElement() && reader.name() == localName && reader.namespaceUri() == kMain;
}

bool isEnd(const QXmlStreamReader &reader, const QString &localName)
{
    return reader.isEndElement() && reader.name() == localName && reader.namespaceUri() == kMain;
}

QString attribute(const QXmlStreamAttributes &attributes, const QString &localName)
{
    // Only attributes without a namespace match. An absent one gives a null string, whose toInt is
    // 0.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == localName)
            return a.value().toString();
    return QString();
}

void setAttribute(QXmlStreamAttributes &attributes, const QString &localName, const QString &value)
{
    for (QXmlStreamAttribute &a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == localName) {
            // The attribute is replaced in place so the order of attributes is kept; a new one is
            // appended at the end.
            a = QXmlStreamAttribute(localName, value);
            return;
        }
    attributes.append(localName, value);
}

void removeAttribute(QXmlStreamAttributes &attributes, const QString &localName)
{
    // The loop walks backwards so a removal does not shift entries not yet checked; every match is
    // removed.
    for (int i = attributes.size() - 1; i >= 0; --i)
        if (attributes[i].namespaceUri().isEmpty() && attributes[i].name() == localName)
            attributes.remove(i);
}

void writeStartTag(QXmlStreamWriter &writer, const QString &qualifiedName,
                   const QXmlStreamNamespaceDeclarations &declarations, const QXmlStreamAttributes &attributes)
{
    // The name is written as plain text and the declarations as xmlns attributes on the same
    // element, so prefixes stay bound where the source bound them.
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
        // A part without an XML declaration gets version 1.0.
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
    // Reader's limits raise a CustomError, so their message is kept; Qt's own errors are reduced
    // to the line number.
    reason = reader.error() == QXmlStreamReader::CustomError ? reader.errorString()
                                                              : QStringLiteral("строка %1").arg(reader.lineNumber());
    return false;
}

Fragment Fragment::take(QXmlStreamReader &reader)
{
    Fragment fragment;
    int depth = 0;
    // The reader must stand on the element's start tag, and it is left on the matching end tag. A
    // continue in do-while goes to the condition, so dropped tokens still advance the reader. A
    // read error ends the loop with the fragment cut short, and the error stays on the reader for
    // finished.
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
    // The first token is the element's start tag. An empty fragment gives a null string here, and
    // setAttribute does nothing.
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
            // Depth 2 means a direct child; a deeper element of the same name is kept. The child's
            // start and end tags are both left out, since skipping is still set when each is
            // reached.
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
            // Spreadsheet-namespace elements take the target's prefix. Others keep their qualified
            // name and the declarations that bound it, and attributes are left unchanged.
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
    // This skips the first and last tokens, the element's own start and end tags. For an empty
    // fragment the range is empty.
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
            // Sorting makes the order of attributes irrelevant. Namespace URIs stand in for
            // prefixes, and namespace declarations are left out.
            std::sort(attributes.begin(), attributes.end());
            text += QLatin1Char('<') + t.namespaceUri + QLatin1Char('|') + t.name + QLatin1Char(' ')
                    + attributes.join(QLatin1Char(' ')) + QLatin1Char('>');
            break;
        }
        case QXmlStreamReader::EndElement: text += QStringLiteral("</>"); break;
        case QXmlStreamReader::Characters:
            // Text that is only white space is dropped. Other text is kept untrimmed and escaped,
            // so a "<" in text cannot imitate the markup around it.
            if (!t.text.trimmed().isEmpty())
                text += t.text.toHtmlEscaped();
            break;
        default: break;
        }
    }
    return text;
}

} // namespace XlsxXml
