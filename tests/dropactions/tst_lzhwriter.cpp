/*
 * Tests the LZH archive writer against outside readers: each named case builds files on disk,
 * writeLzh packs them, and every installed reader tests, lists or unpacks the archive so names and
 * bytes can be checked against what was written. archiveFor writes one archive per method and case
 * into the shared temporary folder and reuses it for every later row, while m_entries keeps each
 * case's expected entries so the source files are built only once. Other slots check the CRC
 * helper, which method the first header records, failures that must leave no file behind, and how
 * collectLzhItems names a dropped folder's contents. Rows whose reader is not installed are
 * skipped, not failed.
 */
#include "LzhCrc.h"
#include "LzhWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo::archiver;

namespace {

// One entry as it should come out of the archive: folders have no data.
struct Entry {
    QString name;
    bool folder = false;
    QByteArray data;
};

using Entries = QList<Entry>;

// Creates missing parent folders first, so callers can name nested paths; returns false when the
// file cannot be opened or fewer bytes than given were written.
bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Bytes in which no three-byte string repeats (every byte pair occurs once),
// so the packer finds no match at all in them.
QByteArray withoutRepeats(int size) {
    QByteArray out;
    // The whole sequence is 256 + 2 × (255 × 256 / 2) = 65536 bytes, so any size up to that is
    // served in full; a larger size still returns only those 65536 bytes.
    for (int a = 0; a < 256; ++a) {
        out.append(char(a));
        for (int b = a + 1; b < 256; ++b) {
            out.append(char(a));
            out.append(char(b));
        }
    }
    return out.left(size);
}

// Returns exactly `size` bytes of numbered lines, each of 3 to 14 words (bounded(12) gives 0 to
// 11) from a list mixing ASCII and UTF-8 Japanese, with 64 random bytes after every 97th line; the
// fixed seed gives the same bytes on every run.
QByteArray mixedText(qsizetype size) {
    static const char* const words[] = {"the",    "archive", "of",       "files",  "表計算",
                                        "データ", "lorem",   "ipsum",    "window", "match",
                                        "0x5C",   "ソース",  "distance", "block",  "\t",
                                        "=",      "{",       "}",        "return"};
    QRandomGenerator random(42);
    QByteArray out;
    // The loop stops only after a whole line, so the buffer overshoots `size` by up to a line
    // before the truncate below.
    out.reserve(size + 64);
    int line = 0;
    while (out.size() < size) {
        out += QByteArray::number(++line) + ": ";
        const int count = 3 + int(random.bounded(12));
        for (int i = 0; i < count; ++i) {
            out += words[random.bounded(int(std::size(words)))];
            out += ' ';
        }
        if (line % 97 == 0) { // a little binary noise now and then
            for (int i = 0; i < 64; ++i)
                out += char(random.bounded(256));
        }
        out += '\n';
    }
    out.truncate(size);
    return out;
}

// Builds a case's files under `root`; returns what the archive must hold.
Entries makeCase(const QString& name, const QString& root) {
    Entries entries;
    // Each helper both creates the item on disk and records it, so the entries come out in
    // creation order, which is also the order handed to writeLzh through itemsFor.
    auto file = [&](const QString& path, const QByteArray& data) {
        writeFile(root + u'/' + path, data);
        entries.append({path, false, data});
    };
    auto folder = [&](const QString& path) {
        QDir().mkpath(root + u'/' + path);
        entries.append({path, true, {}});
    };
    // A name matching no branch yields an empty list and no files.
    if (name == u"empty") {
        file(QStringLiteral("empty.txt"), {});
    } else if (name == u"one byte") {
        file(QStringLiteral("one.txt"), "x");
    } else if (name == u"block boundary") {
        // 65535 literal tokens fill the first block; a long run packs the rest.
        file(QStringLiteral("boundary.bin"), withoutRepeats(65535) + QByteArray(200000, '\0'));
    } else if (name == u"repetitive") {
        // Two members: one long run of a single byte, and a 17-byte line repeated 20000 times,
        // 340000 bytes in all.
        file(QStringLiteral("runs.bin"), QByteArray(300000, 'a'));
        file(QStringLiteral("pattern.txt"), QByteArray("0123456789abcdef\n").repeated(20000));
    } else if (name == u"two letters") {
        // 'a' and 'u' with the 19 unused bytes between them: the run of
        // exactly 19 zero code lengths has a form of its own.
        QByteArray data(60000, 'a');
        // A fixed seed keeps the mix of 'a' and 'u' the same on every run.
        QRandomGenerator random(3);
        for (char& c : data)
            c = random.bounded(2) ? 'a' : 'u';
        file(QStringLiteral("au.txt"), data);
    } else if (name == u"random") {
        // Seeded random bytes that do not pack; methodChoice expects them stored as they are.
        QByteArray data(100000, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& c : data)
            c = char(random.bounded(256));
        file(QStringLiteral("random.bin"), data);
    } else if (name == u"10 MB text") {
        file(QStringLiteral("text.txt"), mixedText(10 * 1024 * 1024));
    } else if (name == u"folder tree") {
        QString path = QStringLiteral("tree");
        folder(path);
        // Twelve folders nested one inside the other, each with a file of "level " repeated depth
        // × 50 times, e.g. 6 × 600 = 3600 bytes at depth 12.
        for (int depth = 1; depth <= 12; ++depth) {
            path += QStringLiteral("/d%1").arg(depth);
            folder(path);
            file(path + QStringLiteral("/f%1.txt").arg(depth),
                 QByteArray("level ").repeated(depth * 50));
        }
        // An empty folder must still come out of the archive as an entry of its own.
        folder(QStringLiteral("tree/empty"));
    } else if (name == u"Japanese names") {
        // Non-ASCII names in folders and at the top; readers that take names as raw bytes are not
        // asked about these (see roundTrip).
        folder(QStringLiteral("ソース"));
        file(QStringLiteral("ソース/表計算.txt"), "表\n");
        folder(QStringLiteral("ソース/①"));
        file(QStringLiteral("ソース/①/中.txt"), "maru\n");
        file(QStringLiteral("①番.txt"), "1\n");
        file(QStringLiteral("¥100.txt"), "yen\n");
        file(QStringLiteral("絵文字😀.txt"), "emoji\n");
        // A header of exactly 256 bytes needs its padding byte.
        file(QString(211, u'p') + QStringLiteral(".txt"), "pad\n");
    }
    return entries;
}

// Pairs each entry's source path, in the local 8-bit encoding, with its name inside the archive,
// keeping the order of the entries.
QList<LzhItem> itemsFor(const Entries& entries, const QString& root) {
    QList<LzhItem> items;
    for (const Entry& e : entries)
        items.append({QFile::encodeName(root + u'/' + e.name), e.name});
    return items;
}

struct Run {
    int exitCode = -1;
    QByteArray output;
};

// Runs a reader with LC_ALL set to C.UTF-8, so it prints and writes names as UTF-8 whatever the
// host locale; stderr is merged so the output also carries error text for failure messages.
Run run(const QString& program, const QStringList& args, const QString& dir = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!dir.isEmpty())
        process.setWorkingDirectory(dir);
    process.start(program, args);
    // A process that fails to start or runs past 120 seconds yields the default Run, whose exit
    // code of -1 fails the later exit-code checks.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), process.readAll()};
}

// Every entry extracted under `dir` with the same bytes.
QString compareTree(const Entries& entries, const QString& dir) {
    for (const Entry& e : entries) {
        const QString path = dir + u'/' + e.name;
        const QFileInfo info(path);
        if (!info.exists())
            return QStringLiteral("missing: ") + e.name;
        if (info.isDir() != e.folder)
            return QStringLiteral("wrong kind: ") + e.name;
        if (!e.folder) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != e.data)
                return QStringLiteral("different data: ") + e.name;
        }
    }
    return {};
}

} // namespace

// Its slots share one temporary folder for sources, archives and extractions; cleanupTestCase
// clears it after the last slot.
class TestLzhWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QMap<QString, QString> m_archives; // "method/case" -> archive path
    QMap<QString, Entries> m_entries;

    // Writes each case's archive once for all the tools that read it.
    QString archiveFor(const QString& caseName, LzhMethod method, Entries* entries) {
        // The key is the method id followed by the case name, so each method gets its own archive
        // of the same case.
        const QString key = QString::fromLatin1(lzhMethodId(method)) + caseName;
        if (!m_archives.contains(key)) {
            const QString root = m_dir.path() + QStringLiteral("/src/") + caseName;
            // The source root depends on the case alone, so every method packs the same files on
            // disk.
            if (!m_entries.contains(caseName))
                m_entries.insert(caseName, makeCase(caseName, root));
            // Archives are numbered by how many exist so far: 0.lzh, 1.lzh and so on.
            const QString archive = m_dir.path() + QStringLiteral("/%1.lzh").arg(m_archives.size());
            const LzhWriteResult result = writeLzh(
                QFile::encodeName(archive), itemsFor(m_entries.value(caseName), root), method);
            // A failed write only warns; the key is still stored, so the archive is not tried
            // again and the caller's existence check or reader then fails.
            if (!result.ok)
                qWarning() << result.error;
            m_archives.insert(key, archive);
        }
        *entries = m_entries.value(caseName);
        return m_archives.value(key);
    }

private Q_SLOTS:
    // lhasa leaves names that are not UTF-8, which QDir cannot remove.
    void cleanupTestCase() {
        std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString());
    }

    void crc_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("crc");
        // The second row feeds the same nine bytes in two calls, so the value handed from the
        // first call must carry over into the second.
        QTest::newRow("check string") << QByteArray("123456789") << QByteArray() << 0xBB3D;
        QTest::newRow("in two pieces") << QByteArray("1234") << QByteArray("56789") << 0xBB3D;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << 0;
    }
    void crc() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, crc);
        // The first crc16 call starts from its default; its result is the starting value of the
        // second.
        QCOMPARE(crc16(second, crc16(first)), quint16(crc));
    }

    // Each reader lists the right names and unpacks the same bytes.
    void roundTrip_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("caseName");
        const QStringList cases = {
            QStringLiteral("empty"),          QStringLiteral("one byte"),
            QStringLiteral("block boundary"), QStringLiteral("repetitive"),
            QStringLiteral("random"),         QStringLiteral("folder tree"),
            QStringLiteral("two letters"),    QStringLiteral("Japanese names")};
        const QStringList tools = {QStringLiteral("lhasa"), QStringLiteral("7zz"),
                                   QStringLiteral("bsdtar")};
        const QList<LzhMethod> methods = {LzhMethod::Lh5, LzhMethod::Lh6, LzhMethod::Lh7};
        // Every reader gets each method with each of the eight cases, and the 10 MB text with
        // -lh7- only: 25 rows per reader.
        for (const QString& tool : tools) {
            for (LzhMethod method : methods) {
                for (const QString& c : cases)
                    QTest::addRow("%s %s %s", qPrintable(tool), lzhMethodId(method).constData(),
                                  qPrintable(c))
                        << tool << int(method) << c;
            }
            QTest::addRow("%s -lh7- 10 MB text", qPrintable(tool))
                << tool << int(LzhMethod::Lh7) << QStringLiteral("10 MB text");
        }
        // jlha starts a Java machine each time: a few cases only.
        const QString jlha = QStringLiteral("jlha");
        QTest::newRow("jlha -lh5- repetitive")
            << jlha << int(LzhMethod::Lh5) << QStringLiteral("repetitive");
        QTest::newRow("jlha -lh6- block boundary")
            << jlha << int(LzhMethod::Lh6) << QStringLiteral("block boundary");
        QTest::newRow("jlha -lh7- folder tree")
            << jlha << int(LzhMethod::Lh7) << QStringLiteral("folder tree");
        QTest::newRow("jlha -lh7- 10 MB text")
            << jlha << int(LzhMethod::Lh7) << QStringLiteral("10 MB text");
    }
    void roundTrip() {
        QFETCH(QString, tool);
        QFETCH(int, method);
        QFETCH(QString, caseName);
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP("the reader is not installed");
        Entries entries;
        const QString archive = archiveFor(caseName, LzhMethod(method), &entries);
        QVERIFY(QFile::exists(archive));
        // A random suffix gives each row its own output folder, so one row's files cannot satisfy
        // another's checks.
        const QString out = m_dir.path() + QStringLiteral("/out-") +
                            QString::number(QRandomGenerator::global()->generate());
        QVERIFY(QDir().mkpath(out));

        Run test;
        Run extract;
        if (tool == u"lhasa") {
            // lhasa and 7zz first test the archive, which checks every member; the exit code of
            // that test must be zero.
            test = run(tool, {QStringLiteral("t"), archive});
            QVERIFY2(test.exitCode == 0, test.output.constData());
            // lhasa extracts into its working directory, so the output folder is passed as `dir`.
            extract = run(tool, {QStringLiteral("xq"), archive}, out);
        } else if (tool == u"7zz") {
            test = run(tool, {QStringLiteral("t"), archive});
            QVERIFY2(test.exitCode == 0, test.output.constData());
            extract = run(tool, {QStringLiteral("x"), QStringLiteral("-o") + out, archive});
        } else if (tool == u"bsdtar") {
            // bsdtar reads the header names as CP932; its listing must contain each expected name
            // once converted to UTF-8.
            test = run(tool, {QStringLiteral("--options"), QStringLiteral("hdrcharset=CP932"),
                              QStringLiteral("-tf"), archive});
            QVERIFY2(test.exitCode == 0, test.output.constData());
            for (const Entry& e : entries)
                QVERIFY2(test.output.contains(e.name.toUtf8()), qPrintable(e.name));
            extract = run(tool, {QStringLiteral("--options"), QStringLiteral("hdrcharset=CP932"),
                                 QStringLiteral("-xf"), archive, QStringLiteral("-C"), out});
        } else {
            // jlha runs without a separate test, so its extract output is searched for "CRC" and
            // for "rror", which matches both "Error" and "error".
            extract = run(tool, {QStringLiteral("x"), archive}, out);
            QVERIFY2(!extract.output.contains("CRC") && !extract.output.contains("rror"),
                     extract.output.constData());
        }
        QVERIFY2(extract.exitCode == 0, extract.output.constData());
        if (tool == u"lhasa" || tool == u"7zz") {
            // These two take names as raw bytes (7zz even splits them at a
            // 0x5C byte, lhasa folds the case of DOS-looking names): only
            // ASCII names can be found again. Their test runs have checked
            // every member's CRC, and bsdtar and jlha check the names.
            entries.removeIf([](const Entry& e) {
                return std::any_of(e.name.begin(), e.name.end(),
                                   [](QChar c) { return c.unicode() >= 0x80; });
            });
        }
        // After the filter above, lhasa and 7zz rows compare only entries whose names are all
        // ASCII; the other readers compare every entry.
        const QString mismatch = compareTree(entries, out);
        QVERIFY2(mismatch.isEmpty(),
                 qPrintable(mismatch + u'\n' + QString::fromUtf8(extract.output)));
    }

    // Packed members shrink; random data is stored as it is.
    void methodChoice_data() {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("random") << QStringLiteral("random") << QByteArray("-lh0-");
        QTest::newRow("one byte") << QStringLiteral("one byte") << QByteArray("-lh0-");
        QTest::newRow("repetitive") << QStringLiteral("repetitive") << QByteArray("-lh6-");
    }
    // Reads the -lh6- archive of a case and checks the five bytes from offset 2, where the first
    // header holds its method id: the random and one-byte members are stored as -lh0-, and the
    // repetitive case's first member packed as -lh6-.
    void methodChoice() {
        QFETCH(QString, caseName);
        QFETCH(QByteArray, stored);
        Entries entries;
        QFile archive(archiveFor(caseName, LzhMethod::Lh6, &entries));
        QVERIFY(archive.open(QIODevice::ReadOnly));
        const QByteArray bytes = archive.readAll();
        QCOMPARE(bytes.mid(2, 5), stored);
        // The last byte of the archive must be zero.
        QCOMPARE(bytes.back(), '\0');
    }

    // A destination the archive cannot be written in: no archive, no
    // temporary file, and the error names the folder.
    void unwritableFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << QStringLiteral("read-only");
        QTest::newRow("missing folder") << QStringLiteral("missing");
        QTest::newRow("a file in the way") << QStringLiteral("file");
    }
    void unwritableFolder() {
        QFETCH(QString, kind);
        // The read-only row runs only without root rights, since root's writes ignore the folder's
        // mode.
        if (kind == u"read-only" && geteuid() == 0)
            QSKIP("root writes anywhere");
        const QString parent = m_dir.path() + QStringLiteral("/dest-") + kind;
        QVERIFY(QDir().mkpath(parent));
        const QString folder = parent + QStringLiteral("/target");
        // Three setups of `target`: a folder with mode 0555, never created, or a regular file in
        // its place.
        if (kind == u"read-only")
            QVERIFY(QDir().mkpath(folder) &&
                    chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        else if (kind == u"file")
            QVERIFY(writeFile(folder, "not a folder"));
        QVERIFY(writeFile(m_dir.path() + QStringLiteral("/in.txt"), "data"));
        // The archive is asked for inside `target`, so the write has to fail before any member is
        // read.
        const LzhWriteResult result =
            writeLzh(QFile::encodeName(folder + QStringLiteral("/a.lzh")),
                     {{QFile::encodeName(m_dir.path() + QStringLiteral("/in.txt")),
                       QStringLiteral("in.txt")}},
                     LzhMethod::Lh5);
        // The mode is restored before any check, because a failing check returns at once and would
        // leave a folder the cleanup cannot empty.
        if (kind == u"read-only")
            chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith(folder + QStringLiteral(": ")), qPrintable(result.error));
        // For the read-only row the folder itself must be empty; otherwise the parent must hold
        // nothing, or only the file named `target`.
        const QStringList left =
            QDir(kind == u"read-only" ? folder : parent)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, kind == u"file" ? QStringList{QStringLiteral("target")} : QStringList());
    }

    // A missing input and a cancel both leave nothing behind.
    void abandoned() {
        const QString folder = m_dir.path() + QStringLiteral("/abandoned");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/in.txt"), QByteArray(100000, 'z')));
        const QByteArray archive = QFile::encodeName(folder + QStringLiteral("/a.lzh"));
        const QByteArray input = QFile::encodeName(folder + QStringLiteral("/in.txt"));

        // The input path gets "-gone" appended so it does not exist; the error must name that
        // path.
        LzhWriteResult result =
            writeLzh(archive, {{input + "-gone", QStringLiteral("gone")}}, LzhMethod::Lh7);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("in.txt-gone")), qPrintable(result.error));

        // The callback returns true only while `done` is 0 and false on any later call, and the
        // write must end reported as cancelled.
        result = writeLzh(archive, {{input, QStringLiteral("in.txt")}}, LzhMethod::Lh7,
                          [](qint64 done, qint64) { return done == 0; });
        QVERIFY(!result.ok);
        QVERIFY(result.cancelled);
        // Afterwards only the input file may remain: no archive and no temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("in.txt")});
    }

    // A dropped folder brings everything below it, named from itself down.
    void collect() {
        const QString root = m_dir.path() + QStringLiteral("/drop");
        // The tree holds b.txt, a/c.txt and a symbolic link `link` pointing at folder a.
        QVERIFY(writeFile(root + QStringLiteral("/top/b.txt"), "b"));
        QVERIFY(writeFile(root + QStringLiteral("/top/a/c.txt"), "c"));
        QVERIFY(QFile::link(root + QStringLiteral("/top/a"), root + QStringLiteral("/top/link")));
        QStringList names;
        for (const LzhItem& item :
             collectLzhItems(QFile::encodeName(root + QStringLiteral("/top/"))))
            names << item.nameInArchive;
        // Names start at "top" itself, each folder comes before its contents, a comes before
        // b.txt, and the list holds no entry for `link`.
        QCOMPARE(names, (QStringList{QStringLiteral("top"), QStringLiteral("top/a"),
                                     QStringLiteral("top/a/c.txt"), QStringLiteral("top/b.txt")}));
    }
};

QTEST_GUILESS_MAIN(TestLzhWriter)
#include "tst_lzhwriter.moc"
