#pragma once

#include <QString>

class QDomDocument;
class QIODevice;
class QXmlStreamWriter;

// Reads an exchange file (a DataSet document) into a DOM document. A file
// that is not well-formed XML, or that declares a document type (whose
// entities could make a small file expand without end), is refused: the
// document is left empty and `error` tells why and where.
bool readExchangeDocument(QIODevice *device, QDomDocument &document, QString &error);

// Writes one column element. A carriage return goes as a character reference:
// a reader turns a literal one into a line feed, and a comment written on
// Windows would not come back whole.
void writeExchangeValue(QXmlStreamWriter &xml, const QString &element, const QString &value);
