/*
 * Builds and reads the four-level network tree. fillNetworkTree reloads the caches and groups the
 * child records by parent id in hashes. It then walks down from the stations, creating items with
 * a name and an id column and an icon chosen by level and line voltage. Button captions map to
 * levels, and levels to the main window's dialogs through g_handbookLink, so openNetworkDialog
 * turns a caption into a shown dialog.
 */
#include "handbook/NetworkTree.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddStationForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CaddSubstationForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/NetworkTreeIcons.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace {

// Indexed by NetworkLevel, so a level must lie in 0..3.
const char *const levelNouns[] = {"эл.сеть", "подстанцию", "линию", "участок"};

// The picture of each path, loaded once per rebuild.
class IconCache
{
public:
    // The returned reference points into the hash, and a later insert may rehash it, so callers
    // use it before the next call.
    const QIcon &operator()(const QString &path)
    {
        auto found = m_icons.find(path);
        if (found == m_icons.end())
            found = m_icons.insert(path, QIcon(path));
        return *found;
    }

private:
    QHash<QString, QIcon> m_icons;
};

QTreeWidgetItem *addEntry(QTreeWidgetItem *parent, const QString &name, int id, const QIcon &icon)
{
    // Column 0 shows the name and column 1 the id as text.
    auto *item = new QTreeWidgetItem(parent, {name, QString::number(id)});
    item->setIcon(0, icon);
    return item;
}

// The positions of the cache entries under each parent id, in cache order.
template <typename Rec>
QHash<int, QVector<int>> entriesByParent(const QList<Rec> &entries, int Rec::*parentId)
{
    // Example: bs_id values 7, 3, 7 give {7: [0, 2], 3: [1]}.
    QHash<int, QVector<int>> children;
    for (int i = 0; i < entries.size(); ++i)
        children[entries[i].*parentId].append(i);
    return children;
}

} // namespace

QString networkLevelCaption(const char *verb, int level)
{
    // The text must equal the button's text exactly, blank included, for networkLevelOfCaption to
    // match it.
    return QString::fromUtf8(verb) + QStringLiteral("\n ") + QString::fromUtf8(levelNouns[level]);
}

int networkLevelOfCaption(const char *verb, const QString &text)
{
    // Rebuilds each level's caption and returns the first exact match.
    for (int level = NetworkLevelStation; level <= NetworkLevelSegment; ++level)
        if (text == networkLevelCaption(verb, level))
            return level;
    return -1;
}

int networkLevelOf(const QTreeWidgetItem *item)
{
    // Counts the ancestors, so a top-level item is 0 (station) and a segment is 3.
    int level = 0;
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        ++level;
    return level;
}

CRefBookEditBase *networkDialogOfLevel(int level)
{
    switch (level) {
    case NetworkLevelStation:
        return g_handbookLink->addStationForm;
    case NetworkLevelSubstation:
        return g_handbookLink->addSubstationForm;
    case NetworkLevelLine:
        return g_handbookLink->addLineForm;
    default:
        // Any other level, including values above the segment level, gets the segment dialog.
        return g_handbookLink->addSublineForm;
    }
}

void openNetworkDialog(const QString &caption, bool editing)
{
    // Only captions built with the matching verb are found, so an add caption in edit mode opens
    // nothing.
    const int level = networkLevelOfCaption(editing ? "Изменить" : "Добавить", caption);
    if (level < 0)
        return;
    CRefBookEditBase *dialog = networkDialogOfLevel(level);
    dialog->mode = editing ? QStringLiteral("edit") : QStringLiteral("add");
    dialog->show();
}

void fillNetworkTree(QTreeWidget *tree)
{
    // Every cache is reloaded before the old tree is cleared.
    CConfiguration *config = g_mainWindowLink->config;
    config->loadStations();
    config->loadSubstations();
    config->loadLines();
    config->loadLineSegments();
    config->loadSchemes();
    config->loadVoltages();

    tree->clear();
    // Maps vlt_id to its voltage. An unknown id gives 0, which lineIconPath draws with the pole
    // for below 2 kV.
    QHash<int, double> voltages;
    for (const VoltageRec &voltage : qAsConst(config->voltages))
        voltages.insert(voltage.vlt_id, voltage.value);
    const QHash<int, QVector<int>> substationsOf = entriesByParent(config->substations, &SubstationRec::bs_id);
    const QHash<int, QVector<int>> linesOf = entriesByParent(config->lines, &LineRec::sbs_id);
    const QHash<int, QVector<int>> segmentsOf = entriesByParent(config->lineSegments, &LineSegmentRec::l_id);
    IconCache icon;
    for (const StationRec &station : qAsConst(config->stations)) {
        // Stations are the top-level items and are the only ones given a tooltip.
        auto *network = new QTreeWidgetItem(tree, {station.name, QString::number(station.id)});
        network->setIcon(0, icon(networkIconPath()));
        network->setToolTip(0, station.name);
        // A parent with no children gets an empty list. Records whose parent id matches no shown
        // entry never appear in the tree.
        for (int s : substationsOf.value(station.id)) {
            const SubstationRec &substation = config->substations[s];
            QTreeWidgetItem *substationItem =
                addEntry(network, substation.name, substation.sbs_id, icon(networkIconPath()));
            for (int l : linesOf.value(substation.sbs_id)) {
                const LineRec &line = config->lines[l];
                QTreeWidgetItem *lineItem =
                    addEntry(substationItem, line.name, line.l_id, icon(lineIconPath(voltages.value(line.vlt_id))));
                for (int g : segmentsOf.value(line.l_id)) {
                    const LineSegmentRec &segment = config->lineSegments[g];
                    addEntry(lineItem, segment.name, segment.l_s_id, icon(segmentIconPath()));
                }
            }
        }
    }
}
