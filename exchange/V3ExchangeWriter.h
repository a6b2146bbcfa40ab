#pragma once

#include "exchange/V3ExchangeTables.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QXmlStreamWriter>

class QIODevice;

// Writes the previous version's exchange file: the root "NewDataSet", then the
// rows of the twelve tables in their order, each column element taking the
// row's value at its position as QVariant::toString gives it. A NULL, and a
// position the row does not reach, give an empty element; no element is left out.
class V3ExchangeWriter
{
public:
    explicit V3ExchangeWriter(QIODevice *device);

    void start();
    void writeRow(V3Exchange::Table table, const QVector<QVariant> &values);
    // False when the document could not be written whole (a device that
    // refused the text, a value holding a character XML cannot carry).
    bool finish();

private:
    QXmlStreamWriter m_xml;
};
