#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class ExchangeRows;

// What the network import offers for choice: the electric networks,
// substations and lines of an export file. A substation belongs under every
// network whose id text equals its bs_id, a line under every substation whose
// sbs_id text equals its own; rows keep document order at every level. The
// children are kept once per parent key, so a file that repeats keys costs no
// more memory than it has rows.
class NetworkImportTree
{
public:
    struct Node
    {
        QString name;
        QString id;
    };

    explicit NetworkImportTree(const ExchangeRows &rows);

    const QVector<Node> &networks() const { return m_networks; }
    QVector<Node> substationsOf(const Node &network) const { return m_substations.value(network.id); }
    QVector<Node> linesOf(const Node &substation) const { return m_lines.value(substation.id); }

private:
    QVector<Node> m_networks;
    QHash<QString, QVector<Node>> m_substations; // by the bs_id they name
    QHash<QString, QVector<Node>> m_lines;       // by the sbs_id they name
};
