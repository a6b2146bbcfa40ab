#pragma once

#include <QString>
#include <QVector>

class ExchangeDocument;

// One row element of an exchange file as the imports read it: the value of a
// column is the text of the first element of that name below the row element,
// at any depth, and the empty text when there is none. A row refers to its
// document, which must outlive it; a default row has no values.
class ExchangeRow
{
public:
    ExchangeRow() = default;
    ExchangeRow(const ExchangeDocument &document, int element);

    QString value(const QString &column) const;

private:
    friend class ExchangeRows;

    const ExchangeDocument *m_document = nullptr;
    int m_element = -1;
};

// The rows of an exchange document: every element of a given name anywhere
// below the root, in document order (an element inside another of the same
// name is a row too).
class ExchangeRows
{
public:
    explicit ExchangeRows(const ExchangeDocument &document);

    QVector<ExchangeRow> rows(const QString &element) const;
    // The same without the rows that read exactly like an earlier one (the
    // same columns in the same order, each with the same text): a file may
    // write a dictionary row again for every row that refers to it.
    QVector<ExchangeRow> distinctRows(const QString &element) const;

private:
    const ExchangeDocument &m_document;
};
