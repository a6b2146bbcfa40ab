// Files of the previous version as its import reads them: the exchange file
// (document, rows, the rewriting of wire-type keys inside the tasks, an item
// without its separator renamed) and the SQL script, checked statement by
// statement before anything would run.
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/IdMap.h"
#include "exchange/TaskTexts.h"
#include "exchange/V3Script.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));

    QVector<V3Script::Statement> statements;
    int line = 0;
    QString reason;
    V3Script::parse(QString::fromUtf8(bytes), &statements, &line, &reason);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    if (!readExchangeDocument(&buffer, document, error))
        return 0;
    const ExchangeRows rows(document);
    IdMap wireTypes;
    int n = 0;
    for (const ExchangeRow &wire : rows.distinctRows(QStringLiteral("TYPEWIRES")))
        wireTypes.record(wire.value(QStringLiteral("t_w_id")), QString::number(1000 + n++));
    for (const ExchangeRow &task : rows.rows(QStringLiteral("TASK"))) {
        QString segments = task.value(QStringLiteral("l_segment"));
        QString reactances = task.value(QStringLiteral("Xyd"));
        TaskTexts::rewriteWireTypes(segments, reactances, wireTypes, TaskTexts::UnseparatedItems::Rename);
    }
    return 0;
}
