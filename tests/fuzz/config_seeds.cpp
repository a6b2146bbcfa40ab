// Writes the sample configuration files of the tests into a folder, as the
// fuzz target's seeds.
#include "tests/support/ConfigFileFixtures.h"

#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("ac.dat"), ConfigFixtures::sampleAcFile()},
                                                  {QStringLiteral("dc.vnt"), ConfigFixtures::sampleDcFile()},
                                                  {QStringLiteral("tros.dat"), ConfigFixtures::sampleTrosFile()}};
    for (const auto &file : files) {
        QFile out(folder.filePath(file.first));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size())
            return 1;
    }
    return 0;
}
