// Writes the exchange files shaped to cost a reader time or memory into a
// folder, as seeds of the exchange fuzz targets: at a quarter of a megabyte,
// large enough for a reader slower than linear to run out of time, small
// enough for the fuzzer to try many changes of them.
#include "tests/support/HostileExchangeFiles.h"

#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    const int size = 256 * 1024;
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("distinct-names.xml"), HostileExchangeFiles::distinctNames(size)},
        {QStringLiteral("deep-text.xml"), HostileExchangeFiles::deepText(size)}};
    for (const auto &file : files) {
        QFile out(folder.filePath(file.first));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size())
            return 1;
    }
    return 0;
}
