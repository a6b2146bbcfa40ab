/*
 * Streams one XML document to the device. start opens the NewDataSet root, writeRow adds one
 * element per row with a child for each column of the table, and finish closes the root and
 * reports whether the stream hit an error. The calls must come in that order.
 */
#include "exchange/V3ExchangeWriter.h"

#include "exchange/ExchangeDocument.h"

V3ExchangeWriter::V3ExchangeWriter(QIODevice *device)
    : m_xml(device)
{
    m_xml.setAutoFormatting(true);
}

void V3ExchangeWriter::start()
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("NewDataSet"));
}

void V3ExchangeWriter::writeRow(V3Exchange::Table table, const QVector<QVariant> &values)
{
    const V3Table &t = V3Exchange::table(table);
    m_xml.writeStartElement(t.rowElement);
    for (const V3Column &column : t.columns) {
        QString text;
        if (column.position == V3Exchange::kConstantZero)
            text = QStringLiteral("0");
        else if (column.position < values.size() && !values.at(column.position).isNull())
            text = values.at(column.position).toString();
        writeExchangeValue(m_xml, column.element, text);
    }
    m_xml.writeEndElement();
}

bool V3ExchangeWriter::finish()
{
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    return !m_xml.hasError();
}
