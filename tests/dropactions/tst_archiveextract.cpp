/*
 * Tests ArchiveExtractor and ArchiveReader on LZH and ZIP archives built byte by byte in memory,
 * and on archives made by outside tools found on the PATH. Each test gets a fresh temporary base.
 * It holds an empty "dest" folder to extract into and an "outside" folder with a sentinel file;
 * init() creates both and cleanup() deletes them through bytepaths, so names that are not UTF-8
 * are removed too. A test writes its archive under the base, runs the extractor with chosen
 * ExtractOptions, and compares the destination's tree, file contents, permissions and reported
 * problems. Most tests end with checkNothingOutside(), which checks that nothing reached the base,
 * the sentinel folder or the system temporary directory.
 */
#include "ArchiveBytes.h"
#include "ArchiveReader.h"
#include "BytePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo::archiver;
using namespace zentalo::test;

namespace {

// ---- Small archive builders: stored members only, every field by hand, so
// that a test can put in what no archiver would write.

struct LzhMember {
    // Tests fill these fields by position in brace lists (name, data, level, mode, claimed,
    // badCrc, badChecksum, folder), so their order must not change.
    QByteArray name; // raw bytes; "\" separates at level 0
    QByteArray data;
    int level = 2;
    quint32 mode = 0;    // level 2: a Unix mode extended header
    qint64 claimed = -1; // the original size written, when not data's
    bool badCrc = false; // the data's CRC-16 off by one
    bool badChecksum = false;
    QByteArray folder = {}; // level 2: a folder name header, parts ending in 0xFF
};

QByteArray lzhMember(const LzhMember& m) {
    // The value written as the original size; claimed lets a header lie about how much data
    // follows, while the packed size stays the true data length.
    const quint64 size = m.claimed >= 0 ? quint64(m.claimed) : quint64(m.data.size());
    // Adding 1 to the true CRC-16 makes the stored value wrong for any data, and it wraps from
    // 0xFFFF to 0.
    const quint16 crc = crc16(m.data) + (m.badCrc ? 1 : 0);
    // A level 0 header holds a length byte, a checksum byte, the method, packed size, original
    // size, a fixed timestamp, the attribute, the level, a one-byte name length, the name and the
    // data CRC.
    if (m.level == 0) {
        QByteArray h = "-lh0-" + le32(quint32(m.data.size())) + le32(quint32(size)) +
                       le32(0x5A8E4C21) + char(0x20) + char(0) + char(m.name.size()) + m.name +
                       le16(crc);
        // The checksum is the byte sum, modulo 256, of every header byte after the length and
        // checksum bytes; badChecksum adds one so a reader's check fails.
        quint8 sum = 0;
        for (const char c : h)
            sum += quint8(c);
        if (m.badChecksum)
            ++sum;
        // The length byte counts only h, so the data starts at offset 2 + h.size().
        return char(h.size()) + QByteArray(1, char(sum)) + h + m.data;
    }
    // Each extended header is a type byte and its payload; the 0x00 entry must stay first because
    // its CRC bytes are patched at fixed offsets 27 and 28 below.
    QList<QByteArray> ext;
    ext << (QByteArray(1, 0x00) + le16(0)); // header CRC, filled in below
    ext << (QByteArray(1, 0x01) + m.name);
    if (!m.folder.isEmpty())
        ext << (QByteArray(1, 0x02) + m.folder);
    if (m.mode != 0)
        ext << (QByteArray(1, 0x50) + le16(m.mode));
    // Only sizes past 32 bits get the 0x42 header with both 64-bit sizes, while the base field is
    // clamped; with claimed = 1 << 50 the base field reads 0xFFFFFFFF and the real value is stored
    // only here.
    if (size > 0xFFFFFFFFu)
        ext << (QByteArray(1, 0x42) + le64(quint64(m.data.size())) + le64(size));
    // The 26 covers the 24 fixed bytes from the length through the 'U', plus the closing zero
    // length; each extended header adds its payload and its own 2-byte length. For name "a" alone
    // the total is 26 + 5 + 4 = 35.
    qsizetype total = 26;
    for (const QByteArray& e : ext)
        total += e.size() + 2;
    // A zero low byte would make the header's first byte 0, the same byte lzh() appends to end the
    // archive; the 4-byte comment header (length, type, "x") moves the total off that value.
    if ((total & 0xFF) == 0) {
        ext << (QByteArray(1, 0x3F) + "x"); // a comment moves the length off a multiple of 256
        total += 4;
    }
    // The packed size is always the true data length; the time, reserved 0x20, level 2, data CRC
    // and 'U' follow, ending at offset 24, where the first extended header's length begins.
    QByteArray h = le16(quint32(total)) + "-lh0-" + le32(quint32(m.data.size())) +
                   le32(quint32(qMin<quint64>(size, 0xFFFFFFFF))) + le32(1700000000) + char(0x20) +
                   char(2) + le16(crc) + 'U';
    for (const QByteArray& e : ext)
        h += le16(quint32(e.size() + 2)) + e;
    // A next-header length of zero ends the list of extended headers.
    h += le16(0);
    // The CRC covers the whole header while the 0x00 header's CRC field is still zero; offset 27
    // is the 24 fixed bytes, that header's 2-byte length and its type byte.
    const quint16 headerCrc = crc16(h);
    h[27] = char(headerCrc & 0xFF);
    h[28] = char(headerCrc >> 8);
    return h + m.data;
}

// The members are joined in order, and a single zero byte closes the archive.
QByteArray lzh(const QList<LzhMember>& members) {
    QByteArray out;
    for (const LzhMember& m : members)
        out += lzhMember(m);
    return out + QByteArray(1, 0);
}

// Each member is stored uncompressed, so its packed size equals its real size.
struct ZipMember {
    QByteArray name;
    QByteArray data;
    quint32 unixMode = 0; // 0: written as from DOS
    quint16 flags = 0;    // 0x800 UTF-8 name, 0x1 encrypted
};

// Writes a local header and the data for each member, collects the matching central directory
// records, and ends with the end-of-central-directory record that points back at them.
QByteArray zip(const QList<ZipMember>& members) {
    QByteArray out;
    QByteArray central;
    for (const ZipMember& m : members) {
        // Each local header's offset is kept for its central record.
        const quint32 offset = quint32(out.size());
        // Shared by the local and central headers: flags, compression 0 (stored), a zero time, a
        // fixed date, the CRC-32, both sizes and the name length.
        const QByteArray common = le16(m.flags) + le16(0) + le16(0) + le16(0x21) +
                                  le32(crc32(m.data)) + le32(quint32(m.data.size())) +
                                  le32(quint32(m.data.size())) + le16(quint32(m.name.size()));
        out += le32(0x04034b50) + le16(20) + common + le16(0) + m.name + m.data;
        // Version-made-by 0x0314 marks a Unix origin, so readers take the mode from the high 16
        // bits of the external attributes; with unixMode 0 the member looks DOS-made and carries
        // no mode.
        central += le32(0x02014b50) + le16(m.unixMode != 0 ? 0x0314 : 20) + le16(20) + common +
                   le16(0) + le16(0) + le16(0) + le16(0) + le32(m.unixMode << 16) + le32(offset) +
                   m.name;
    }
    // The end record must point to this offset, where the central directory starts.
    const quint32 at = quint32(out.size());
    // The end record gives the same member count twice, for this disk and in total, and has no
    // comment.
    return out + central + le32(0x06054b50) + le16(0) + le16(0) + le16(quint32(members.size())) +
           le16(quint32(members.size())) + le32(quint32(central.size())) + le32(at) + le16(0);
}

// ---- The file system as the tests see it.

QString linkTarget(const QString& path) {
    // readlink does not add a terminator, so only the n bytes it returns are decoded; a failure
    // gives an empty target.
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
}

// Every entry below `root`: "a/" folders, "a/b" files, "l -> t" links.
QStringList tree(const QString& root) {
    QStringList found;
    // Without FollowSymlinks the iterator does not enter linked folders, so a link appears once
    // with its target text and never with its target's contents; Hidden and System bring in dot
    // files and special entries.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink())
            found << rel + QStringLiteral(" -> ") + linkTarget(info.filePath());
        else if (info.isDir())
            found << rel + u'/';
        else
            found << rel;
    }
    // Sorting keeps comparisons independent of directory order; the tests give expected lists
    // already sorted or sort them first.
    found.sort();
    return found;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", which tests compare against to prove a
    // file was never made.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeRaw(const QByteArray& path, const QByteArray& data) {
    // POSIX calls take the path as raw bytes, so names that are not valid in the locale, such as
    // CP932 bytes, can still be written. A failed QVERIFY here only returns from this helper, but
    // the test is still marked as failed.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
    ::close(fd);
}

// Whatever a hostile name could reach outside the destination: the
// temporary root's top level.
QStringList strayInTemp() {
    QStringList stray;
    for (const QString& name :
         QDir(QDir::tempPath())
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Only names containing "evil" or starting with ".zentalo" count, so unrelated files in
        // the shared temp directory are ignored; the hostile file names in these tests use "evil".
        if (name.contains(QLatin1String("evil")) || name.startsWith(QLatin1String(".zentalo")))
            stray << name;
    }
    return stray;
}

QString run(const QString& program, const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Returns an empty string only for a normal exit with code 0 within 60 seconds; otherwise it
    // returns a message with the merged output, so comparing with QString() prints the tool's
    // complaint.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 did not finish").arg(program);
    if (p.exitCode() != 0)
        return QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(p.readAll()));
    return QString();
}

} // namespace

class TestArchiveExtract : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hostileArchives_data();
    void hostileArchives();
    void linkAlreadyInDestination();
    void sameName_data();
    void sameName();
    void cancelStopsBeforeTheNextEntry();
    void linksFromBsdtar();
    void archivesOfOtherTools_data();
    void archivesOfOtherTools();
    void isLzh_data();
    void isLzh();

private:
    // init() replaces this for every test function and data row, so each one starts from a new
    // base folder.
    std::unique_ptr<QTemporaryDir> base_;
    // The extraction target base/dest, which is empty when each test starts.
    QString dest_;
    // A sibling of dest holding only a "sentinel" file containing "keep"; anything else appearing
    // here means something escaped.
    QString outside_;
    QString archiveAt(const QByteArray& bytes, const QString& suffix);
    void checkNothingOutside();
};

void TestArchiveExtract::init() {
    base_ = std::make_unique<QTemporaryDir>();
    QVERIFY(base_->isValid());
    dest_ = base_->filePath(QStringLiteral("dest"));
    outside_ = base_->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(dest_));
    QVERIFY(QDir().mkpath(outside_));
    writeRaw(QFile::encodeName(outside_ + QStringLiteral("/sentinel")), "keep");
    // A leftover from an earlier run fails here, before the test itself can be blamed for it.
    QCOMPARE(strayInTemp(), QStringList());
}

// Qt leaves names that are not UTF-8 behind.
void TestArchiveExtract::cleanup() {
    QByteArray failed;
    int error = 0;
    // Removing by raw byte paths reaches entries with CP932 names; failed and error are output
    // parameters, and only the boolean result is checked.
    QVERIFY(zentalo::bytepaths::removeTree(QFile::encodeName(base_->path()), &failed, &error));
}

QString TestArchiveExtract::archiveAt(const QByteArray& bytes, const QString& suffix) {
    // Each call with the same suffix writes the same path, so a test holds at most one archive of
    // each kind; checkNothingOutside() allows exactly these two names.
    const QString path = base_->filePath(QStringLiteral("archive.") + suffix);
    QFile file(path);
    // qFatal stops the whole run, because a test cannot go on without its archive.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the archive");
    return path;
}

void TestArchiveExtract::checkNothingOutside() {
    // The outside folder must still hold only the sentinel, with its original bytes.
    QCOMPARE(tree(outside_), QStringList{QStringLiteral("sentinel")});
    QCOMPARE(readAll(outside_ + QStringLiteral("/sentinel")), QByteArray("keep"));
    // The base may hold only dest, outside and the two archive names; a file written next to dest,
    // for example through a "../" name, would show up here.
    QStringList top =
        QDir(base_->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    top.removeAll(QStringLiteral("archive.lzh"));
    top.removeAll(QStringLiteral("archive.zip"));
    QCOMPARE(top, (QStringList{QStringLiteral("dest"), QStringLiteral("outside")}));
    // Nothing may appear at the temp root either, which is where names climbing past the base
    // would land.
    QCOMPARE(strayInTemp(), QStringList());
}

void TestArchiveExtract::hostileArchives_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("expected"); // the destination afterwards
    QTest::addColumn<QStringList>("contents"); // "path=bytes" of files in it
    // A text in the error or in a reason; null: a clean extraction; empty:
    // any refusal (the library's own words).
    QTest::addColumn<QString>("problem");

    const QString l = QStringLiteral("lzh");
    const QString z = QStringLiteral("zip");
    const QStringList none;
    const QByteArray ok = "fine";
    // This member is extracted next to a hostile one to show whether the rest of the archive
    // survives a refusal.
    const auto fineFile = LzhMember{"fine.txt", ok};

    // The brace lists fill LzhMember by position as {name, data, level}, so the trailing 0 selects
    // a level 0 header, where "\" is the separator.
    QTest::newRow("lzh level 0 ..\\ name")
        << lzh({{"..\\evil.txt", "x", 0}, fineFile}) << l << QStringList{"fine.txt"}
        << QStringList{"fine.txt=fine"} << QStringLiteral("..");
    QTest::newRow("lzh level 2 ../ name")
        << lzh({{"sub/../../evil.txt", "x"}}) << l << none << none << QStringLiteral("..");
    QTest::newRow("zip ../ deep") << zip({{"a/b/../../../evil.txt", "x"}}) << z << none << none
                                  << QStringLiteral("..");
    // Leading separators are dropped: an absolute name lands inside.
    const QString absolute = QDir::tempPath() + QStringLiteral("/evil-absolute.txt");
    // Builds the expected tree for an absolute name placed under dest. With a temp path of "/tmp",
    // the parts give "tmp/" and "tmp/evil-absolute.txt/", and the chop turns the last entry into
    // the file "tmp/evil-absolute.txt".
    QStringList absoluteTree;
    QString at;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        at += (at.isEmpty() ? QString() : QStringLiteral("/")) + part;
        absoluteTree << at + u'/';
    }
    absoluteTree.last().chop(1);
    QTest::newRow("lzh absolute name") << lzh({{absolute.toUtf8(), "in"}}) << l << absoluteTree
                                       << QStringList{absoluteTree.last() + "=in"} << QString();
    // The leading "/" and "\" separators are all dropped here, so the file lands at the top of
    // dest.
    QTest::newRow("zip leading separators")
        << zip({{"//\\evil-root.txt", "in"}}) << z << QStringList{"evil-root.txt"}
        << QStringList{"evil-root.txt=in"} << QString();
    // A drive-letter name is refused whether or not a separator follows the colon.
    QTest::newRow("lzh C:\\ name")
        << lzh({{"C:\\evil.txt", "x", 0}}) << l << none << none << QStringLiteral("ドライブ");
    QTest::newRow("zip c: name") << zip({{"c:evil.txt", "x"}}) << z << none << none
                                 << QStringLiteral("ドライブ");
    // The "." part and the doubled separator collapse, so the name becomes dir/sub/file.txt, and
    // each folder is listed on its own.
    QTest::newRow("lzh \\ separators") << lzh({{"dir\\.\\sub\\\\file.txt", "deep", 0}}) << l
                                       << QStringList{"dir/", "dir/sub/", "dir/sub/file.txt"}
                                       << QStringList{"dir/sub/file.txt=deep"} << QString();
    // 表 and ソ end in the byte 0x5C: one folder and one file, not four.
    const QByteArray trail = cp932(QStringLiteral("表")) + "\\" + cp932(QStringLiteral("ソ.txt"));
    const QStringList trailTree{QStringLiteral("表/"), QStringLiteral("表/ソ.txt")};
    QTest::newRow("lzh level 0 CP932 0x5C")
        << lzh({{trail, "sjis", 0}}) << l << trailTree
        << QStringList{QStringLiteral("表/ソ.txt=sjis")} << QString();
    QTest::newRow("lzh level 2 CP932 0x5C")
        << lzh({{trail, "sjis"}}) << l << trailTree << QStringList{QStringLiteral("表/ソ.txt=sjis")}
        << QString();
    // What a Unix lha writes: UTF-8 where CP932 is assumed.
    QTest::newRow("lzh UTF-8 names")
        << lzh({{QStringLiteral("表.txt").toUtf8(), "utf8", 2, 0, -1, false, false,
                 QStringLiteral("ソフト").toUtf8() + '\xFF'}})
        << l << QStringList{QStringLiteral("ソフト/"), QStringLiteral("ソフト/表.txt")}
        << QStringList{QStringLiteral("ソフト/表.txt=utf8")} << QString();
    QTest::newRow("zip CP932 name without UTF-8 flag")
        << zip({{cp932(QStringLiteral("ソフト表.txt")), "sjis"}}) << z
        << QStringList{QStringLiteral("ソフト表.txt")}
        << QStringList{QStringLiteral("ソフト表.txt=sjis")} << QString();
    // Mode 0120777 is a Unix symbolic link whose data is the target text; a target that leaves
    // dest, or an absolute one, is refused and nothing is made.
    QTest::newRow("zip link out of the destination")
        << zip({{"link", "../outside", 0120777}}) << z << none << none
        << QStringLiteral("展開先の外");
    QTest::newRow("zip link to an absolute path")
        << zip({{"link", "/etc", 0120777}}) << z << none << none << QStringLiteral("絶対パス");
    // The fields fill {name, data, level 2, mode}, giving an LZH link with empty data.
    QTest::newRow("lzh link out of the destination")
        << lzh({{"lnk|../../evil", "", 2, 0120777}}) << l << none << none
        << QStringLiteral("展開先の外");
    // Once the link is refused, the name "l" is free, so the next entry makes a real folder l and
    // its file lands inside dest.
    QTest::newRow("zip link out, then a file through it")
        << zip({{"l", "../outside", 0120777}, {"l/evil.txt", "x", 0100644}}) << z
        << QStringList{"l/", "l/evil.txt"} << QStringList{"l/evil.txt=x"}
        << QStringLiteral("展開先の外");
    // The expected tree shows l as a real folder next to an empty sub, so the file was not written
    // through the link to sub.
    QTest::newRow("zip link in, then a file through it")
        << zip({{"sub/", "", 040755}, {"l", "sub", 0120777}, {"l/x.txt", "x", 0100644}}) << z
        << QStringList{"l/", "l/x.txt", "sub/"} << QStringList{"l/x.txt=x"}
        << QStringLiteral("同じ名前のフォルダ");
    // "up" points at dest itself and is kept. Read as text, "up/.." is dest too, but through the
    // link it reaches dest's parent, so esc is refused.
    QTest::newRow("zip link climbing from a link")
        << zip({{"up", ".", 0120777}, {"esc", "up/..", 0120777}}) << z << QStringList{"up -> ."}
        << none << QStringLiteral("リンクを経由");
    // A relative link that stays inside is made as a link, and the contents check reads a.txt
    // through it.
    QTest::newRow("zip safe link kept")
        << zip({{"data/a.txt", "a", 0100644}, {"docs/cur", "../data", 0120777}}) << z
        << QStringList{"data/", "data/a.txt", "docs/", "docs/cur -> ../data"}
        << QStringList{"docs/cur/a.txt=a"} << QString();
    // The file types 020000 and 060000 are character and block devices; they are skipped with a
    // reason, while a regular file next to them still comes out.
    QTest::newRow("zip character device")
        << zip({{"tty", "", 020644}, {"f", "ok", 0100644}}) << z << QStringList{"f"}
        << QStringList{"f=ok"} << QStringLiteral("特殊なファイル");
    QTest::newRow("zip block device")
        << zip({{"disk", "", 060644}}) << z << none << none << QStringLiteral("特殊なファイル");
    // Under SameName::Replace the second a.txt overwrites the first without asking.
    QTest::newRow("zip duplicate names: the later one replaces")
        << zip({{"a.txt", "one"}, {"a.txt", "two"}}) << z << QStringList{"a.txt"}
        << QStringList{"a.txt=two"} << QString();
    // Cutting 2000 bytes leaves big.bin's data short; the empty expected tree shows that even
    // fine.txt, which comes before the damage, does not remain in dest.
    QByteArray truncated = lzh({fineFile, {"big.bin", QByteArray(4000, 'b')}});
    truncated.chop(2000);
    QTest::newRow("lzh truncated") << truncated << l << none << none << QStringLiteral("");
    // The fields run up to badChecksum, giving a level 0 member whose header checksum is off by
    // one; as above, nothing remains.
    QTest::newRow("lzh header checksum wrong")
        << lzh({fineFile, {"bad.txt", "x", 0, 0, -1, false, true}}) << l << none << none
        << QStringLiteral("");
    // Unlike the two cases above, a bad data CRC loses only crc.txt, and fine.txt stays.
    QTest::newRow("lzh data CRC error")
        << lzh({fineFile, {"crc.txt", "damaged", 2, 0, -1, true}}) << l << QStringList{"fine.txt"}
        << QStringList{"fine.txt=fine"} << QStringLiteral("データが壊れています");
    // A claimed size of 2^50 uses the 64-bit size header; it must be refused for lack of space,
    // and nothing is written.
    QTest::newRow("lzh size bomb") << lzh({{"bomb.bin", "tiny", 2, 0, qint64(1) << 50}}) << l
                                   << none << none << QStringLiteral("空き容量");
    // Claiming 4 bytes while 100 follow is refused, and so is the reverse case below, which claims
    // 100 while 4 follow.
    QTest::newRow("lzh more data than claimed")
        << lzh({{"liar.bin", QByteArray(100, 'z'), 2, 0, 4}}) << l << none << none
        << QStringLiteral("大きさを超える");
    QTest::newRow("lzh less data than claimed")
        << lzh({{"short.bin", "four", 2, 0, 100}}) << l << none << none << QStringLiteral("短く");
    // Flag 0x1 marks the entry as encrypted even though its data is plain; only that entry is
    // refused.
    QTest::newRow("zip encrypted entry")
        << zip({{"secret.txt", QByteArray(20, 's'), 0, 0x1}, {"open.txt", "o"}}) << z
        << QStringList{"open.txt"} << QStringList{"open.txt=o"} << QStringLiteral("暗号化");
}

void TestArchiveExtract::hostileArchives() {
    QFETCH(QByteArray, archive);
    QFETCH(QString, suffix);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, contents);
    QFETCH(QString, problem);

    // Replace keeps duplicate names from reaching an ask callback; the remaining option fields are
    // left at their defaults.
    const ExtractResult result =
        ArchiveExtractor(archiveAt(archive, suffix), dest_, {SameName::Replace, {}, {}}).run();

    // The top-level error and every skipped or failed entry are joined into one text, so a row's
    // problem can match any of them and a failure message shows them all.
    QStringList reasons{result.error};
    for (const ExtractProblem& p : result.skipped + result.failures)
        reasons << p.path + QStringLiteral(": ") + p.reason;
    const QString said = reasons.join(u'\n');
    // A null problem requires success; an empty but non-null problem is contained in any text, so
    // any refusal passes.
    if (problem.isNull())
        QVERIFY2(result.ok(), qPrintable(said));
    else
        QVERIFY2(!result.ok() && said.contains(problem), qPrintable(said));

    // Sorted to match tree(), which sorts its own result.
    expected.sort();
    QCOMPARE(tree(dest_), expected);
    for (const QString& pair : contents) {
        const QString path = pair.section(u'=', 0, 0);
        // Everything after the first "=" is the expected content.
        QCOMPARE(readAll(dest_ + u'/' + path), pair.section(u'=', 1).toUtf8());
        // Never writable by others, whatever the archive said.
        QCOMPARE(QFileInfo(dest_ + u'/' + path).permissions() & QFile::WriteOther,
                 QFileDevice::Permissions());
    }
    // This runs for every row, including the ones expected to succeed.
    checkNothingOutside();
}

// A link the user already has in the destination is not followed either.
void TestArchiveExtract::linkAlreadyInDestination() {
    // A link dest/pre pointing to ../outside exists before extraction, as if the user had made it.
    QVERIFY(QFile::link(QStringLiteral("../outside"), dest_ + QStringLiteral("/pre")));
    // The file entry through pre comes first and must fail; the plain "pre" entry then meets the
    // link.
    const QString archive = archiveAt(zip({{"pre/evil.txt", "x"}, {"pre", "y"}}), "zip");
    const ExtractResult result =
        ArchiveExtractor(archive, dest_, {SameName::Replace, {}, {}}).run();
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().path, QStringLiteral("pre/evil.txt"));
    // The second entry replaces the link itself, never its target.
    QCOMPARE(tree(dest_), QStringList{"pre"});
    QCOMPARE(readAll(dest_ + QStringLiteral("/pre")), QByteArray("y"));
    checkNothingOutside();
}

void TestArchiveExtract::sameName_data() {
    QTest::addColumn<int>("policy");
    // Answers are used front to back, one for each question asked.
    QTest::addColumn<QList<int>>("answers"); // SameNameAnswer, in the order asked
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("contents"); // a.txt, b.txt, c.txt afterwards
    QTest::addColumn<bool>("cancelled");

    const int ask = int(SameName::Ask);
    const int replace = int(SameName::Replace);
    const int r = int(SameNameAnswer::Replace);
    const int all = int(SameNameAnswer::ReplaceAll);
    const int skip = int(SameNameAnswer::Skip);
    const int cancel = int(SameNameAnswer::Cancel);
    // The Replace policy never asks, and no row asks about c.txt, because no file had that name
    // beforehand.
    QTest::newRow("replace") << replace << QList<int>{} << QStringList{}
                             << QStringList{"new-a", "new-b", "new-c"} << false;
    QTest::newRow("ask: replace, skip")
        << ask << QList<int>{r, skip} << QStringList{"a.txt", "b.txt"}
        << QStringList{"new-a", "old-b", "new-c"} << false;
    // ReplaceAll answers the first question and covers b.txt as well.
    QTest::newRow("ask: replace all asks once") << ask << QList<int>{all} << QStringList{"a.txt"}
                                                << QStringList{"new-a", "new-b", "new-c"} << false;
    // Cancelling at a.txt leaves both old files and stops before c.txt, which stays "<missing>".
    QTest::newRow("ask: cancel stops") << ask << QList<int>{cancel} << QStringList{"a.txt"}
                                       << QStringList{"old-a", "old-b", "<missing>"} << true;
}

void TestArchiveExtract::sameName() {
    QFETCH(int, policy);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, contents);
    QFETCH(bool, cancelled);

    // These two old files clash with the archive's a.txt and b.txt; c.txt has no counterpart.
    writeRaw(QFile::encodeName(dest_ + "/a.txt"), "old-a");
    writeRaw(QFile::encodeName(dest_ + "/b.txt"), "old-b");
    const QString archive =
        archiveAt(zip({{"a.txt", "new-a"}, {"b.txt", "new-b"}, {"c.txt", "new-c"}}), "zip");
    QStringList questions;
    ExtractOptions options;
    options.sameName = SameName(policy);
    // Records each path asked about and hands out answers in order; once they run out it answers
    // Skip, so an extra question changes the contents as well as the asked list.
    options.ask = [&](const QString& path) {
        questions << path;
        return answers.isEmpty() ? SameNameAnswer::Skip : SameNameAnswer(answers.takeFirst());
    };
    const ExtractResult result = ArchiveExtractor(archive, dest_, options).run();

    QCOMPARE(questions, asked);
    QCOMPARE(result.cancelled, cancelled);
    QCOMPARE((QStringList{readAll(dest_ + "/a.txt"), readAll(dest_ + "/b.txt"),
                          readAll(dest_ + "/c.txt")}),
             contents);
    checkNothingOutside();
}

void TestArchiveExtract::cancelStopsBeforeTheNextEntry() {
    const QString archive = archiveAt(lzh({{"one.txt", "1"}, {"two.txt", "2"}}), "lzh");
    ExtractOptions options;
    // This turns true once one.txt exists, so it must be checked between entries for two.txt to be
    // left out.
    options.cancelled = [&]() { return QFileInfo::exists(dest_ + "/one.txt"); };
    const ExtractResult result = ArchiveExtractor(archive, dest_, options).run();
    QVERIFY(result.cancelled);
    QCOMPARE(result.extracted, QStringList{"one.txt"});
    QCOMPARE(tree(dest_), QStringList{"one.txt"});
}

// Links as a real archiver stores them in a ZIP: only the one that stays
// inside is made.
void TestArchiveExtract::linksFromBsdtar() {
    if (QStandardPaths::findExecutable("bsdtar").isEmpty())
        QSKIP("bsdtar is not installed");
    // The source holds a file, an "inside" link to it, a link climbing from data/ to the real
    // outside folder, and a link holding outside's absolute path.
    const QString source = base_->filePath("source");
    QVERIFY(QDir().mkpath(source + "/data"));
    writeRaw(QFile::encodeName(source + "/data/a.txt"), "a");
    QVERIFY(QFile::link("data/a.txt", source + "/inside"));
    QVERIFY(QFile::link("../../outside", source + "/data/escape"));
    QVERIFY(QFile::link(outside_, source + "/absolute"));
    const QString archive = base_->filePath("links.zip");
    // data is added as a folder, so data/escape goes into the archive with it.
    QCOMPARE(
        run("bsdtar", {"--format", "zip", "-cf", archive, "data", "inside", "absolute"}, source),
        QString());
    const ExtractResult result = ArchiveExtractor(archive, dest_, {}).run();
    // The escape and absolute links are the two skipped entries, and they set refusedAny.
    QCOMPARE(result.skipped.size(), 2);
    QVERIFY(result.refusedAny);
    QCOMPARE(tree(dest_), (QStringList{"data/", "data/a.txt", "inside -> data/a.txt"}));
    QCOMPARE(readAll(dest_ + "/inside"), QByteArray("a"));
    // The archive and source are removed first, because checkNothingOutside() allows only dest,
    // outside and the archive.* names in the base.
    QVERIFY(QFile::remove(archive));
    QVERIFY(QDir(source).removeRecursively());
    checkNothingOutside();
}

// What other archivers write comes out byte for byte, with its names.
void TestArchiveExtract::archivesOfOtherTools_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("cp932Names"); // the source tree's names as CP932 bytes

    QTest::newRow("jlha level 0 lh5") << "jlha" << QStringList{"a0o5y"} << false;
    QTest::newRow("jlha level 1 lh6") << "jlha" << QStringList{"a1o6y"} << false;
    QTest::newRow("jlha level 2 lh7") << "jlha" << QStringList{"a2o7y"} << false;
    QTest::newRow("zip CP932 names") << "zip" << QStringList{"-r", "-X", "-q"} << true;
    QTest::newRow("zip UTF-8 names without the flag") << "zip" << QStringList{"-X", "-q"} << false;
    QTest::newRow("7zz UTF-8 names")
        << "7zz" << QStringList{"a", "-tzip", "-mcu=on", "-bd"} << false;
}

void TestArchiveExtract::archivesOfOtherTools() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(bool, cp932Names);
    // A row whose tool is missing is skipped rather than failed.
    if (QStandardPaths::findExecutable(program).isEmpty())
        QSKIP("the archiver is not installed");

    // A tree with what trips a reader up: 0x5C second bytes, a folder, an
    // empty file and data that packs well and badly.
    const QStringList names{QStringLiteral("表示.txt"), QStringLiteral("ソース/データ.bin"),
                            QStringLiteral("empty"), QStringLiteral("sub/深い/x.txt")};
    // 70000 bytes that mix the top byte of a linear congruential generator on every third
    // position, which packs badly, with the repeating i % 251 elsewhere.
    QByteArray binary;
    quint32 seed = 12345;
    for (int i = 0; i < 70000; ++i) {
        seed = seed * 1103515245 + 12345;
        binary += char(i % 3 == 0 ? seed >> 24 : i % 251);
    }
    // These contents match names by index; the text repeated 800 times packs well, and the empty
    // entry checks a zero-length member.
    const QList<QByteArray> data{QByteArray("表示の中身\r\n").repeated(800), binary, QByteArray(),
                                 "x"};
    const QString source = base_->filePath("source");
    // The on-disk byte path of a name, in CP932 when the row asks for it; the extractor must then
    // turn those bytes back into the Unicode names compared below.
    const auto raw = [&](const QString& name) {
        return QFile::encodeName(source) + '/' + (cp932Names ? cp932(name) : name.toUtf8());
    };
    QVERIFY(QDir().mkpath(source));
    ::mkdir(raw(QStringLiteral("ソース")).constData(), 0755);
    ::mkdir(raw(QStringLiteral("sub")).constData(), 0755);
    ::mkdir(raw(QStringLiteral("sub/深い")).constData(), 0755);
    // The folders are made first, so writeRaw can create each file inside them; every file then
    // gets the same timestamp.
    for (qsizetype i = 0; i < names.size(); ++i) {
        writeRaw(raw(names[i]), data[i]);
        // A whole second apart from now, stored and brought back.
        const timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
        ::utimensat(AT_FDCWD, raw(names[i]).constData(), times, 0);
    }
    const QString archive = base_->filePath(program == "jlha" ? "tool.lzh" : "tool.zip");
    // With CP932 names the tool is given "." and walks the tree itself, since those byte names
    // cannot be passed as QString arguments.
    QStringList members = cp932Names ? QStringList{"."} : names;
    QCOMPARE(run(program, args + QStringList{archive} + members, source), QString());

    const ExtractResult result = ArchiveExtractor(archive, dest_, {}).run();
    QVERIFY2(result.ok(), qPrintable(result.error));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = dest_ + u'/' + names[i];
        QCOMPARE(readAll(path), data[i]);
        // The 2-second tolerance allows for the DOS time that ZIP stores, which counts in 2-second
        // steps.
        QVERIFY2(qAbs(QFileInfo(path).lastModified().toSecsSinceEpoch() - 1600000000) <= 2,
                 qPrintable(names[i]));
        // Group and others never get write permission after extraction.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
    }
    // test() returns its problems as a list, and an empty list means every member checked out.
    QCOMPARE(ArchiveReader(archive).test(), QStringList());
    // The packed sizes as another reader sees them.
    QProcess list;
    // 7zz's technical listing prints "Packed Size = " lines, and the 14 characters of that prefix
    // are cut off before the number is parsed.
    list.start(QStringLiteral("7zz"), {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    QVERIFY(list.waitForFinished(60000));
    QList<qint64> expected;
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Packed Size = "))
            expected << line.mid(14).trimmed().toLongLong();
    }
    QList<qint64> packed;
    for (const ArchiveEntry& entry : ArchiveReader(archive).list().entries)
        packed << entry.packedSize;
    // ArchiveReader must report the same packed sizes, in the same order as 7zz, for every tool,
    // including the jlha archives.
    QCOMPARE(packed, expected);
}

void TestArchiveExtract::isLzh_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("level 0") << lzh({{"a", "x", 0}}) << true;
    QTest::newRow("level 2") << lzh({{"a", "x"}}) << true;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("zip") << zip({{"a", "x"}}) << false;
    QTest::newRow("checksum wrong") << lzh({{"a", "x", 0, 0, -1, false, true}}) << false;
    QByteArray badHeaderCrc = lzh({{"a", "x"}});
    // Byte 27 is the low byte of the level 2 header CRC, so flipping one bit there breaks only
    // that check.
    badHeaderCrc[27] = char(badHeaderCrc[27] ^ 1);
    QTest::newRow("level 2 header CRC wrong") << badHeaderCrc << false;
    QTest::newRow("text") << QByteArray("just some text that is long enough to be a header")
                          << false;
    QByteArray cut = lzh({{"name.txt", "data"}});
    // Twenty bytes end before the 24 fixed bytes of a level 2 header are complete.
    QTest::newRow("header cut short") << cut.left(20) << false;
}

void TestArchiveExtract::isLzh() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    // isLzh takes a path, so the bytes are first written through archiveAt, including the empty
    // archive.
    QCOMPARE(ArchiveReader::isLzh(archiveAt(bytes, "lzh")), valid);
}

// Runs the tests with a QCoreApplication and no GUI; the moc output for the Q_OBJECT class is
// included below.
QTEST_GUILESS_MAIN(TestArchiveExtract)
#include "tst_archiveextract.moc"
