#pragma once

#include <QString>
#include <QVector>

struct ConfigFileData;

// One item of the tree of a read configuration file: a caption and, for a
// segment, the index of its record (-1 for lines and entries).
struct ConfigTreeNode
{
    QString caption;
    int key = -1;
    QVector<ConfigTreeNode> children;
};

// The read segments grouped as the preview shows them. AC and protection-wire
// files: "Линия N" per line number in the order of first appearance, its
// segments in record order. DC files: per entry its lines (names j and j + 10
// of the entry's names), each holding the records of the next block in order.
QVector<ConfigTreeNode> configFileTree(const ConfigFileData &data);

// A segment's caption: name 1, "/", name 2.
QString segmentCaption(const ConfigFileData &data, int record);
