#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>
#include <QXmlStreamNamespaceDeclarations>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// XML of the package's parts passed through Qt's stream reader and writer
// lexically: names keep their prefixes and namespace declarations stay where
// they were, so a part read and written again means what it meant (markup
// compatibility attributes name prefixes in text, which a namespace-aware
// rewrite could break).
namespace XlsxXml {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Qt's reader holds a whole token (a tag with its attributes, a run of text,
// a comment) in memory and throws when it cannot, and every open element
// costs it memory and time; no part of a workbook comes near these.
const int kLongestToken = 1024 * 1024;
const int kDeepestNesting = 256;

// Qt's stream reader over a part's bytes. A part holding a token longer than
// kLongestToken or elements nested deeper than kDeepestNesting is refused
// before anything is read: the reader stands on an error that says where.
class Reader : public QXmlStreamReader
{
public:
    explicit Reader(const QByteArray &xml);
};

QString qualified(const QString &prefix, const QString &localName);
// Whether the reader stands on the start or end of an element of the
// spreadsheet namespace with that local name.
bool isStart(const QXmlStreamReader &reader, const QString &localName);
bool isEnd(const QXmlStreamReader &reader, const QString &localName);
// The attribute without namespace of that local name.
QString attribute(const QXmlStreamAttributes &attributes, const QString &localName);
void setAttribute(QXmlStreamAttributes &attributes, const QString &localName, const QString &value);
void removeAttribute(QXmlStreamAttributes &attributes, const QString &localName);

// Copies the reader's current token to the writer as it was written.
void copyToken(const QXmlStreamReader &reader, QXmlStreamWriter &writer);
void writeStartTag(QXmlStreamWriter &writer, const QString &qualifiedName,
                   const QXmlStreamNamespaceDeclarations &declarations, const QXmlStreamAttributes &attributes);
// True when the reader went through its part without error; else reason
// tells where it stopped ("строка 3"), and why when a limit stopped it.
bool finished(const QXmlStreamReader &reader, QString &reason);

// An element with all it holds, taken from one part to be written into another.
class Fragment
{
public:
    // Reads the reader's current element, a StartElement, up to its end.
    static Fragment take(QXmlStreamReader &reader);

    bool isEmpty() const { return m_tokens.isEmpty(); }
    QString attribute(const QString &localName) const;
    void setAttribute(const QString &localName, const QString &value);
    // Drops the child elements of that local name, with what they hold.
    void removeChildren(const QString &localName);
    // Writes the element; elements of the spreadsheet namespace get `prefix`.
    void write(QXmlStreamWriter &writer, const QString &prefix) const;
    // Writes only what the element holds.
    void writeContent(QXmlStreamWriter &writer, const QString &prefix) const;
    // A text shared by equal elements, whatever their prefixes, the order of
    // their attributes and the white space between their children.
    QString canonical() const;

private:
    struct Token
    {
        QXmlStreamReader::TokenType type;
        QString namespaceUri, name, qualifiedName, text;
        QXmlStreamAttributes attributes;
        QXmlStreamNamespaceDeclarations declarations;
        bool cdata = false;
    };
    void writeTokens(QXmlStreamWriter &writer, const QString &prefix, int first, int last) const;

    QVector<Token> m_tokens;
};

} // namespace XlsxXml
