#pragma once

#include <QDomElement>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

// One row element of an exchange file as the imports read it: the value of a
// column is the text of the first element of that name below the row element,
// at any depth, and the empty text when there is none.
class ExchangeRow
{
public:
    explicit ExchangeRow(const QDomElement &element);

    QString value(const QString &column) const;
    // Every value the row holds, in one text: rows with equal identities read
    // the same for every column.
    QString identity() const;

private:
    QVector<QPair<QString, QString>> m_values; // first element of each name, in document order
};

// The rows of an exchange document: every element of a given name anywhere
// below the root, in document order (an element inside another of the same
// name is a row too).
class ExchangeRows
{
public:
    explicit ExchangeRows(const QDomElement &root);

    QVector<ExchangeRow> rows(const QString &element) const;
    // The same without the rows that read exactly like an earlier one: a file
    // may write a dictionary row again for every row that refers to it.
    QVector<ExchangeRow> distinctRows(const QString &element) const;

private:
    QHash<QString, QVector<QDomElement>> m_elements;
};
