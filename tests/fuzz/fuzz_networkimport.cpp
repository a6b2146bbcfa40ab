// Network export files as the import window reads them: the document, its
// rows, the tree of networks, substations and lines, and the rewriting of
// the keys inside the tasks' encoded texts.
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/IdMap.h"
#include "exchange/NetworkImportTree.h"
#include "exchange/TaskTexts.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    if (!readExchangeDocument(&buffer, document, error))
        return 0;

    const ExchangeRows rows(document);
    const NetworkImportTree tree(rows);
    // Each network's substations, and how many lines each of those has.
    int items = 0;
    for (const NetworkImportTree::Node &network : tree.networks())
        for (const NetworkImportTree::Node &substation : tree.substationsOf(network))
            items += 1 + tree.linesOf(substation).size();

    IdMap wireTypes;
    for (const ExchangeRow &wire : rows.distinctRows(QStringLiteral("TYPEWIRES")))
        wireTypes.record(wire.value(QStringLiteral("t_w_id")), QString::number(items % 1000));
    for (const ExchangeRow &task : rows.rows(QStringLiteral("TASK"))) {
        QString segments = task.value(QStringLiteral("l_segment"));
        QString reactances = task.value(QStringLiteral("Xyd"));
        TaskTexts::rewriteWireTypes(segments, reactances, wireTypes);
        QString reference;
        const QString tower = task.value(QStringLiteral("opory"));
        if (TaskTexts::item(tower, TaskTexts::kListSeparator, 0, &reference))
            TaskTexts::withItem(tower, TaskTexts::kListSeparator, 0, QStringLiteral("0"), 4);
        const QString powerSystem = task.value(QStringLiteral("ParamSys1"));
        if (TaskTexts::item(powerSystem, TaskTexts::kListSeparator, 1, &reference))
            TaskTexts::withItem(powerSystem, TaskTexts::kListSeparator, 1, reference, 4);
    }
    return 0;
}
