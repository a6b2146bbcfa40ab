/*
 * Builds the tree the preview shows for a read configuration file. DC files are walked as entries,
 * then lines, then blocks, with block and record counters that run on from one entry to the next;
 * the other kinds are grouped by line number. Segment nodes carry their record index as key, and
 * group nodes carry -1.
 */
#include "exchange/ConfigFileTree.h"

#include "exchange/ConfigFileReader.h"

#include <QHash>

namespace {

ConfigTreeNode segmentNode(const ConfigFileData &data, int record)
{
    // The record index is the key the preview uses to find the segment.
    return {segmentCaption(data, record), record, {}};
}

QVector<ConfigTreeNode> linesByNumber(const ConfigFileData &data)
{
    QVector<ConfigTreeNode> lines;
    // Maps a line number to its node's index in lines, so each number gets one node.
    QHash<int, int> lineIndex;
    for (int k = 0; k < data.count(); ++k) {
        const int number = data.rows.at(k).lineNumber;
        auto found = lineIndex.constFind(number);
        if (found == lineIndex.constEnd()) {
            // The stored index is the position the node is about to take.
            found = lineIndex.insert(number, lines.size());
            lines.append({QStringLiteral("Линия ") + QString::number(number), -1, {}});
        }
        lines[found.value()].children.append(segmentNode(data, k));
    }
    return lines;
}

// The reader guarantees at most 10 lines per entry and no more lines than blocks.
QVector<ConfigTreeNode> entriesWithBlocks(const ConfigFileData &data)
{
    QVector<ConfigTreeNode> entries;
    // Both counters carry on across entries: if the first entry has 2 lines, the next entry starts
    // at block 2.
    int block = 0;
    int record = 0;
    for (int i = 0; i < data.entryNames.size(); ++i) {
        ConfigTreeNode entry{data.entryNames.at(i), -1, {}};
        const QStringList &names = data.entryNameLists.at(i);
        // With 20 names, half is 10, so line j is captioned with names j and j + 10.
        const int half = names.size() / 2;
        for (int j = 0; j < data.linesPerEntry.at(i); ++j, ++block) {
            ConfigTreeNode line{names.at(j) + QLatin1Char('-') + names.at(j + half), -1, {}};
            for (int r = 0; r < data.recordsPerBlock.at(block); ++r, ++record)
                line.children.append(segmentNode(data, record));
            entry.children.append(line);
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace

QString segmentCaption(const ConfigFileData &data, int record)
{
    const CalcInputRow &row = data.rows.at(record);
    return row.name1 + QLatin1Char('/') + row.name2;
}

QVector<ConfigTreeNode> configFileTree(const ConfigFileData &data)
{
    // Only the exact type "DC" takes the block layout.
    return data.type == QLatin1String("DC") ? entriesWithBlocks(data) : linesByNumber(data);
}
