#pragma once

#include <QString>

class CRefBookEditBase;
class QTreeWidget;
class QTreeWidgetItem;

// The network tree as the network book and the import preview show it:
// electric networks, their substations, the lines leaving each substation and
// the segments of each line, each entry with its id in the hidden column 1.

// Tree levels: the number of an entry's ancestors.
enum NetworkLevel { NetworkLevelStation, NetworkLevelSubstation, NetworkLevelLine, NetworkLevelSegment };

// A button caption of a level: the verb, a line break and a blank, the noun.
QString networkLevelCaption(const char *verb, int level);
// The level whose caption with this verb the text is, -1 when none.
int networkLevelOfCaption(const char *verb, const QString &text);
int networkLevelOf(const QTreeWidgetItem *item);
// The main window's dialog that adds or edits entries of the level.
CRefBookEditBase *networkDialogOfLevel(int level);
// Opens the dialog whose add (or, editing, edit) caption the text is, in mode
// "add" or "edit"; a text that is no such caption opens nothing.
void openNetworkDialog(const QString &caption, bool editing);
// Reloads the caches and rebuilds the tree, collapsed, with the entries' pictures.
void fillNetworkTree(QTreeWidget *tree);
