/*
 * Builds the choice tree in one pass over each of three row lists of the file: networks go into a
 * flat list, substations are grouped under the bs_id text they name, and lines under their sbs_id
 * text, each keeping file order.
 */
#include "exchange/NetworkImportTree.h"

#include "exchange/ExchangeRows.h"

NetworkImportTree::NetworkImportTree(const ExchangeRows &rows)
{
    for (const ExchangeRow &row : rows.rows(QStringLiteral("STATION")))
        m_networks.append({row.value(QStringLiteral("name")), row.value(QStringLiteral("id"))});
    for (const ExchangeRow &row : rows.rows(QStringLiteral("SUBSTATION")))
        m_substations[row.value(QStringLiteral("bs_id"))].append(
            {row.value(QStringLiteral("name")), row.value(QStringLiteral("sbs_id"))});
    for (const ExchangeRow &row : rows.rows(QStringLiteral("LINE")))
        m_lines[row.value(QStringLiteral("sbs_id"))].append(
            {row.value(QStringLiteral("name")), row.value(QStringLiteral("l_id"))});
}
