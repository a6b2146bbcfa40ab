#pragma once

#include "exchange/ExchangeNames.h"

#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>

class QIODevice;
class QXmlStreamWriter;

// One element of an exchange document (see there).
struct ExchangeElement
{
    int name = 0;
    int end = 0; // one past its last descendant
    int textBegin = 0;
    int textEnd = 0;
    quint64 textHash = 0;
};
Q_DECLARE_TYPEINFO(ExchangeElement, Q_PRIMITIVE_TYPE);

// An exchange file (a DataSet document) as the imports read it: its elements
// in document order, each with its name, the elements below it and its text
// (all character data below it, as one text). The texts of all elements share
// one buffer, since the text of an element is the run of text between its
// start and end tags; so a document costs memory in proportion to its file,
// however deep or wide it nests. Element 0 is the root; an empty document has
// no elements.
class ExchangeDocument
{
public:
    // Elements by number, in document order.
    struct Range
    {
        const int *first = nullptr;
        const int *last = nullptr;
        const int *begin() const { return first; }
        const int *end() const { return last; }
        int size() const { return int(last - first); }
    };

    bool isEmpty() const { return m_elements.isEmpty(); }
    int elementCount() const { return m_elements.size(); }

    // The name's number in this document, -1 when no element has that name;
    // the numbers run from 0 to nameCount() - 1.
    int nameId(QStringView name) const { return m_names.find(name); }
    int nameCount() const { return m_names.count(); }
    int nameOf(int element) const { return m_elements.at(element).name; }
    // Every element of the name, in document order.
    Range elementsNamed(int nameId) const;
    // One past the element's last descendant: the elements below it are those
    // after it and before this one.
    int subtreeEnd(int element) const { return m_elements.at(element).end; }

    QStringView text(int element) const;
    // Equal texts of one document have equal hashes (different texts of it
    // almost never do).
    quint64 textHash(int element) const { return m_elements.at(element).textHash; }

private:
    friend class ExchangeDocumentBuilder;

    QVector<ExchangeElement> m_elements;
    QString m_text;
    ExchangeNames m_names;
    // The elements grouped by name, each group in document order; the group of
    // name n starts at m_byNameStart[n] and ends where the next one starts.
    QVector<int> m_byName;
    QVector<int> m_byNameStart;
};

// Told how many bytes of the file are read so far, as reading goes on.
using ExchangeReadProgress = std::function<void(qint64 bytesRead)>;

// The largest exchange file that is read; a larger one is refused before it
// is read, since its document would not fit in memory.
constexpr qint64 kMaxExchangeFileBytes = qint64(1000) * 1024 * 1024;

// Reads an exchange file into a document. A file that is not well-formed XML,
// that is not UTF-8 although it claims to be, that declares a document type
// (whose entities could make a small file expand without end), nests deeper
// than any exchange file or is larger than the limit is refused: the document
// is left empty and `error` tells why and where.
bool readExchangeDocument(QIODevice *device, ExchangeDocument &document, QString &error,
                          const ExchangeReadProgress &progress = ExchangeReadProgress());

// Writes one column element. A carriage return goes as a character reference:
// a reader turns a literal one into a line feed, and a comment written on
// Windows would not come back whole.
void writeExchangeValue(QXmlStreamWriter &xml, const QString &element, const QString &value);
