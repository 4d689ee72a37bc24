/*
 * Lists, tests and extracts LZH and ZIP archives through libarchive, adding what the library does
 * not report from the program's own walk over the raw headers: each member's method and packed
 * size, and whether names stored without a charset are UTF-8 or CP932. detect picks the format
 * once per ArchiveReader; list and test open a fresh library reader each time. Extraction first
 * lists the whole archive and refuses it on any listing error, then checks free space and opens
 * the destination as a descriptor. It streams entries in the library's order, pairing each with
 * the listing by position, writes files under temporary names and renames them into place, and
 * defers links and folder times to the end.
 */
#include "ArchiveReader.h"

#include "BytePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace zentalo::archiver {

// libarchive converts names through the C library's multibyte functions:
// under a non-UTF-8 LC_CTYPE (the "C" locale of a bare process) every
// conversion fails.
void ensureUtf8Locale() {
    // nl_langinfo reports the codeset of the current LC_CTYPE; only when it is not exactly "UTF-8"
    // is LC_CTYPE switched for the whole process, and a failing setlocale leaves the locale as it
    // was.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

namespace {

// Little-endian read; each byte goes through quint8 first so a high byte is not sign-extended,
// e.g. bytes 0x34 0x12 give 0x1234.
quint16 u16(const char* p) {
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

// Two little-endian halves, the low one first, so bytes 78 56 34 12 give 0x12345678.
quint32 u32(const char* p) {
    return quint32(u16(p)) | quint32(u16(p + 2)) << 16;
}

// What the member headers of an LZH archive say that libarchive does not
// pass on: the method and the packed size of each member.
struct MemberInfo {
    QString method;
    // -1 stands for an unknown size: a negative level-1 result or the all-ones ZIP value.
    qint64 packedSize = -1;
    QByteArray rawName; // the name bytes of the header (LZH only)
};

// Accepts five bytes of the form '-', 'l', 'h' or 'z', any byte, '-'; the fourth byte is not
// checked.
bool lzhMethod(const QByteArray& m) {
    return m.size() == 5 && m[0] == '-' && m[1] == 'l' && (m[2] == 'h' || m[2] == 'z') &&
           m[4] == '-';
}

// CRC-16 as LZH headers and data use it (reflected 0xA001, starting at 0).
quint16 crc16(const QByteArray& data) {
    quint16 crc = 0;
    for (const char c : data) {
        // Each byte is folded into the low end, then shifted out bit by bit, feeding back the
        // polynomial whenever a one leaves.
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) != 0 ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The bytes of a file or folder name extended header (type, data, size of
// the next one), folder parts joined by "/" instead of 0xFF; nothing for
// other types.
QByteArray nameBytes(const QByteArray& ext) {
    // The type byte and the trailing two-byte size are cut off, so an extended header of exactly
    // three bytes yields an empty name.
    if (ext.size() < 3 || (ext[0] != 0x01 && ext[0] != 0x02))
        return {};
    QByteArray name = ext.mid(1, ext.size() - 3);
    if (ext[0] == 0x02)
        name.replace('\xFF', '/');
    return name;
}

bool validUtf8(const QByteArray& bytes) {
    // The whole array is decoded only for the decoder's error flag; an empty array counts as
    // valid.
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
    const QString decoded = toUtf16(bytes);
    Q_UNUSED(decoded);
    return !toUtf16.hasError();
}

// Walks the member headers of levels 0 to 3. Gives false when the first one
// cannot be parsed; later damage only ends the walk.
bool walkLzh(QFile& file, QList<MemberInfo>* members, bool firstOnly) {
    // The file size bounds every header and every member's data; anything reaching past it ends
    // the walk.
    const qint64 total = file.size();
    qint64 pos = 0;
    // Every stop returns whether at least one member was recorded, so damage after the first
    // member still counts as a readable archive.
    for (;;) {
        if (!file.seek(pos))
            return !members->isEmpty();
        const QByteArray head = file.read(27);
        if (head.isEmpty() || head[0] == 0)
            return !members->isEmpty(); // the end marker, or the end itself
        if (head.size() < 22)
            return !members->isEmpty();
        const char* h = head.constData();
        const QByteArray method = head.mid(2, 5);
        // The fixed part holds the method at bytes 2 to 6, the packed size at 7 and the header
        // level at 20.
        const int level = quint8(h[20]);
        if (!lzhMethod(method) || level > 3)
            return !members->isEmpty();
        const qint64 packed = u32(h + 7);
        qint64 next = 0;
        qint64 dataPacked = packed;
        QByteArray rawName;
        if (level == 0 || level == 1) {
            // The first byte counts the header without itself and the checksum byte, hence the +2:
            // a first byte of 0x20 means a 34-byte header.
            const int size = quint8(h[0]) + 2;
            if (size < 24 || pos + size > total)
                return !members->isEmpty();
            if (!file.seek(pos))
                return false;
            const QByteArray base = file.read(size);
            // The checksum is the sum of all header bytes from offset 2, modulo 256, compared with
            // byte 1.
            quint8 sum = 0;
            for (qsizetype i = 2; i < base.size(); ++i)
                sum += quint8(base[i]);
            if (sum != quint8(h[1]))
                return !members->isEmpty();
            // The next member begins after this header and the packed size as stored, which for
            // level 1 still includes the extended headers.
            next = pos + size + packed;
            if (level == 1) {
                // The packed size counts the extended headers too.
                qint64 at = pos + size;
                // The last two bytes of the base header give the size of the first extended
                // header; each following size sits at the end of the previous one. With packed
                // 1000 and extended headers of 20 and 10 bytes, dataPacked becomes 970.
                qint64 extSize = u16(base.constData() + size - 2);
                while (extSize >= 3 && at + extSize <= total) {
                    dataPacked -= extSize;
                    file.seek(at);
                    const QByteArray ext = file.read(extSize);
                    if (ext.size() < extSize)
                        break;
                    rawName += nameBytes(ext);
                    at += extSize;
                    extSize = u16(ext.constData() + extSize - 2);
                }
            }
            // The base header's own name, its length at byte 21 and its bytes from 22, is appended
            // after any names from extended headers.
            rawName += base.mid(22, quint8(h[21]));
        } else if (level == 2) {
            // At level 2 the first two bytes give the whole header size, and the extended headers
            // begin at 26 with the first one's size at 24.
            const qint64 size = u16(h);
            if (size < 26 || pos + size > total)
                return !members->isEmpty();
            next = pos + size + packed;
            file.seek(pos);
            const QByteArray header = file.read(size);
            qint64 at = 26;
            qint64 extSize = u16(header.constData() + 24);
            qint64 crcAt = -1;
            while (extSize >= 3 && at + extSize <= header.size()) {
                // A type-0 extended header of at least five bytes holds the header CRC right after
                // its type byte; without one crcAt stays -1.
                if (header[at] == 0 && extSize >= 5)
                    crcAt = at + 1;
                rawName += nameBytes(header.mid(at, extSize));
                at += extSize;
                extSize = u16(header.constData() + at - 2);
            }
            // The header's own CRC, taken with its field zeroed: without it
            // a level-2 header is no header.
            if (crcAt < 0)
                return !members->isEmpty();
            // The CRC is taken over a copy with its own two bytes zeroed, as it was computed when
            // written.
            QByteArray zeroed = header;
            zeroed[crcAt] = 0;
            zeroed[crcAt + 1] = 0;
            if (crc16(zeroed) != u16(header.constData() + crcAt))
                return !members->isEmpty();
        } else {
            // Level 3 takes the header length from four bytes at offset 24; no names are gathered,
            // so such members carry empty raw names.
            if (head.size() < 27)
                return !members->isEmpty();
            file.seek(pos + 24);
            const QByteArray length = file.read(4);
            if (length.size() < 4)
                return !members->isEmpty();
            next = pos + u32(length.constData()) + packed;
        }
        // A member whose data would run past the end is not recorded.
        if (next > total)
            return !members->isEmpty();
        // A negative size left from subtracting extended headers is stored as -1, unknown.
        members->append({QString::fromLatin1(method), dataPacked < 0 ? -1 : dataPacked, rawName});
        // detect asks for the first member only, so a parseable first header is enough to call the
        // file LZH.
        if (firstOnly)
            return true;
        pos = next;
    }
}

QString zipMethod(int method) {
    switch (method) {
    case 0:
        return QStringLiteral("Stored");
    case 8:
        return QStringLiteral("Deflate");
    case 9:
        return QStringLiteral("Deflate64");
    case 12:
        return QStringLiteral("BZip2");
    case 14:
        return QStringLiteral("LZMA");
    case 93:
        return QStringLiteral("Zstd");
    case 95:
        return QStringLiteral("XZ");
    case 98:
        return QStringLiteral("PPMd");
    case 99:
        return QStringLiteral("AES");
    default:
        // Methods without a name show their number, e.g. method 6 gives "#6".
        return QStringLiteral("#%1").arg(method);
    }
}

// The central directory of a ZIP archive: each member's method and packed
// size, and whether a name stored without the UTF-8 flag is UTF-8 all the
// same (what Linux zippers write).
struct ZipDirectory {
    QList<MemberInfo> members;
    bool plainNamesUtf8 = true;
};

std::optional<ZipDirectory> readZipDirectory(QFile& file) {
    const qint64 total = file.size();
    // The end record is searched only in the last 65535 + 22 bytes, its fixed 22 bytes plus the
    // largest comment; lastIndexOf takes the latest signature in that window.
    const qint64 tail = qMin<qint64>(total, 65535 + 22);
    file.seek(total - tail);
    const QByteArray end = file.read(tail);
    const qsizetype eocd = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || end.size() - eocd < 22)
        return std::nullopt;
    const char* e = end.constData() + eocd;
    // The end record gives the number of directory records at offset 10, the directory size at 12
    // and its offset at 16.
    const qint64 count = u16(e + 10);
    const qint64 size = u32(e + 12);
    const qint64 offset = u32(e + 16);
    ZipDirectory directory;
    if (offset + size > total || !file.seek(offset))
        return directory; // Zip64 or damage: the library's own view stands
    const QByteArray cd = file.read(size);
    qsizetype at = 0;
    // Each record is a fixed 46 bytes plus name, extra field and comment, whose lengths sit at 28,
    // 30 and 32; the walk stops at a bad signature or at a record running past the read data.
    for (qint64 i = 0; i < count && at + 46 <= cd.size(); ++i) {
        const char* c = cd.constData() + at;
        if (u32(c) != 0x02014b50)
            break;
        const quint16 flags = u16(c + 8);
        const quint32 packed = u32(c + 20);
        const int nameLength = u16(c + 28);
        const int skip = 46 + nameLength + u16(c + 30) + u16(c + 32);
        if (at + 46 + nameLength > cd.size())
            break;
        // A single name without the UTF-8 flag that fails to decode as UTF-8 marks every flagless
        // name of the archive as CP932.
        if ((flags & 0x800) == 0 && !validUtf8(cd.mid(at + 46, nameLength)))
            directory.plainNamesUtf8 = false;
        directory.members.append(
            {zipMethod(u16(c + 10)), packed == 0xFFFFFFFF ? -1 : qint64(packed), {}});
        at += skip;
    }
    return directory;
}

ArchiveFormat detect(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ArchiveFormat::Unknown;
    // Either of two ZIP signatures at the start decides at once; LZH has no signature at offset 0,
    // so a parseable first member header is what makes it LZH.
    const QByteArray head = file.peek(4);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return ArchiveFormat::Zip;
    QList<MemberInfo> first;
    if (walkLzh(file, &first, true))
        return ArchiveFormat::Lzh;
    return ArchiveFormat::Unknown;
}

// The deleter frees the library reader on every return path of the callers.
struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

QString libraryError(archive* a) {
    const char* text = archive_error_string(a);
    // The library's message is read in the local 8-bit encoding; without a message a fixed
    // fallback text is given.
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("不明なエラー");
}

ArchivePtr openArchive(const QString& path, ArchiveFormat format, const char* charset,
                       QString* error) {
    // The locale must be UTF-8 before the library converts any name.
    ensureUtf8Locale();
    ArchivePtr a(archive_read_new());
    // Only the detected format is enabled, so the library never reads a file as another format;
    // the seekable ZIP reader uses the central directory.
    if (format == ArchiveFormat::Lzh)
        archive_read_support_format_lha(a.get());
    else
        archive_read_support_format_zip_seekable(a.get());
    // hdrcharset tells the library which charset to assume for names that do not state their own.
    archive_read_set_options(a.get(), (QByteArray("hdrcharset=") + charset).constData());
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), 65536) !=
        ARCHIVE_OK) {
        *error = libraryError(a.get());
        return nullptr;
    }
    // On an open failure the error text is filled and a null pointer is returned.
    return a;
}

// The charset of names that do not say theirs: CP932, what Japanese
// Windows archivers write, unless every name is valid UTF-8 (what Unix
// archivers write; CP932 text with kana or kanji almost never is). Names
// that carry their own code page or UTF-16 form override this in the
// library.
const char* nameCharset(const QString& path, ArchiveFormat format) {
    QFile file(path);
    // An unreadable file defaults to CP932.
    if (!file.open(QIODevice::ReadOnly))
        return "CP932";
    if (format == ArchiveFormat::Zip) {
        const std::optional<ZipDirectory> directory = readZipDirectory(file);
        return directory && directory->plainNamesUtf8 ? "UTF-8" : "CP932";
    }
    QList<MemberInfo> members;
    // A damaged walk simply checks fewer names; with no names at all the answer is UTF-8.
    walkLzh(file, &members, false);
    for (const MemberInfo& member : members) {
        if (!validUtf8(member.rawName))
            return "CP932";
    }
    return "UTF-8";
}

EntryKind kindOf(archive_entry* e) {
    // Hard links are reported as Other, so extraction skips them rather than following what they
    // name.
    if (archive_entry_hardlink(e) != nullptr)
        return EntryKind::Other;
    switch (archive_entry_filetype(e)) {
    case AE_IFREG:
        return EntryKind::File;
    case AE_IFDIR:
        return EntryKind::Folder;
    case AE_IFLNK:
        return EntryKind::Symlink;
    default:
        return EntryKind::Other;
    }
}

QString utf8(const char* text) {
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

ArchiveEntry entryOf(archive* a, archive_entry* e, const MemberInfo* info) {
    ArchiveEntry entry;
    entry.name = utf8(archive_entry_pathname(e));
    entry.kind = kindOf(e);
    // An unset size becomes -1, which extraction treats as unknown and bounds by its shared
    // budget; folders are forced to 0.
    entry.size = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
    if (entry.kind == EntryKind::Folder)
        entry.size = 0;
    if (archive_entry_mtime_is_set(e))
        entry.mtime = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(e));
    entry.encrypted = archive_entry_is_encrypted(e) != 0;
    entry.permissions = int(archive_entry_perm(e));
    if (entry.kind == EntryKind::Symlink)
        entry.linkTarget = utf8(archive_entry_symlink(e));
    // info comes from the program's own header walk, paired by position with the library's
    // headers.
    if (info != nullptr) {
        entry.method = info->method;
        entry.packedSize = info->packedSize;
    } else {
        // "lha -lh5-" names the method after the format.
        const QString name = utf8(archive_format_name(a));
        // section takes only the second space-separated word of the format name; a one-word name
        // gives an empty method.
        entry.method = name.section(QLatin1Char(' '), 1);
    }
    return entry;
}

// list() pairs these by index with the library's headers, so they must come in the archive's
// order; an open failure gives an empty list and every entry falls back to the format name.
QList<MemberInfo> memberInfo(const QString& path, ArchiveFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (format == ArchiveFormat::Lzh) {
        QList<MemberInfo> members;
        walkLzh(file, &members, false);
        return members;
    }
    const std::optional<ZipDirectory> directory = readZipDirectory(file);
    return directory ? directory->members : QList<MemberInfo>();
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isDriveLetter(const QString& component) {
    // An ASCII letter followed by a colon, e.g. "C:" or "c:x"; non-ASCII letters do not count.
    return component.size() >= 2 && component[1] == QLatin1Char(':') &&
           component[0].unicode() < 128 && component[0].isLetter();
}

} // namespace

// Both slash kinds split the name and empty or "." parts vanish, so "/a//./b\c" gives a, b, c:
// leading separators are dropped and such names land inside the destination. A "..", a NUL or a
// leading drive letter makes the result empty with a reason; callers treat any empty result as
// refused.
QStringList safeComponents(const QString& name, QString* reason) {
    QStringList components;
    QString current;
    const auto flush = [&]() {
        if (!current.isEmpty() && current != QLatin1String("."))
            components << current;
        current.clear();
    };
    for (const QChar c : name) {
        if (isSeparator(c))
            flush();
        else
            current += c;
    }
    flush();
    for (const QString& component : components) {
        if (component == QLatin1String("..")) {
            *reason = QStringLiteral("名前に「..」が含まれています");
            return {};
        }
        if (component.contains(QChar(0))) {
            *reason = QStringLiteral("名前に NUL 文字が含まれています");
            return {};
        }
    }
    if (!components.isEmpty() && isDriveLetter(components.first())) {
        *reason = QStringLiteral("名前がドライブ名で始まっています");
        return {};
    }
    if (components.isEmpty())
        *reason = QStringLiteral("名前が空です");
    return components;
}

// The format is detected once here; list and test then rely on format_ and never look again.
ArchiveReader::ArchiveReader(QString path)
    : path_(std::move(path))
    , format_(detect(path_)) {}

bool ArchiveReader::isLzh(const QString& path) {
    return detect(path) == ArchiveFormat::Lzh;
}

ArchiveListing ArchiveReader::list() const {
    ArchiveListing listing;
    if (format_ == ArchiveFormat::Unknown) {
        listing.error = QStringLiteral("LZH 書庫でも ZIP 書庫でもありません");
        return listing;
    }
    // On an open failure listing.error is already set by openArchive and no entries are given.
    const ArchivePtr a = openArchive(path_, format_, nameCharset(path_, format_), &listing.error);
    if (!a)
        return listing;
    const QList<MemberInfo> info = memberInfo(path_, format_);
    archive_entry* e = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &e);
        if (r == ARCHIVE_EOF)
            break;
        // Only results below ARCHIVE_WARN stop the listing; a warning still yields its entry, and
        // entries read before an error are kept.
        if (r < ARCHIVE_WARN) {
            listing.error = libraryError(a.get());
            break;
        }
        const qsizetype i = listing.entries.size();
        listing.entries << entryOf(a.get(), e, i < info.size() ? &info[i] : nullptr);
    }
    return listing;
}

// Every entry's data is read in full and thrown away, so the library checks it; an empty list
// means no fault was found.
QStringList ArchiveReader::test() const {
    if (format_ == ArchiveFormat::Unknown)
        return {QStringLiteral("LZH 書庫でも ZIP 書庫でもありません")};
    QString error;
    const ArchivePtr a = openArchive(path_, format_, nameCharset(path_, format_), &error);
    if (!a)
        return {error};
    QStringList faults;
    archive_entry* e = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &e);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            faults << libraryError(a.get());
            break;
        }
        const QString name = utf8(archive_entry_pathname(e));
        if (archive_entry_is_encrypted(e)) {
            faults << QStringLiteral("%1: 暗号化されているため検査できません").arg(name);
            continue;
        }
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int d;
        // Only the status matters; the data blocks themselves are discarded.
        while ((d = archive_read_data_block(a.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        }
        if (d != ARCHIVE_EOF) {
            faults << QStringLiteral("%1: %2").arg(name, libraryError(a.get()));
            // A non-fatal data fault is recorded and the next entry still tested; a fatal one ends
            // the test.
            if (d == ARCHIVE_FATAL)
                break;
        }
    }
    return faults;
}

// ---------------------------------------------------------------------------
// Extraction. Every path is reached from an open descriptor of the
// destination, one component at a time with O_NOFOLLOW, so neither a link
// from the archive nor one already in the destination can lead a write
// elsewhere. Links from the archive are made last, once every file is
// written.

namespace {

// A move-only descriptor owner; move assignment swaps, so the old descriptor is closed when the
// moved-from temporary dies, e.g. current = Fd(fd) closes the previous folder.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f)
        : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

QByteArray encoded(const QString& component) {
    return QFile::encodeName(component);
}

// The folder `components` below `root`, made when missing and `create`.
// Fails with ELOOP or ENOTDIR when a component is a link or a file.
Fd openFolder(int root, const QStringList& components, bool create) {
    // The root is duplicated so the result owns its own descriptor and the caller's root stays
    // open; no components give a copy of the root itself.
    Fd current(::dup(root));
    for (const QString& component : components) {
        const QByteArray name = encoded(component);
        int fd =
            ::openat(current.fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            // An EEXIST from a race still ends in the O_NOFOLLOW open below, so a link made in
            // between fails with ELOOP; errno is left for the caller's folderError.
            if (::mkdirat(current.fd, name.constData(), 0755) != 0 && errno != EEXIST)
                return Fd();
            fd = ::openat(current.fd, name.constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0)
            return Fd();
        current = Fd(fd);
    }
    return current;
}

QString folderError(int error) {
    if (error == ELOOP || error == ENOTDIR)
        return QStringLiteral("途中がシンボリックリンクかファイルのため書き込みません");
    return bytepaths::errorText(error);
}

QByteArray temporaryName() {
    // A random 64-bit number in base 36 behind a dot prefix; a clash is caught by O_EXCL and
    // retried by the caller.
    return ".zentalo-extract-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

void setTimes(int fd, const QDateTime& mtime) {
    // An invalid time leaves the file's times as they are; access and modification times both get
    // the whole seconds, and a failing call is ignored.
    if (!mtime.isValid())
        return;
    timespec times[2];
    times[0].tv_sec = mtime.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::futimens(fd, times);
}

// Free bytes where the destination is or would be made.
std::optional<qint64> freeSpace(const QString& destination) {
    QString probe = QFileInfo(destination).absoluteFilePath();
    // The probe climbs to the nearest existing ancestor, so a destination not yet made is measured
    // on the disk that will hold it.
    while (!QFileInfo::exists(probe)) {
        const QString parent = QFileInfo(probe).absolutePath();
        if (parent == probe)
            return std::nullopt;
        probe = parent;
    }
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(probe).constData(), &fs) != 0)
        return std::nullopt;
    // f_bavail counts the blocks available to an unprivileged user, multiplied by the fragment
    // size to give bytes.
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

// Links and folder times are recorded during the main pass and applied only after every file has
// been written.
struct PendingLink {
    QStringList components;
    QString target;
    QDateTime mtime;
};

struct PendingFolder {
    QStringList components;
    QDateTime mtime;
};

// Whether `components` names a symbolic link: one of the archive's, or one
// already on disk.
bool isLinkPath(int root, const QStringList& components, const QSet<QString>& archiveLinks) {
    // The archive's own link paths count even before they exist on disk, since links are made only
    // in the last pass.
    if (archiveLinks.contains(components.join(QLatin1Char('/'))))
        return true;
    const Fd parent = openFolder(root, components.mid(0, components.size() - 1), false);
    // A parent that cannot be opened because a component is a link or a file counts as a link, so
    // ".." through it is refused.
    if (parent.fd < 0)
        return errno == ELOOP || errno == ENOTDIR;
    struct stat st {};
    if (::fstatat(parent.fd, encoded(components.last()).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISLNK(st.st_mode);
}

// A link is made only when its target stays in the destination: relative,
// and never climbing out with "..". A ".." right after a link would climb
// from wherever that link points, so it is refused too; as every link is
// checked alike, following links never leaves the destination.
bool linkTargetSafe(int root, const QStringList& link, const QString& target,
                    const QSet<QString>& archiveLinks, QString* reason) {
    if (target.isEmpty()) {
        *reason = QStringLiteral("リンク先が空です");
        return false;
    }
    if (isSeparator(target[0]) || isDriveLetter(target)) {
        *reason = QStringLiteral("リンク先が絶対パスです: %1").arg(target);
        return false;
    }
    // The walk starts in the link's own folder, and each ".." first checks that the folder it
    // leaves is not a link. For a/b/l pointing to "../c": [a, b], then [a], then [a, c], accepted;
    // for a/l pointing to "../..": [a], then [], then refused.
    QStringList at = link.mid(0, link.size() - 1);
    for (const QString& part : target.split(QRegularExpression(QStringLiteral("[/\\\\]")))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part != QLatin1String("..")) {
            at << part;
            continue;
        }
        if (at.isEmpty()) {
            *reason = QStringLiteral("リンク先が展開先の外です: %1").arg(target);
            return false;
        }
        if (isLinkPath(root, at, archiveLinks)) {
            *reason = QStringLiteral("リンクを経由して上の階層を指しています: %1").arg(target);
            return false;
        }
        at.removeLast();
    }
    return true;
}

// Holds the state of one extraction: replaceAll_ keeps a ReplaceAll answer for all later entries,
// fatal_ stops the main loop, and unknownSizeBudget_ is the free space shared by entries without a
// size. options_ is a reference, so the options must outlive the Extraction.
class Extraction {
public:
    Extraction(const QString& archive, const QString& destination, const ExtractOptions& options)
        : archive_(archive)
        , destination_(destination)
        , options_(options) {}

    ExtractResult run();

private:
    bool cancelled() const { return options_.cancelled && options_.cancelled(); }
    // Whether the entry may take the place of what is at `leaf`; false skips
    // it (or cancels, with result_.cancelled set).
    bool mayReplace(int parent, const QString& path, const QByteArray& leaf);
    void extractFile(archive* a, const ArchiveEntry& entry, const QStringList& components);
    void makeLink(const PendingLink& link);

    QString archive_;
    QString destination_;
    const ExtractOptions& options_;
    ExtractResult result_;
    Fd root_;
    bool replaceAll_ = false;
    bool fatal_ = false;
    qint64 unknownSizeBudget_ = 0;
    QSet<QString> archiveLinks_;
};

bool Extraction::mayReplace(int parent, const QString& path, const QByteArray& leaf) {
    struct stat st {};
    // When the leaf cannot be examined, most often because nothing is there, the entry goes ahead.
    if (::fstatat(parent, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    // An existing folder is never replaced, even under Replace or ReplaceAll.
    if (S_ISDIR(st.st_mode)) {
        result_.failures << ExtractProblem{path, QStringLiteral("同じ名前のフォルダがあります")};
        return false;
    }
    if (options_.sameName == SameName::Replace || replaceAll_)
        return true;
    // Without an ask callback every clash is skipped; an existing symbolic link counts as a file,
    // and replacing it renames over the link itself.
    const SameNameAnswer answer = options_.ask ? options_.ask(path) : SameNameAnswer::Skip;
    switch (answer) {
    case SameNameAnswer::ReplaceAll:
        replaceAll_ = true;
        return true;
    case SameNameAnswer::Replace:
        return true;
    case SameNameAnswer::Skip:
        result_.skipped << ExtractProblem{path, QStringLiteral("同じ名前のファイルがあります")};
        return false;
    case SameNameAnswer::Cancel:
        result_.cancelled = true;
        return false;
    }
    return false;
}

// The order matters: encryption is refused first, parent folders are opened or made through
// O_NOFOLLOW, the clash is settled, and only then is data written to a temporary file in the same
// folder, so the final name appears only once complete.
void Extraction::extractFile(archive* a, const ArchiveEntry& entry, const QStringList& components) {
    const QString path = components.join(QLatin1Char('/'));
    if (entry.encrypted) {
        result_.failures << ExtractProblem{
            path, QStringLiteral("暗号化（パスワード付き）のため展開できません")};
        return;
    }
    const Fd parent = openFolder(root_.fd, components.mid(0, components.size() - 1), true);
    if (parent.fd < 0) {
        result_.failures << ExtractProblem{path, folderError(errno)};
        return;
    }
    const QByteArray leaf = encoded(components.last());
    if (!mayReplace(parent.fd, path, leaf))
        return;

    QByteArray temporary;
    Fd out;
    // Up to 100 random names are tried, and only a clash leads to another; any other error ends
    // the attempts at once.
    for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
        temporary = temporaryName();
        out = Fd(::openat(parent.fd, temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.fd < 0 && errno != EEXIST)
            break;
    }
    if (out.fd < 0) {
        result_.failures << ExtractProblem{path, bytepaths::errorText(errno)};
        return;
    }
    const auto discard = [&](const QString& reason) {
        ::unlinkat(parent.fd, temporary.constData(), 0);
        if (!reason.isEmpty())
            result_.failures << ExtractProblem{path, reason};
    };

    // The size the archive claims bounds what is written: data running on
    // past it is an archive lying about its content.
    const qint64 limit = entry.size >= 0 ? entry.size : unknownSizeBudget_;
    qint64 written = 0;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        if (cancelled()) {
            result_.cancelled = true;
            discard(QString());
            return;
        }
        const int r = archive_read_data_block(a, &block, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK) {
            // A CRC error comes at the end of the data as a warning; an
            // unsupported method (Deflate64) at its start.
            const QString text = libraryError(a);
            discard((text.contains(QLatin1String("CRC"))
                         ? QStringLiteral("データが壊れています（%1）")
                         : QStringLiteral("展開できません（%1）"))
                        .arg(text));
            // Only a fatal read stops the whole extraction; other data faults drop this entry and
            // go on.
            fatal_ = r == ARCHIVE_FATAL;
            return;
        }
        if (offset < 0 || offset + qint64(size) > limit) {
            discard(QStringLiteral("書庫に書かれた大きさを超えるデータがあります"));
            return;
        }
        const char* bytes = static_cast<const char*>(block);
        size_t done = 0;
        while (done < size) {
            // Each block goes to its own offset, and short writes resume where they stopped.
            const ssize_t n = ::pwrite(out.fd, bytes + done, size - done, offset + qint64(done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                discard(bytepaths::errorText(errno));
                return;
            }
            done += size_t(n);
        }
        // written is the highest end reached, not the sum of the blocks.
        written = qMax(written, offset + qint64(size));
    }
    // A claimed size of 100 with only 90 bytes delivered discards the file.
    if (entry.size >= 0 && written < entry.size) {
        // Neither format has holes: less data than claimed is damage.
        discard(QStringLiteral("データが書庫に書かれた大きさより短く、壊れています"));
        return;
    }
    if (entry.size < 0)
        unknownSizeBudget_ -= written;
    // Never writable by others, whatever the archive says; LZH entries
    // often carry 0666.
    ::fchmod(out.fd, mode_t((entry.permissions | 0400) & 0755));
    setTimes(out.fd, entry.mtime);
    // renameat replaces an existing file in one step; on failure the temporary file is removed.
    if (::renameat(parent.fd, temporary.constData(), parent.fd, leaf.constData()) != 0) {
        discard(bytepaths::errorText(errno));
        return;
    }
    result_.extracted << path;
}

void Extraction::makeLink(const PendingLink& link) {
    const QString path = link.components.join(QLatin1Char('/'));
    QString reason;
    // A target that could leave the destination is a refusal, counted in refusedAny, not a
    // failure.
    if (!linkTargetSafe(root_.fd, link.components, link.target, archiveLinks_, &reason)) {
        result_.skipped << ExtractProblem{path, reason};
        result_.refusedAny = true;
        return;
    }
    const Fd parent =
        openFolder(root_.fd, link.components.mid(0, link.components.size() - 1), true);
    if (parent.fd < 0) {
        result_.failures << ExtractProblem{path, folderError(errno)};
        return;
    }
    const QByteArray leaf = encoded(link.components.last());
    if (!mayReplace(parent.fd, path, leaf))
        return;
    const QByteArray temporary = temporaryName();
    // The link is made under a temporary name and renamed over the leaf, so a replaced entry is
    // swapped in one step.
    if (::symlinkat(encoded(link.target).constData(), parent.fd, temporary.constData()) != 0 ||
        ::renameat(parent.fd, temporary.constData(), parent.fd, leaf.constData()) != 0) {
        const int error = errno;
        ::unlinkat(parent.fd, temporary.constData(), 0);
        result_.failures << ExtractProblem{path, bytepaths::errorText(error)};
        return;
    }
    if (link.mtime.isValid()) {
        timespec times[2];
        times[0].tv_sec = link.mtime.toSecsSinceEpoch();
        times[0].tv_nsec = 0;
        times[1] = times[0];
        ::utimensat(parent.fd, leaf.constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    result_.extracted << path;
}

ExtractResult Extraction::run() {
    const ArchiveReader reader(archive_);
    // The listing is read completely before anything is written, and the entries are reused below
    // by position.
    const ArchiveListing listing = reader.list();
    if (!listing.error.isEmpty()) {
        // A damaged directory of members is refused whole, before anything
        // is written.
        result_.error = listing.error;
        return result_;
    }

    // Room for everything the archive claims, checked before the first byte.
    qint64 claimed = 0;
    for (const ArchiveEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::File && entry.size > 0)
            claimed += entry.size;
        // Link paths are gathered before any link exists, so linkTargetSafe already treats them as
        // links.
        if (entry.kind == EntryKind::Symlink) {
            QString ignored;
            archiveLinks_.insert(safeComponents(entry.name, &ignored).join(QLatin1Char('/')));
        }
    }
    const std::optional<qint64> room = freeSpace(destination_);
    if (room && claimed > *room) {
        result_.error =
            QStringLiteral("展開先の空き容量が足りません（必要 %1 バイト、空き %2 バイト）")
                .arg(claimed)
                .arg(*room);
        return result_;
    }
    // With 1000 bytes free and 600 claimed, entries of unknown size may write 400 bytes in all;
    // with free space unknown they are not bounded.
    unknownSizeBudget_ = room ? *room - claimed : std::numeric_limits<qint64>::max();

    if (!QDir().mkpath(destination_)) {
        result_.error = QStringLiteral("展開先のフォルダを作れません: %1").arg(destination_);
        return result_;
    }
    // From here on every path is resolved relative to this descriptor.
    root_ =
        Fd(::open(QFile::encodeName(destination_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root_.fd < 0) {
        result_.error = QStringLiteral("%1: %2").arg(destination_, bytepaths::errorText(errno));
        return result_;
    }

    QString error;
    // A second reader is opened because the listing's reader has already reached the end.
    const ArchivePtr a =
        openArchive(archive_, reader.format(), nameCharset(archive_, reader.format()), &error);
    if (!a) {
        result_.error = error;
        return result_;
    }
    QList<PendingLink> links;
    QList<PendingFolder> folders;
    archive_entry* e = nullptr;
    qsizetype index = 0;
    while (!fatal_ && !result_.cancelled) {
        if (cancelled()) {
            result_.cancelled = true;
            break;
        }
        const int r = archive_read_next_header(a.get(), &e);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            result_.error = libraryError(a.get());
            break;
        }
        // Entries past the listing's end fall back to the library's own header without member
        // info.
        const ArchiveEntry entry = index < listing.entries.size() ? listing.entries.at(index)
                                                                  : entryOf(a.get(), e, nullptr);
        ++index;
        QString reason;
        const QStringList components = safeComponents(entry.name, &reason);
        if (components.isEmpty()) {
            result_.skipped << ExtractProblem{entry.name, reason};
            result_.refusedAny = true;
            continue;
        }
        const QString path = components.join(QLatin1Char('/'));
        switch (entry.kind) {
        case EntryKind::Other:
            result_.skipped << ExtractProblem{
                path, QStringLiteral("デバイスなどの特殊なファイルは展開しません")};
            result_.refusedAny = true;
            break;
        case EntryKind::Symlink:
            links << PendingLink{components, entry.linkTarget, entry.mtime};
            break;
        case EntryKind::Folder: {
            const Fd folder = openFolder(root_.fd, components, true);
            if (folder.fd < 0) {
                result_.failures << ExtractProblem{path, folderError(errno)};
                break;
            }
            // The owner keeps the right to fill and remove it.
            ::fchmod(folder.fd, mode_t((entry.permissions | 0700) & 0755));
            folders << PendingFolder{components, entry.mtime};
            break;
        }
        case EntryKind::File:
            extractFile(a.get(), entry, components);
            // A fatal data error ends the loop with the library's message as the extraction's
            // error.
            if (fatal_)
                result_.error = libraryError(a.get());
            break;
        }
    }
    // After a cancel or an error, pending links and folder times are dropped.
    if (result_.cancelled || !result_.error.isEmpty())
        return result_;
    // Links come after every file, so no link from the archive can redirect a file write, and
    // linkTargetSafe sees the finished tree.
    for (const PendingLink& link : links) {
        makeLink(link);
        if (result_.cancelled)
            return result_;
    }
    // Folder times last: writing into a folder changes its own.
    for (const PendingFolder& folder : folders) {
        // Folders are opened without creating, so one that no longer opens is skipped.
        const Fd fd = openFolder(root_.fd, folder.components, false);
        if (fd.fd >= 0)
            setTimes(fd.fd, folder.mtime);
    }
    return result_;
}

} // namespace

ArchiveExtractor::ArchiveExtractor(QString archive, QString destination, ExtractOptions options)
    : archive_(std::move(archive))
    , destination_(std::move(destination))
    , options_(std::move(options)) {}

ExtractResult ArchiveExtractor::run() {
    // A fresh Extraction on each call means a ReplaceAll answer and the size budget never carry
    // over between runs.
    return Extraction(archive_, destination_, options_).run();
}

} // namespace zentalo::archiver
