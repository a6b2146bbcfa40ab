// The zip archive is read and written through minizip, the zip library that
// libxlsxwriter loads into the process anyway, over the bytes in memory.
#include "results/XlsxPackage.h"

#include "results/XlsxFileKind.h"

#include <QDateTime>

#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

namespace {

// These are the only methods read accepts from a file; parts set through setData are written
// deflated.
const int kStored = 0;
const int kDeflated = Z_DEFLATED;
// Bit 0 of the general-purpose flags: the entry is encrypted.
const uLong kEncryptedFlag = 0x1;

QString damaged(const QString &what)
{
    return QStringLiteral("книга повреждена: ") + what;
}

// A byte array seen by minizip as a file.
struct MemoryFile
{
    // Not owned: the array must outlive every minizip call made through the handle.
    QByteArray *bytes;
    qint64 position = 0;
};

// The MemoryFile pointer is passed to minizip as the file name, so opening simply hands it back as
// the stream; the mode is ignored.
voidpf openMemory(voidpf, const void *file, int)
{
    return const_cast<void *>(file);
}

uLong readMemory(voidpf, voidpf stream, void *buffer, uLong size)
{
    auto *file = static_cast<MemoryFile *>(stream);
    // Clamped to the bytes left, so a read at or past the end returns 0. For example, size 100 at
    // position 95 of a 98-byte array copies 3 bytes.
    const qint64 count = qBound<qint64>(0, file->bytes->size() - file->position, qint64(size));
    std::memcpy(buffer, file->bytes->constData() + file->position, size_t(count));
    file->position += count;
    return uLong(count);
}

uLong writeMemory(voidpf, voidpf stream, const void *buffer, uLong size)
{
    auto *file = static_cast<MemoryFile *>(stream);
    // Writing past the end grows the array, so writes from an empty array append, and a write
    // after a seek back overwrites in place.
    if (file->position + qint64(size) > file->bytes->size())
        file->bytes->resize(int(file->position + qint64(size)));
    std::memcpy(file->bytes->data() + file->position, buffer, size);
    file->position += qint64(size);
    return size;
}

ZPOS64_T tellMemory(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<MemoryFile *>(stream)->position);
}

long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *file = static_cast<MemoryFile *>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->bytes->size();
    const qint64 target = base + qint64(offset);
    // A target past the end gives -1, a failed seek; seeking exactly to the end is allowed.
    if (target < 0 || target > file->bytes->size())
        return -1;
    file->position = target;
    return 0;
}

// The bytes belong to the caller and memory raises no stream errors, so both callbacks just report
// 0.
int closeMemory(voidpf, voidpf)
{
    return 0;
}

int memoryError(voidpf, voidpf)
{
    return 0;
}

zlib_filefunc64_def memoryFunctions()
{
    zlib_filefunc64_def f{};
    f.zopen64_file = openMemory;
    f.zread_file = readMemory;
    f.zwrite_file = writeMemory;
    f.ztell64_file = tellMemory;
    f.zseek64_file = seekMemory;
    f.zclose_file = closeMemory;
    f.zerror_file = memoryError;
    return f;
}

// Packs local time into the zip's DOS stamp: the date sits in the high 16 bits (years since 1980,
// then month, then day) and the time in the low 16 bits (hour, minute, halved seconds). For
// example, 2:30:45 gives (2<<11)|(30<<5)|22 = 5078.
quint32 dosTimeOf(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return quint32(((d.year() - 1980) << 25) | (d.month() << 21) | (d.day() << 16) | (t.hour() << 11)
                   | (t.minute() << 5) | (t.second() / 2));
}

QString tooLarge(const QString &what)
{
    return QStringLiteral("книга слишком велика: ") + what;
}

// Whole mebibytes, rounded down, so kReadingBudget shows as 512.
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 МБ").arg(bytes / (1024 * 1024));
}

enum class Inflated { Whole, BeyondLimit, Damaged };

// A z_stream ended however its use ends, memory running out included.
struct Inflater
{
    z_stream stream{};
    // Negative window bits select raw deflate without a zlib header, as zip entries store it. A
    // failed init leaves ready false, so the destructor skips inflateEnd.
    bool ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

// Inflates raw deflate data into at most `limit` bytes, stopping there.
Inflated inflateRaw(const QByteArray &stored, QByteArray &plain, qint64 limit)
{
    Inflater inflater;
    if (!inflater.ready)
        return Inflated::Damaged;
    z_stream &stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stored.constData()));
    stream.avail_in = uInt(stored.size());
    plain.clear();
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof chunk - stream.avail_out);
        // The check comes before appending, so plain never exceeds limit. With limit 100, 90 bytes
        // held and 20 produced, 10 are kept and BeyondLimit is returned.
        if (plain.size() + produced > limit) {
            plain.append(chunk, int(limit - plain.size()));
            return Inflated::BeyondLimit;
        }
        plain.append(chunk, int(produced));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the data ends before the stream does
    }
    // Any other end, such as corrupt data or input that runs out, counts as Damaged, and plain
    // keeps what was produced so far.
    return status == Z_STREAM_END ? Inflated::Whole : Inflated::Damaged;
}

// Where the entries' data lie in the file, each entry's its own.
class DataPlaces
{
public:
    // The entry whose data share a byte with [start, end), or -1.
    int overlapping(qint64 start, qint64 end) const
    {
        if (start == end)
            return -1;
        // The first place starting at or after start overlaps if it begins before end. Otherwise
        // only the place just before can reach into the range, since places never overlap. With
        // [0,10) and [20,30), the query [8,12) rejects [20,30) and then finds that [0,10) ends
        // after 8.
        auto next = m_places.lower_bound(start);
        if (next != m_places.end() && next->first < end)
            return next->second.entry;
        if (next == m_places.begin())
            return -1;
        const auto before = std::prev(next);
        return before->second.end > start ? before->second.entry : -1;
    }
    void add(qint64 start, qint64 end, int entry)
    {
        if (start < end)
            m_places[start] = Place{end, entry};
    }

private:
    struct Place
    {
        qint64 end;
        int entry;
    };
    std::map<qint64, Place> m_places; // by start; no two overlap
};

} // namespace

int XlsxPackage::indexOf(const QString &name) const
{
    return m_index.value(keyOf(name), -1);
}

QString XlsxPackage::spelling(const QString &name) const
{
    const int i = indexOf(name);
    return i >= 0 ? m_parts[i].name : QString();
}

QStringList XlsxPackage::names() const
{
    QStringList names;
    for (const Part &part : m_parts)
        if (!part.name.isEmpty())
            names << part.name;
    return names;
}

// The package and spent budget are reset first, so a failed read leaves the parts read so far, not
// the previous package.
bool XlsxPackage::read(const QByteArray &file, QString &reason)
{
    m_parts.clear();
    m_index.clear();
    m_spent = 0;
    QByteArray bytes = file;
    MemoryFile memory{&bytes};
    zlib_filefunc64_def functions = memoryFunctions();
    // unzClose is the deleter, so the archive is closed on every return, the early breaks
    // included.
    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen2_64(&memory, &functions), unzClose);
    unzFile zip = archive.get();
    if (!zip) {
        reason = whyNoWorkbookPackage(file);
        return false;
    }
    bool ok = true;
    int entries = 0;
    DataPlaces places;
    int status = unzGoToFirstFile(zip);
    for (; ok && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        // Counted before anything else, folder entries included.
        if (++entries > kMostParts) {
            reason = tooLarge(QStringLiteral("в ней больше %1 частей").arg(kMostParts));
            ok = false;
            break;
        }
        unz_file_info64 info{};
        char name[1024];
        // The declared name length must fit the buffer, so at most 1023 bytes are allowed;
        // anything longer counts as a damaged directory.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.size_filename >= sizeof name) {
            reason = damaged(QStringLiteral("оглавление архива испорчено"));
            ok = false;
            break;
        }
        Part part;
        part.name = QString::fromUtf8(name, int(info.size_filename));
        if (part.name.isEmpty() || part.name.endsWith(QLatin1Char('/')))
            continue; // a folder entry
        // Chained checks keep the first reason that applies; a duplicate is found without regard
        // to case through contains.
        if (info.flag & kEncryptedFlag) {
            reason = QStringLiteral("книга зашифрована (защищена паролем)");
            ok = false;
        } else if (info.compression_method != kStored && info.compression_method != kDeflated) {
            reason = damaged(QStringLiteral("часть «%1» сжата неизвестным способом").arg(part.name));
            ok = false;
        } else if (contains(part.name)) {
            reason = damaged(QStringLiteral("часть «%1» встречается дважды").arg(part.name));
            ok = false;
        }
        int method = 0, level = 0;
        // Opening in raw mode (1) makes the reads below return the stored bytes uninflated, while
        // method and level report how they were stored. A refusal above also stops here, keeping
        // its reason.
        if (!ok || unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) {
            if (ok)
                reason = damaged(QStringLiteral("часть «%1» не читается").arg(part.name));
            ok = false;
            break;
        }
        // Data that several entries share would be read once for each of them.
        const qint64 start = qint64(unzGetCurrentFileZStreamPos64(zip));
        // The declared size is capped at the file size plus one, so the sum cannot overflow yet
        // still lands past the end. For a 1000-byte file with data at 900 and a huge declared
        // size, end is 1901 and the entry is refused.
        const qint64 end = start + qint64(qMin<ZPOS64_T>(info.compressed_size, ZPOS64_T(file.size()) + 1));
        const int overlapped = places.overlapping(start, end);
        QString refusal;
        if (end > file.size())
            refusal = damaged(QStringLiteral("часть «%1» выходит за конец файла").arg(part.name));
        else if (overlapped >= 0)
            refusal = damaged(QStringLiteral("части «%1» и «%2» накладываются друг на друга")
                                  .arg(m_parts[overlapped].name, part.name));
        else if (m_spent + (end - start) > kReadingBudget)
            refusal = tooLarge(QStringLiteral("ее части вместе больше %1").arg(megabytes(kReadingBudget)));
        if (!refusal.isEmpty()) {
            reason = refusal;
            unzCloseCurrentFile(zip);
            ok = false;
            break;
        }
        // The budget counts compressed bytes taken from the file, before any inflating.
        places.add(start, end, m_parts.size());
        m_spent += end - start;
        char chunk[64 * 1024];
        int read = 0;
        while ((read = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0)
            part.bytes.append(chunk, read);
        unzCloseCurrentFile(zip);
        // The stored bytes must number exactly the declared compressed size; fewer means the entry
        // is cut short.
        if (read < 0 || ZPOS64_T(part.bytes.size()) != info.compressed_size) {
            reason = damaged(QStringLiteral("часть «%1» обрывается").arg(part.name));
            ok = false;
            break;
        }
        part.plain = false;
        part.method = method;
        part.crc = quint32(info.crc);
        // A zip64 size past what a signed number holds is no size a part can have.
        part.size = qint64(qMin<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(std::numeric_limits<qint64>::max())));
        part.dosTime = quint32(info.dosDate);
        m_index.insert(keyOf(part.name), m_parts.size());
        m_parts.append(part);
    }
    // Running out of entries ends the loop with UNZ_END_OF_LIST_OF_FILE; any other status means
    // the directory could not be walked to its end.
    if (ok && status != UNZ_END_OF_LIST_OF_FILE) {
        reason = damaged(QStringLiteral("оглавление архива испорчено"));
        ok = false;
    }
    return ok;
}

bool XlsxPackage::data(const QString &name, QByteArray &bytes, QString &reason, qint64 largest) const
{
    bytes.clear();
    const int i = indexOf(name);
    if (i < 0) {
        reason = damaged(QStringLiteral("нет части «%1»").arg(name));
        return false;
    }
    const Part &part = m_parts[i];
    // Refused on the declared size alone, before any data is touched.
    if (part.size > largest) {
        reason = tooLarge(QStringLiteral("часть «%1» больше %2").arg(part.name, megabytes(largest)));
        return false;
    }
    // Bytes set through setData come back as they are, with no checksum.
    if (part.plain) {
        bytes = part.bytes;
        return true;
    }
    bool whole = true;
    if (part.method == kStored) {
        bytes = part.bytes;
    } else {
        // The declared size must fit the budget before inflating, and the actual output is then
        // charged. Each call on the same part spends the budget again.
        if (m_spent + part.size > kReadingBudget) {
            reason = tooLarge(QStringLiteral("ее части вместе больше %1").arg(megabytes(kReadingBudget)));
            return false;
        }
        const Inflated inflated = inflateRaw(part.bytes, bytes, part.size);
        m_spent += bytes.size();
        if (inflated == Inflated::BeyondLimit) {
            reason = damaged(QStringLiteral("часть «%1» длиннее, чем сказано в оглавлении архива").arg(part.name));
            bytes.clear();
            return false;
        }
        whole = inflated == Inflated::Whole;
    }
    // A short output, an unfinished stream or a wrong checksum all count as damage and leave bytes
    // empty; stored parts are checked the same way.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    if (!whole || bytes.size() != part.size || crc != part.crc) {
        reason = damaged(QStringLiteral("часть «%1» испорчена").arg(part.name));
        bytes.clear();
        return false;
    }
    return true;
}

QByteArray XlsxPackage::head(const QString &name, int size) const
{
    const int i = indexOf(name);
    if (i < 0)
        return QByteArray();
    const Part &part = m_parts[i];
    if (part.plain || part.method == kStored)
        return part.bytes.left(size);
    QByteArray bytes;
    // Whatever comes out, up to size, is returned whether or not the stream was whole, and no
    // budget is spent.
    inflateRaw(part.bytes, bytes, size);
    return bytes;
}

void XlsxPackage::setData(const QString &name, const QByteArray &bytes)
{
    int i = indexOf(name);
    if (i < 0) {
        i = m_parts.size();
        m_parts.append(Part());
        m_index.insert(keyOf(name), i);
        m_parts[i].name = name;
        // A new part goes at the end and is stamped with the current local time; an existing part
        // keeps its place, spelling and stamp.
        m_parts[i].dosTime = dosTimeOf(QDateTime::currentDateTime());
    }
    Part &part = m_parts[i];
    part.bytes = bytes;
    // Once plain, write deflates the part afresh and data returns it unchecked.
    part.plain = true;
    part.size = bytes.size();
}

void XlsxPackage::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_index.remove(keyOf(name));
    // Emptying the place rather than erasing it keeps later indexes valid. Adding the name again
    // with setData appends it at the end.
    m_parts[i] = Part();
}

bool XlsxPackage::write(QByteArray &file, QString &reason) const
{
    file.clear();
    MemoryFile memory{&file};
    zlib_filefunc64_def functions = memoryFunctions();
    zipFile zip = zipOpen2_64(&memory, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) {
        reason = QStringLiteral("архив книги не создан");
        return false;
    }
    bool ok = true;
    for (const Part &part : m_parts) {
        if (part.name.isEmpty())
            continue;
        zip_fileinfo info{};
        info.dosDate = part.dosTime;
        const QByteArray name = part.name.toUtf8();
        // Parts read from a file are copied raw with their method, CRC and size, so they are
        // neither inflated nor deflated. Changed parts are deflated at the default level.
        const bool raw = !part.plain;
        const int method = raw ? part.method : kDeflated;
        // Bit 11: the name is UTF-8.
        const uLong flags = name.size() != part.name.size() ? 0x800 : 0;
        // The last argument asks for zip64 records once the size reaches 0xffffffff.
        ok = zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                     Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     nullptr, 0, 0, flags, part.size >= 0xffffffffLL)
                 == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())) == ZIP_OK;
        // A raw entry is closed with the size and CRC read earlier, since they cannot be computed
        // from compressed bytes.
        ok = ok && (raw ? zipCloseFileInZipRaw64(zip, ZPOS64_T(part.size), part.crc) : zipCloseFileInZip(zip)) == ZIP_OK;
        if (!ok) {
            reason = QStringLiteral("часть «%1» не записана в архив").arg(part.name);
            break;
        }
    }
    // The archive is closed even after a failed part; this failure sets the reason only when none
    // is set yet.
    if (zipClose(zip, nullptr) != ZIP_OK && ok) {
        reason = QStringLiteral("архив книги не записан");
        ok = false;
    }
    return ok;
}
