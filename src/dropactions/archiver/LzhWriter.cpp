/*
 * Writes an LZH archive of level-2 headers into a hidden temporary file in the target's folder,
 * then renames it over the target. writeLzh stats every item for a progress total, then for each
 * folder writes a header only, and for each regular file writes a header with zero sizes, lets
 * Packer stream the file through LzhEncoder (or store it as "-lh0-" when packing gains nothing),
 * and patches the header in place. Output buffers the archive and tracks its logical offset, which
 * is what lets patch and truncate reach bytes both still buffered and already on disk.
 * collectLzhItems turns one path into the sorted item list that writeLzh takes.
 */
#include "LzhWriter.h"

#include "BytePaths.h"
#include "LzhCrc.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unicode/ucnv.h>
#include <unistd.h>
#include <vector>

namespace zentalo::archiver {

namespace {

// Size of each read from a source file, and of Packer's reused buffer.
constexpr qsizetype kChunk = 256 * 1024;
// Output writes its buffer to the file once the buffer holds at least this many bytes.
constexpr qsizetype kOutFlush = 1024 * 1024;
constexpr char kOsId = 'M';

// Little-endian: 0x1234 is appended as 34 12.
void putU16(QByteArray& out, unsigned v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Low half first, so 932 (0x3A4) becomes A4 03 00 00.
void putU32(QByteArray& out, quint32 v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// Names in the code page of Japanese Windows. A character counts as
// encodable only when it comes back unchanged from CP932; the yen sign and
// the backslash never do here, since their byte 0x5C is a path separator
// there.
class Cp932Names {
public:
    // If the converter cannot be opened, m_conv stays null and encodeOne falls back to plain
    // ASCII. The stop callbacks make unmappable characters fail instead of being replaced by a
    // substitute.
    Cp932Names() {
        UErrorCode status = U_ZERO_ERROR;
        m_conv = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status))
            m_conv = nullptr;
        if (m_conv) {
            status = U_ZERO_ERROR;
            ucnv_setFromUCallBack(m_conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                  &status);
            status = U_ZERO_ERROR;
            ucnv_setToUCallBack(m_conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                &status);
        }
    }
    ~Cp932Names() {
        if (m_conv)
            ucnv_close(m_conv);
    }
    Cp932Names(const Cp932Names&) = delete;
    Cp932Names& operator=(const Cp932Names&) = delete;

    // The CP932 bytes of `text`, with "_" for each character that has none;
    // `exact` is cleared when that happened.
    QByteArray encode(const QString& text, bool& exact) const {
        QByteArray out;
        for (qsizetype i = 0; i < text.size();) {
            // A surrogate pair is converted as one character; a high surrogate in the last
            // position goes alone, with width 1.
            const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray bytes = encodeOne(QStringView(text).mid(i, width));
            if (bytes.isEmpty()) {
                out.append('_');
                exact = false;
            } else {
                out.append(bytes);
            }
            i += width;
        }
        return out;
    }

private:
    // Returns empty whenever the character has no exact CP932 form, which encode turns into "_".
    QByteArray encodeOne(QStringView ch) const {
        // Without ICU only ASCII other than the backslash is kept.
        if (!m_conv)
            return ch.size() == 1 && ch.at(0).unicode() < 0x80 && ch.at(0) != u'\\'
                       ? QByteArray(1, char(ch.at(0).unicode()))
                       : QByteArray();
        const char16_t c = ch.at(0).unicode();
        if (c == u'\\' || c == 0xA5)
            return {};
        char bytes[8];
        UErrorCode status = U_ZERO_ERROR;
        // Resetting clears any state left by an earlier failed conversion.
        ucnv_resetFromUnicode(m_conv);
        const int32_t n =
            ucnv_fromUChars(m_conv, bytes, sizeof bytes, reinterpret_cast<const UChar*>(ch.data()),
                            int32_t(ch.size()), &status);
        if (U_FAILURE(status) || n <= 0)
            return {};
        UChar back[4];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(m_conv);
        // Round trip: the bytes must decode to the same number of UTF-16 units with the same
        // values, or the character counts as unencodable.
        const int32_t m = ucnv_toUChars(m_conv, back, 4, bytes, n, &status);
        if (U_FAILURE(status) || m != ch.size() ||
            !std::equal(back, back + m, reinterpret_cast<const UChar*>(ch.data())))
            return {};
        return QByteArray(bytes, n);
    }

    UConverter* m_conv = nullptr;
};

// Writes each UTF-16 code unit, so a surrogate pair becomes two units.
QByteArray utf16le(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text)
        putU16(out, c.unicode());
    return out;
}

// The name extended headers of one entry: 0x01 base name and 0x02 folder
// parts (each closed by 0xFF) in CP932, the code page, and the UTF-16 forms
// when any part did not fit.
QList<QByteArray> nameHeaders(const Cp932Names& cp932, const QString& name, bool folder) {
    // SkipEmptyParts turns "a//b/" into a and b. For a file the last part is the base name; a
    // folder's parts are all folder parts and it gets no 0x01 header.
    QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    QString base;
    if (!folder && !parts.isEmpty())
        base = parts.takeLast();
    // One flag for every part: a single unencodable character anywhere adds both UTF-16 headers.
    bool exact = true;
    QByteArray dir;
    for (const QString& part : parts) {
        // "a/b/c.txt" gives the folder bytes a FF b FF and the base name c.txt.
        dir += cp932.encode(part, exact);
        dir += char(0xFF);
    }
    const QByteArray baseBytes = cp932.encode(base, exact);

    QList<QByteArray> out;
    if (!folder)
        out << (QByteArray(1, char(0x01)) + baseBytes);
    if (!dir.isEmpty())
        out << (QByteArray(1, char(0x02)) + dir);
    // 0x46 carries the code page, 932, as a 32-bit value.
    QByteArray codePage(1, char(0x46));
    putU32(codePage, 932);
    out << codePage;
    if (!exact) {
        if (!folder)
            out << (QByteArray(1, char(0x44)) + utf16le(base));
        if (!parts.isEmpty()) {
            QByteArray dirUtf16(1, char(0x45));
            for (const QString& part : parts)
                dirUtf16 += utf16le(part) + QByteArray("\xFF\xFF", 2);
            out << dirUtf16;
        }
    }
    return out;
}

struct MemberInfo {
    QByteArray method;
    quint32 packedSize = 0;
    quint32 originalSize = 0;
    quint32 mtime = 0;
    quint16 crc = 0;
};

// A level-2 header: 26 fixed bytes, then the extended headers chained by
// their sizes, the header CRC first.
QByteArray levelTwoHeader(const MemberInfo& m, const QList<QByteArray>& names) {
    // Each ext entry is a body without its trailing size field; total is the 26 fixed bytes (which
    // include the first next-size field) plus each body and the 2-byte size that follows it.
    QList<QByteArray> ext;
    // Type 0x00, then two zero bytes where the CRC goes.
    ext << QByteArray("\x00\x00\x00", 3); // header CRC, filled in below
    ext << names;
    qsizetype total = 26;
    for (const QByteArray& e : ext)
        total += e.size() + 2;
    // A header length ending in a zero byte reads as the archive's end to
    // old readers. The format's answer is one padding byte after the
    // extended headers, but 7-Zip then looks for the data one byte early;
    // a Unix time header (the same time again) moves the length off zero in
    // a way every reader agrees on.
    if ((total & 0xFF) == 0) {
        // Adding this 5-byte body plus its 2-byte size moves a length such as 512 to 519.
        QByteArray time(1, char(0x54));
        putU32(time, m.mtime);
        ext << time;
        total += time.size() + 2;
    }

    QByteArray h;
    h.reserve(total);
    putU16(h, unsigned(total));
    h += m.method;
    putU32(h, m.packedSize);
    putU32(h, m.originalSize);
    putU32(h, m.mtime);
    // Attribute byte 0x20, then the header level, 2.
    h += char(0x20);
    h += char(2);
    putU16(h, m.crc);
    h += kOsId;
    // Size of the first extended header, counting its own 2-byte next-size field.
    putU16(h, unsigned(ext.first().size() + 2));
    // Points past the 0x00 type byte of the first extended header, at its CRC field.
    const qsizetype crcAt = h.size() + 1;
    for (qsizetype i = 0; i < ext.size(); ++i) {
        h += ext.at(i);
        // The chain ends with a size of 0 after the last header.
        putU16(h, i + 1 < ext.size() ? unsigned(ext.at(i + 1).size() + 2) : 0u);
    }
    // The CRC is taken over the whole header while its field is still zero, then stored low byte
    // first.
    const quint16 crc = crc16(h);
    h[crcAt] = char(crc & 0xFF);
    h[crcAt + 1] = char(crc >> 8);
    return h;
}

// The archive being written, with its own buffer.
class Output {
public:
    explicit Output(int fd)
        : m_fd(fd) {}
    // m_offset counts every byte given, flushed or not. Returns false only when a flush fails.
    bool append(QByteArrayView data) {
        m_buffer.append(data);
        m_offset += data.size();
        return m_buffer.size() < kOutFlush || flush();
    }
    bool flush() {
        qsizetype done = 0;
        // Loops because write may take only part of the data; EINTR retries.
        while (done < m_buffer.size()) {
            const ssize_t n =
                ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            done += n;
        }
        m_buffer.clear();
        return true;
    }
    // Rewrites bytes already given, at an offset in the archive.
    bool patch(qint64 at, const QByteArray& data) {
        // The archive offset of the buffer's first byte. Patching inside the buffer needs `data`
        // to lie within bytes already appended.
        const qint64 buffered = m_offset - m_buffer.size();
        if (at >= buffered) {
            std::copy(data.begin(), data.end(), m_buffer.begin() + (at - buffered));
            return true;
        }
        if (!flush())
            return false;
        // pwrite leaves the file offset alone, so later appends still land at the end.
        return ::pwrite(m_fd, data.constData(), size_t(data.size()), at) == data.size();
    }
    // Drops everything from `at` on.
    bool truncate(qint64 at) {
        const qint64 buffered = m_offset - m_buffer.size();
        if (at >= buffered) {
            m_buffer.truncate(at - buffered);
            m_offset = at;
            return true;
        }
        // After ftruncate the file offset is moved to the new end so the next write does not leave
        // a gap.
        if (!flush() || ::ftruncate(m_fd, at) != 0 || ::lseek(m_fd, at, SEEK_SET) != at)
            return false;
        m_offset = at;
        return true;
    }
    qint64 offset() const { return m_offset; }

private:
    int m_fd;
    QByteArray m_buffer;
    qint64 m_offset = 0;
};

// Closes the descriptor on every return path out of the scope.
class FdCloser {
public:
    explicit FdCloser(int fd)
        : m_fd(fd) {}
    ~FdCloser() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

QString failure(const QByteArray& path, int error) {
    return QFile::decodeName(path) + QStringLiteral(": ") + bytepaths::errorText(error);
}

// Returns 0 at end of file and -1 on an error other than EINTR.
ssize_t readSome(int fd, char* data, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// One Packer serves all files: done adds up bytes read across them, against the total from
// writeLzh; progress is held by reference and must outlive it.
struct Packer {
    Output& out;
    LzhMethod method;
    const std::function<bool(qint64, qint64)>& progress;
    qint64 total = 0;
    qint64 done = 0;
    QString error;
    bool cancelled = false;
    std::vector<char> chunk = std::vector<char>(size_t(kChunk));

    // An empty callback never cancels; a callback returning false sets cancelled.
    bool tick() {
        if (progress && !progress(done, total)) {
            cancelled = true;
            return false;
        }
        return true;
    }

    // Packs one open file after its header; falls back to a plain copy
    // when packing does not make it smaller.
    bool packFile(const QByteArray& path, int fd, qint64 size, MemberInfo& m) {
        // Remembered so the stored fallback can drop the packed bytes.
        const qint64 dataStart = out.offset();
        LzhEncoder encoder(method);
        QByteArray packed;
        quint16 crc = 0;
        qint64 read = 0;
        qint64 written = 0;
        bool gaveUp = false;
        for (;;) {
            const ssize_t n = readSome(fd, chunk.data(), chunk.size());
            if (n < 0) {
                error = failure(path, errno);
                return false;
            }
            if (n == 0)
                break;
            const QByteArrayView piece(chunk.data(), n);
            // The CRC is over the original bytes, not the packed ones.
            crc = crc16(piece, crc);
            read += n;
            done += n;
            encoder.feed(piece, packed);
            written += packed.size();
            if (!out.append(packed)) {
                error = failure(path, errno);
                return false;
            }
            packed.clear();
            if (!tick())
                return false;
            // Stops packing early once output is already no smaller than the file, e.g. a 1 MiB
            // file whose packed bytes reach 1 MiB. max covers a file that grew past its stat size.
            if (written >= std::max(size, read)) {
                gaveUp = true; // already no smaller than the file: store it
                break;
            }
        }
        if (!gaveUp) {
            encoder.finish(packed);
            written += packed.size();
            if (!out.append(packed)) {
                error = failure(path, errno);
                return false;
            }
            // Equal size also counts as no gain, so the file is stored.
            gaveUp = written >= read;
        }
        // Checked after reading, since the file may have grown past its earlier size.
        if (read > 0xFFFFFFFFLL) {
            error = QFile::decodeName(path) +
                    QStringLiteral(": 4 GB 以上のファイルは LZH に入れられません。");
            return false;
        }
        if (!gaveUp) {
            m = {lzhMethodId(method), quint32(written), quint32(read), m.mtime, crc};
            return true;
        }
        // Stored: read the file again from the start and copy it as it is.
        if (!out.truncate(dataStart) || ::lseek(fd, 0, SEEK_SET) != 0) {
            error = failure(path, errno);
            return false;
        }
        crc = 0;
        read = 0;
        for (;;) {
            const ssize_t n = readSome(fd, chunk.data(), chunk.size());
            if (n < 0) {
                error = failure(path, errno);
                return false;
            }
            if (n == 0)
                break;
            crc = crc16(QByteArrayView(chunk.data(), n), crc);
            read += n;
            if (!out.append(QByteArrayView(chunk.data(), n))) {
                error = failure(path, errno);
                return false;
            }
            if (!tick())
                return false;
        }
        if (read > 0xFFFFFFFFLL) {
            error = QFile::decodeName(path) +
                    QStringLiteral(": 4 GB 以上のファイルは LZH に入れられません。");
            return false;
        }
        // A stored member's packed and original sizes are the same.
        m = {QByteArrayLiteral("-lh0-"), quint32(read), quint32(read), m.mtime, crc};
        return true;
    }
};

quint32 unixTime(const struct stat& st) {
    // Times before 1970 become 0; later ones are clamped to 32 bits.
    return st.st_mtime < 0 ? 0u : quint32(std::min<qint64>(st.st_mtime, 0xFFFFFFFFLL));
}

} // namespace

LzhWriteResult writeLzh(const QByteArray& archivePath, const QList<LzhItem>& items,
                        LzhMethod method, const std::function<bool(qint64, qint64)>& progress) {
    LzhWriteResult result;
    // A relative path is joined to the current folder so parentOf gives a real folder for the
    // temporary file.
    const QByteArray target =
        archivePath.startsWith('/')
            ? archivePath
            : bytepaths::join(QFile::encodeName(QDir::currentPath()), archivePath);
    const QByteArray folder = bytepaths::parentOf(target);

    // The sizes first, for the progress total.
    qint64 total = 0;
    for (const LzhItem& item : items) {
        struct stat st {};
        // Only regular files add to the total; folders and paths that fail stat add nothing.
        if (::stat(item.diskPath.constData(), &st) == 0 && S_ISREG(st.st_mode))
            total += st.st_size;
    }

    // Same folder as the target, so the final rename stays on one file system.
    QByteArray temp = bytepaths::join(folder, "." + bytepaths::fileName(target) + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        result.error = failure(folder, errno);
        return result;
    }
    ::fchmod(
        fd, 0644 & ~[] {
            // umask is read by setting and restoring it; with umask 022 the file gets 0644, with
            // 077 it gets 0600.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
    // Set before close so fail never closes the descriptor twice.
    bool closed = false;
    // Removes the temporary file and returns a copy of result carrying the error.
    auto fail = [&](const QString& error) {
        if (!closed)
            ::close(fd);
        ::unlink(temp.constData());
        result.ok = false;
        result.error = error;
        return result;
    };

    Output out(fd);
    Packer packer{out, method, progress, total, 0, {}, false};
    Cp932Names cp932;
    // Lets the callback cancel before any work; a cancel carries an empty error.
    if (!packer.tick()) {
        result = fail(QString());
        result.cancelled = true;
        return result;
    }
    for (const LzhItem& item : items) {
        struct stat st {};
        if (::stat(item.diskPath.constData(), &st) != 0)
            return fail(failure(item.diskPath, errno));
        MemberInfo m;
        m.mtime = unixTime(st);
        if (S_ISDIR(st.st_mode)) {
            m.method = QByteArrayLiteral("-lhd-");
            if (!out.append(levelTwoHeader(m, nameHeaders(cp932, item.nameInArchive, true))))
                return fail(failure(temp, errno));
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;                  // devices and pipes have no contents to keep
        if (st.st_size > 0xFFFFFFFFLL) // the sizes in the header are 32-bit
            return fail(QFile::decodeName(item.diskPath) +
                        QStringLiteral(": 4 GB 以上のファイルは LZH に入れられません。"));
        const int in = ::open(item.diskPath.constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            return fail(failure(item.diskPath, errno));
        FdCloser closeIn(in);
        const QList<QByteArray> names = nameHeaders(cp932, item.nameInArchive, false);
        // The header's size depends only on the names: reserve it now, fill
        // it in once the sizes and the CRC are known.
        m.method = lzhMethodId(method);
        // The header goes in with zero sizes and CRC; the same names give the same length later,
        // so the patch overwrites exactly these bytes.
        const qint64 headerAt = out.offset();
        if (!out.append(levelTwoHeader(m, names)))
            return fail(failure(temp, errno));
        // packFile fills in m's method, sizes and CRC.
        if (!packer.packFile(item.diskPath, in, st.st_size, m)) {
            result = fail(packer.error);
            result.cancelled = packer.cancelled;
            return result;
        }
        if (!out.patch(headerAt, levelTwoHeader(m, names)))
            return fail(failure(temp, errno));
        ++result.files;
        result.bytesIn += m.originalSize;
    }
    // A single zero byte ends the archive; fsync runs before the rename so the data is on disk
    // first.
    if (!out.append(QByteArray(1, '\0')) || !out.flush() || ::fsync(fd) != 0)
        return fail(failure(temp, errno));
    // Includes the closing zero byte.
    result.bytesOut = out.offset();
    closed = true;
    if (::close(fd) != 0)
        return fail(failure(temp, errno));
    // rename replaces any existing target in one step.
    if (::rename(temp.constData(), target.constData()) != 0)
        return fail(failure(target, errno));
    result.ok = true;
    return result;
}

namespace {

// Depth first with entries sorted bytewise, each folder listed before its contents. lstat means
// symbolic links are not followed and, being neither folders nor regular files, are left out.
void collectBelow(const QByteArray& folder, const QString& name, QList<LzhItem>& items) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return; // the writer reports an unreadable folder's contents itself
    std::vector<QByteArray> entries;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry != "." && entry != "..")
            entries.push_back(entry);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    for (const QByteArray& entry : entries) {
        const QByteArray path = bytepaths::join(folder, entry);
        const QString child = name + u'/' + QFile::decodeName(entry);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            items.append({path, child});
            collectBelow(path, child, items);
        } else if (S_ISREG(st.st_mode)) {
            items.append({path, child});
        }
    }
}

} // namespace

// Trailing slashes are removed so fileName gives the last part. The top path uses stat, so a link
// given here is followed, unlike the links found below it.
QList<LzhItem> collectLzhItems(const QByteArray& diskPath) {
    QList<LzhItem> items;
    const QByteArray path = bytepaths::withoutTrailingSlashes(diskPath);
    const QString name = QFile::decodeName(bytepaths::fileName(path));
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {{path, name}}; // the writer names the error
    items.append({path, name});
    if (S_ISDIR(st.st_mode))
        collectBelow(path, name, items);
    return items;
}

QString lzhWriterVersion() {
    return QStringLiteral("zentalo LZH 1.0");
}

} // namespace zentalo::archiver
