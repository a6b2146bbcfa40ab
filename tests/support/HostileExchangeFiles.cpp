/*
 * Builds hostile exchange files by wrapping a generated network body in a fixed head and tail. The
 * body is either a run of distinct empty elements, or 250 nested elements around a long text sized
 * so that the whole file comes to about the requested bytes.
 */
#include "tests/support/HostileExchangeFiles.h"

namespace HostileExchangeFiles {

namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet><TYPEWIRES><t_w_id>1</t_w_id>"
                         "<STATION><id>1</id><name>Сеть</name>";
const QByteArray kTail = "</STATION></TYPEWIRES></NewDataSet>\n";

QByteArray deepOpen()
{
    QByteArray open;
    for (int k = 1; k <= kDeepNames; ++k)
        open += "<d" + QByteArray::number(k) + '>';
    return open;
}

QByteArray deepClose()
{
    QByteArray close;
    for (int k = kDeepNames; k >= 1; --k)
        close += "</d" + QByteArray::number(k) + '>';
    return close;
}

int deepTextBytes(int bytes)
{
    // The text takes whatever bytes the fixed parts leave, but never fewer than one.
    return qMax(1, bytes - kHead.size() - kTail.size() - deepOpen().size() - deepClose().size());
}

} // namespace

QByteArray distinctNames(int bytes)
{
    QByteArray file = kHead;
    file.reserve(bytes + 64);
    for (int n = 0; file.size() + kTail.size() < bytes; ++n)
        file += "<n" + QByteArray::number(n) + "/>";
    return file + kTail;
}

QByteArray deepText(int bytes)
{
    return kHead + deepOpen() + deepTextValue(bytes).toUtf8() + deepClose() + kTail;
}

QString deepTextValue(int bytes)
{
    const QByteArray words = "лёд на проводе ";
    QByteArray text = words.repeated(deepTextBytes(bytes) / words.size() + 1);
    // Cut at a whole character.
    int size = deepTextBytes(bytes);
    // text is always longer than size, so the byte at size exists; stepping back over UTF-8
    // continuation bytes makes the cut fall just before a character's first byte.
    while (size > 0 && (uchar(text.at(size)) & 0xC0) == 0x80)
        --size;
    return QString::fromUtf8(text.left(size));
}

} // namespace HostileExchangeFiles
