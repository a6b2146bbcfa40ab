// Feeds arbitrary bytes to the three readers of the older programs'
// configuration files and, when one accepts them, builds the preview's tree
// and checks that it names every record once and no record past the end.
#include "exchange/ConfigFileReader.h"
#include "exchange/ConfigFileTree.h"

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <cstdlib>

namespace {

void visit(const QVector<ConfigTreeNode> &nodes, QVector<int> &seen)
{
    for (const ConfigTreeNode &node : nodes) {
        if (node.key >= 0) {
            if (node.key >= seen.size() || seen[node.key]++ > 0)
                std::abort();
        }
        visit(node.children, seen);
    }
}

void check(const ConfigFileData &data)
{
    if (data.segments.size() != data.count() || data.melting.size() != data.count())
        std::abort();
    QVector<int> seen(data.count(), 0);
    visit(configFileTree(data), seen);
    // AC and protection-wire trees show every record.
    if (data.type != QLatin1String("DC") && seen.contains(0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), int(size));
    ConfigFileData data;
    QString reason;
    if (readAcConfig(file, data, reason))
        check(data);
    if (readDcConfig(file, data, reason))
        check(data);
    if (readTrosConfig(file, data, reason))
        check(data);
    return 0;
}
