/*
 * Exercises the copy and move engine by sending each request through FileOperations::start and
 * waiting for its finished signal, then checking the result with raw POSIX calls on byte paths.
 * The helpers build a sample tree, read and list files, find temporary names left behind, and look
 * for a second file system on /dev/shm for cross-device cases. Same-name questions are answered
 * from slots connected to sameNameQuestion. Cancels and source removals are driven from progress
 * slots that run on the emitting thread through direct connections. Each test works inside a
 * Scratch folder, which removes itself by byte paths when it is destroyed.
 */
#include "BytePaths.h"
#include "DiskFull.h"
#include "FileOperations.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo;

// These declarations let the engine's enums serve as QTest data columns, read back with QFETCH and
// QTEST.
Q_DECLARE_METATYPE(zentalo::FileOpKind)
Q_DECLARE_METATYPE(zentalo::SameNameAnswer)
Q_DECLARE_METATYPE(zentalo::SameNamePolicy)

namespace {

// Byte paths all the way: the names under test need not be UTF-8.
QByteArray bytes(const QString& path) {
    // encodeName uses the local 8-bit file name encoding, so it gives the same bytes the system
    // calls below expect.
    return QFile::encodeName(path);
}

// O_TRUNC replaces the content of an existing file. The chmod after close sets the exact mode,
// because the mode passed to open is reduced by the umask. A failed check records the failure and
// returns from this helper only; the caller goes on.
void writeFile(const QByteArray& path, const QByteArray& data, mode_t mode = 0644) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
    close(fd);
    chmod(path.constData(), mode);
}

// When the file cannot be opened, this returns the marker "<missing>", which tests compare against
// for absent files. AutoCloseHandle makes the QFile close the descriptor when it goes out of
// scope.
QByteArray readFile(const QByteArray& path) {
    QFile file;
    const int fd = open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file.readAll();
}

// lstat does not follow links, so a dangling symbolic link counts as existing. The local stat is
// filled when the caller passes no buffer.
bool exists(const QByteArray& path, struct stat* st = nullptr) {
    struct stat local {};
    return lstat(path.constData(), st ? st : &local) == 0;
}

// A folder that cannot be opened yields an empty list. The "." and ".." entries are dropped and
// the names are sorted, so comparisons do not depend on readdir order.
QList<QByteArray> namesIn(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* dir = opendir(folder.constData())) {
        while (dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        closedir(dir);
    }
    // Byte order, not locale order, so non-UTF-8 names sort in a stable way.
    std::sort(names.begin(), names.end());
    return names;
}

// Anything our temporary names left behind, anywhere below `folder`.
QList<QByteArray> leftovers(const QByteArray& folder) {
    QList<QByteArray> found;
    // This recurses through every subfolder and reports each name with the temporary prefix at any
    // depth. It still descends into matching folders.
    for (const QByteArray& name : namesIn(folder)) {
        const QByteArray path = folder + '/' + name;
        if (name.startsWith(".zentalo-"))
            found.append(path);
        struct stat st {};
        // lstat keeps symbolic links to folders from being followed, so a link back into the tree
        // cannot make this loop.
        if (lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            found += leftovers(path);
    }
    return found;
}

// This is a deterministic content whose byte i is seed + (i*7) % 251, wrapping in char. With seed
// 'a' (97): i=0 gives 97, i=1 gives 104, i=36 gives 98, because 252 % 251 = 1. Since the values
// repeat only every 251 bytes, a shifted or dropped block makes the content differ.
QByteArray pattern(qsizetype size, char seed) {
    QByteArray data(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(seed + (i * 7) % 251);
    return data;
}

// Runs one operation and waits for its end with the event loop turning, as
// the window's thread would.
FileOpResult runOperation(FileOperations& ops, const FileOpRequest& request) {
    // The spy is made before start, so a finish that arrives quickly is still recorded.
    QSignalSpy finished(&ops, &FileOperations::finished);
    // A refused start returns a default result, so the caller's later checks fail instead of
    // hanging.
    if (!ops.start(request))
        return {};
    // QSignalSpy::wait runs the event loop for up to 60 seconds, which lets queued signals such as
    // questions be delivered.
    if (!finished.wait(60000))
        return {};
    // This is the first argument of the first emission; the test expects a single finish.
    return finished.first().first().value<FileOpResult>();
}

// The policy defaults to Ask, so a same-named target raises sameNameQuestion unless a test picks
// AutoRename.
FileOpRequest request(FileOpKind kind, QList<QByteArray> sources, const QByteArray& destination,
                      SameNamePolicy policy = SameNamePolicy::Ask) {
    FileOpRequest r;
    r.kind = kind;
    r.sources = std::move(sources);
    r.destination = destination;
    r.sameName = policy;
    return r;
}

// A folder on /dev/shm when it is another file system than `here`; empty
// otherwise.
QByteArray otherFileSystem(const QByteArray& here) {
    struct stat a {
    }, b{};
    // This yields "/dev/shm" only when both stats succeed, the device numbers differ and the
    // folder is writable. Any other case gives empty, and callers skip the test.
    if (stat(here.constData(), &a) != 0 || stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev ||
        access("/dev/shm", W_OK) != 0)
        return {};
    return "/dev/shm";
}

// A temporary folder that is removed by byte paths: QDir cannot remove a
// name that is not UTF-8.
class Scratch {
public:
    Scratch() = default;
    // The pattern is a QTemporaryDir template, used to place the folder on /dev/shm for
    // cross-device tests.
    explicit Scratch(const QString& pattern)
        : m_dir(pattern) {}
    // The tree is removed with bytepaths::removeTree, so names that are not UTF-8 go too. The
    // failed path and error it reports are collected and not checked.
    ~Scratch() {
        QByteArray failed;
        int error = 0;
        bytepaths::removeTree(bytes(m_dir.path()), &failed, &error);
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

const QByteArray kNotUtf8 = "caf\xe9-\xff\xfe.txt";         // Latin-1 é and stray bytes
// 255 is the usual longest name on Linux file systems, so any number added to this name forces the
// stem to shrink.
const QByteArray kLongName = QByteArray(251, 'n') + ".txt"; // 255 bytes

// A small tree with what a copy must keep: a subfolder, a name that is not
// UTF-8, a 255-byte name, a symbolic link, odd rights and an old time.
void makeTree(const QByteArray& root) {
    // The checks need root not to exist yet. mkdir modes are reduced by the umask, and compareTree
    // only compares the copy with this tree, so the exact values do not matter there.
    QCOMPARE(mkdir(root.constData(), 0755), 0);
    QCOMPARE(mkdir((root + "/sub").constData(), 0750), 0);
    writeFile(root + "/sub/inner.dat", pattern(300000, 'a'), 0640);
    writeFile(root + '/' + kNotUtf8, "not utf-8", 0600);
    writeFile(root + '/' + kLongName, "long", 0644);
    writeFile(root + "/script.sh", "#!/bin/sh\n", 0755);
    // A relative target is resolved from the link's own folder, so it only works if the copy keeps
    // the text of the target and does not resolve it.
    QCOMPARE(symlink("sub/inner.dat", (root + "/link").constData()), 0);
    QCOMPARE(symlink("/nonexistent/target", (root + "/dangling").constData()), 0);
    // Element 0 is the access time and element 1 the modification time. A non-zero nanosecond part
    // shows whether the copy keeps sub-second precision.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 123456789}};
    QCOMPARE(utimensat(AT_FDCWD, (root + "/sub/inner.dat").constData(), old, 0), 0);
    // AT_SYMLINK_NOFOLLOW sets the time of the link itself rather than of inner.dat.
    QCOMPARE(utimensat(AT_FDCWD, (root + "/link").constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    // The subfolder's time is set last, after its file was written, because creating a file inside
    // a folder updates the folder's modification time.
    QCOMPARE(utimensat(AT_FDCWD, (root + "/sub").constData(), old, 0), 0);
}

// Names are compared first, so a missing or extra entry fails before the per-entry checks. It then
// walks the expected tree recursively.
void compareTree(const QByteArray& expected, const QByteArray& got) {
    QCOMPARE(namesIn(got), namesIn(expected));
    for (const QByteArray& name : namesIn(expected)) {
        const QByteArray a = expected + '/' + name;
        const QByteArray b = got + '/' + name;
        struct stat sa {
        }, sb{};
        QVERIFY(lstat(a.constData(), &sa) == 0 && lstat(b.constData(), &sb) == 0);
        // st_mode includes the type bits, so this checks both the kind of entry and its rights.
        QCOMPARE(sb.st_mode, sa.st_mode);
        if (S_ISLNK(sa.st_mode)) {
            // The buffers are zero-filled and read with one byte less than their size, so the text
            // readlink returns stays NUL-terminated.
            char ta[512] = {}, tb[512] = {};
            QVERIFY(readlink(a.constData(), ta, sizeof ta - 1) > 0);
            QVERIFY(readlink(b.constData(), tb, sizeof tb - 1) > 0);
            QCOMPARE(QByteArray(tb), QByteArray(ta));
        } else if (S_ISDIR(sa.st_mode)) {
            compareTree(a, b);
        } else {
            QCOMPARE(readFile(b), readFile(a));
        }
        // Times are compared for every non-folder. For folders they are compared only when the
        // expected folder carries the old time makeTree gave it, because other folders get a fresh
        // time as entries are written into them.
        if (!S_ISDIR(sa.st_mode) || sa.st_mtim.tv_sec == 1000000000) {
            QCOMPARE(sb.st_mtim.tv_sec, sa.st_mtim.tv_sec);
            QCOMPARE(sb.st_mtim.tv_nsec, sa.st_mtim.tv_nsec);
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the _data suffix provides the rows that
// its partner reads with QFETCH.
class TestFileOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Windows-style names of automatic renaming, kept within 255 bytes.
    void numberedName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expected");

        // The number goes before the extension, which starts at the last dot.
        QTest::newRow("file") << QByteArray("a.txt") << false << 2 << QByteArray("a (2).txt");
        QTest::newRow("last dot only")
            << QByteArray("a.tar.gz") << false << 3 << QByteArray("a.tar (3).gz");
        QTest::newRow("no extension")
            << QByteArray("README") << false << 2 << QByteArray("README (2)");
        // A leading dot does not start an extension, so the number goes at the end.
        QTest::newRow("hidden file")
            << QByteArray(".profile") << false << 2 << QByteArray(".profile (2)");
        QTest::newRow("folder keeps its dot")
            << QByteArray("v1.2") << true << 2 << QByteArray("v1.2 (2)");
        // The 255-byte name plus " (2)" would be 259 bytes. The stem is cut from 251 to 247 bytes,
        // giving 247 + 4 + 4 = 255.
        QTest::newRow("255 bytes: stem shortened")
            << kLongName << false << 2 << QByteArray(247, 'n') + " (2).txt";
        // 85 three-byte characters: the cut must not split one.
        QByteArray japanese;
        for (int i = 0; i < 85; ++i)
            japanese += "あ";
        // 85 characters of 3 bytes make 255 bytes. A folder has no extension, and " (12)" takes 5
        // bytes, leaving 250. That would end inside the 84th character, so the cut falls back to
        // 249 bytes (83 characters), for 254 in all.
        QTest::newRow("never splits a character")
            << japanese << true << 12 << QByteArray(japanese.left(249)) + " (12)";
    }
    void numberedName() {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QFETCH(int, n);
        QFETCH(QByteArray, expected);
        // This is called as a static function, so no engine needs to be running.
        const QByteArray got = FileOperations::numberedName(name, n, folder);
        QCOMPARE(got, expected);
        // The size check holds for every row, whether or not it shortens the name.
        QVERIFY(got.size() <= 255);
    }

    // A same-named file with each answer to the question. a.txt and b.txt
    // are already in the destination, c.txt is not; the window answers on
    // its own thread while the engine waits.
    void askSameName_data() {
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<QList<SameNameAnswer>>("answers");
        QTest::addColumn<QByteArray>("expectA");
        QTest::addColumn<QByteArray>("expectB");
        QTest::addColumn<QByteArray>("expectC");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("notDone");

        using A = SameNameAnswer;
        QTest::newRow("replace, replace")
            << FileOpKind::Copy << QList<A>{A::Replace, A::Replace} << QByteArray("new a")
            << QByteArray("new b") << QByteArray("new c") << 3 << 0 << 0;
        // A single ReplaceAll covers b.txt too, so only one answer is queued. The test fails if a
        // second question empties the list.
        QTest::newRow("replace all asks once")
            << FileOpKind::Copy << QList<A>{A::ReplaceAll} << QByteArray("new a")
            << QByteArray("new b") << QByteArray("new c") << 3 << 0 << 0;
        QTest::newRow("skip, replace")
            << FileOpKind::Copy << QList<A>{A::Skip, A::Replace} << QByteArray("old a")
            << QByteArray("new b") << QByteArray("new c") << 2 << 1 << 0;
        // After a cancel, nothing more is copied: c.txt never arrives and all three sources count
        // as not done.
        QTest::newRow("cancel at the first")
            << FileOpKind::Copy << QList<A>{A::Cancel} << QByteArray("old a") << QByteArray("old b")
            << QByteArray("<missing>") << 0 << 0 << 3;
        // The same answers with a move: the skipped a.txt must stay in the source.
        QTest::newRow("move: skip, replace")
            << FileOpKind::Move << QList<A>{A::Skip, A::Replace} << QByteArray("old a")
            << QByteArray("new b") << QByteArray("new c") << 2 << 1 << 0;
    }
    void askSameName() {
        QFETCH(FileOpKind, kind);
        QFETCH(QList<SameNameAnswer>, answers);
        Scratch dir;
        const QByteArray src = bytes(dir.filePath("src"));
        const QByteArray dst = bytes(dir.filePath("dst"));
        mkdir(src.constData(), 0755);
        mkdir(dst.constData(), 0755);
        // The source files hold "new a", "new b" and "new c", which the rows compare against.
        for (const char* n : {"a", "b", "c"})
            writeFile(src + '/' + n + ".txt", QByteArray("new ") + n);
        writeFile(dst + "/a.txt", "old a");
        writeFile(dst + "/b.txt", "old b");

        FileOperations ops;
        QList<QByteArray> asked;
        // Answers are handed out in the order the questions arrive. The QVERIFY inside the lambda
        // returns from the lambda only, and the emptiness check after the run catches a shortfall
        // of questions.
        connect(&ops, &FileOperations::sameNameQuestion, &ops,
                [&](const SameNameQuestion& question) {
                    asked.append(question.existing);
                    QVERIFY(!answers.isEmpty());
                    ops.answer(answers.takeFirst());
                });
        const FileOpResult result =
            runOperation(ops, request(kind, {src + "/a.txt", src + "/b.txt", src + "/c.txt"}, dst));

        QVERIFY2(answers.isEmpty(), "fewer questions than expected");
        // The first question must be about a.txt, the first source that collides.
        QCOMPARE(asked.first(), dst + "/a.txt");
        QTEST(readFile(dst + "/a.txt"), "expectA");
        QTEST(readFile(dst + "/b.txt"), "expectB");
        QTEST(readFile(dst + "/c.txt"), "expectC");
        QTEST(int(result.done.size()), "done");
        QTEST(int(result.skipped.size()), "skipped");
        QTEST(int(result.notDone.size()), "notDone");
        QVERIFY(result.failed.isEmpty());
        // A move takes away what arrived and nothing else.
        for (const QByteArray& item : result.done)
            QCOMPARE(exists(item), kind == FileOpKind::Copy);
        // Skipped and not-done sources must still be present for both kinds.
        for (const QByteArray& item : result.skipped + result.notDone)
            QVERIFY(exists(item));
        // No temporary name may remain anywhere in the destination after any outcome.
        QVERIFY(leftovers(dst).isEmpty());
    }

    // A folder onto a folder of the same name: "replace" merges, and each
    // same-named file inside is asked about on its own. What a move skips
    // stays in the source; the rest leaves it.
    void mergeFolders_data() {
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<bool>("across");
        QTest::addColumn<SameNameAnswer>("inner");
        QTest::addColumn<QByteArray>("expectSame");
        QTest::addColumn<QList<QByteArray>>("sourceLeft");

        using A = SameNameAnswer;
        QTest::newRow("copy, replace inside")
            << FileOpKind::Copy << false << A::Replace << QByteArray("new same")
            << QList<QByteArray>{"new.jpg", "same.jpg"};
        QTest::newRow("copy, skip inside")
            << FileOpKind::Copy << false << A::Skip << QByteArray("old same")
            << QList<QByteArray>{"new.jpg", "same.jpg"};
        // "<gone>" marks rows where the whole source folder must disappear.
        QTest::newRow("move, replace inside")
            << FileOpKind::Move << false << A::Replace << QByteArray("new same")
            << QList<QByteArray>{"<gone>"};
        // Only the skipped file stays in a moved folder; new.jpg still leaves it.
        QTest::newRow("move, skip inside")
            << FileOpKind::Move << false << A::Skip << QByteArray("old same")
            << QList<QByteArray>{"same.jpg"};
        QTest::newRow("move across, skip inside")
            << FileOpKind::Move << true << A::Skip << QByteArray("old same")
            << QList<QByteArray>{"same.jpg"};
    }
    void mergeFolders() {
        QFETCH(FileOpKind, kind);
        QFETCH(bool, across);
        QFETCH(SameNameAnswer, inner);
        QFETCH(QList<QByteArray>, sourceLeft);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        std::unique_ptr<Scratch> shm;
        QByteArray dst = root + "/dst";
        if (across) {
            if (otherFileSystem(root).isEmpty())
                QSKIP("/dev/shm is not another writable file system here");
            shm = std::make_unique<Scratch>(QStringLiteral("/dev/shm/zentalo-test-XXXXXX"));
            dst = bytes(shm->path());
        } else {
            mkdir(dst.constData(), 0755);
        }
        mkdir((dst + "/photos").constData(), 0755);
        writeFile(dst + "/photos/old.jpg", "old");
        writeFile(dst + "/photos/same.jpg", "old same");
        mkdir((root + "/photos").constData(), 0755);
        writeFile(root + "/photos/same.jpg", "new same");
        writeFile(root + "/photos/new.jpg", "new");

        FileOperations ops;
        QList<SameNameQuestion> asked;
        // The first question, about the folder, always gets Replace so the folders merge. The
        // second, about same.jpg, gets the row's answer.
        connect(&ops, &FileOperations::sameNameQuestion, &ops, [&](const SameNameQuestion& q) {
            asked.append(q);
            ops.answer(asked.size() == 1 ? SameNameAnswer::Replace : inner);
        });
        const FileOpResult result = runOperation(ops, request(kind, {root + "/photos"}, dst));
        // There must be exactly two questions: new.jpg has no match, and old.jpg exists only in
        // the destination.
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].folder);
        QCOMPARE(asked[1].existing, dst + "/photos/same.jpg");
        QVERIFY(!asked[1].folder);
        QVERIFY2(result.failed.isEmpty(), qPrintable(result.summary(kind)));
        // A merge keeps old.jpg, which exists only in the destination.
        QCOMPARE(namesIn(dst + "/photos"), (QList<QByteArray>{"new.jpg", "old.jpg", "same.jpg"}));
        QCOMPARE(readFile(dst + "/photos/new.jpg"), QByteArray("new"));
        QCOMPARE(readFile(dst + "/photos/old.jpg"), QByteArray("old"));
        QTEST(readFile(dst + "/photos/same.jpg"), "expectSame");
        // The "<gone>" marker means the source folder itself must not exist. Otherwise its
        // remaining names must match.
        if (sourceLeft == QList<QByteArray>{"<gone>"})
            QVERIFY(!exists(root + "/photos"));
        else
            QCOMPARE(namesIn(root + "/photos"), sourceLeft);
        QVERIFY(leftovers(dst).isEmpty());
    }

    // Automatic renaming, twice in a row, for a file and a folder: no question.
    void autoRename_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<FileOpKind>("kind");
        QTest::newRow("file, copy") << false << FileOpKind::Copy;
        QTest::newRow("folder, copy") << true << FileOpKind::Copy;
        QTest::newRow("file, move") << false << FileOpKind::Move;
        QTest::newRow("folder, move") << true << FileOpKind::Move;
    }
    void autoRename() {
        QFETCH(bool, folder);
        QFETCH(FileOpKind, kind);
        Scratch dir;
        const QByteArray dst = bytes(dir.filePath("dst"));
        mkdir(dst.constData(), 0755);
        const QByteArray name = folder ? "photos.2024" : "memo.txt";
        // In both cases the existing entry is a plain file. A folder source still collides with it
        // by name alone.
        writeFile(dst + '/' + (folder ? QByteArray("photos.2024") : name), "already here");

        FileOperations ops;
        connect(&ops, &FileOperations::sameNameQuestion, &ops,
                [](const SameNameQuestion&) { QFAIL("asked with automatic renaming"); });
        // Round 2 takes "(2)". Round 3 finds "(2)" taken and takes "(3)", so the engine has to
        // pick the next free number.
        for (int round = 2; round <= 3; ++round) {
            const QByteArray src = bytes(dir.filePath(QStringLiteral("src%1").arg(round)));
            mkdir(src.constData(), 0755);
            const QByteArray item = src + '/' + name;
            const QByteArray content = "round " + QByteArray::number(round);
            if (folder) {
                mkdir(item.constData(), 0755);
                writeFile(item + "/inside.txt", content);
            } else {
                writeFile(item, content);
            }
            // The same engine object runs both rounds one after the other.
            const FileOpResult result =
                runOperation(ops, request(kind, {item}, dst, SameNamePolicy::AutoRename));
            QCOMPARE(result.done, QList<QByteArray>{item});
            // A folder keeps its dot, so it becomes "photos.2024 (2)" and not "photos (2).2024".
            const QByteArray expected =
                folder ? "photos.2024 (" + QByteArray::number(round) + ")/inside.txt"
                       : "memo (" + QByteArray::number(round) + ").txt";
            QCOMPARE(readFile(dst + '/' + expected), content);
            QCOMPARE(exists(item), kind == FileOpKind::Copy);
        }
        // In the folder case memo.txt was never made, so it reads as missing. In the file case the
        // original stays untouched.
        QCOMPARE(readFile(dst + "/memo.txt"), folder ? QByteArray("<missing>") : "already here");
    }

    // A folder into itself, into its own subfolder, or any item onto itself:
    // refused with a message, nothing touched. A copy with automatic names
    // into the item's own folder makes "(2)" instead.
    void refusedOntoItself_data() {
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<SameNamePolicy>("policy");
        QTest::addColumn<QByteArray>("source");      // below the temporary folder
        QTest::addColumn<QByteArray>("destination"); // likewise
        QTest::addColumn<QByteArray>("made");        // what appears, or empty

        QTest::newRow("folder into itself") << FileOpKind::Copy << SameNamePolicy::AutoRename
                                            << QByteArray("f") << QByteArray("f") << QByteArray();
        QTest::newRow("folder into its subfolder")
            << FileOpKind::Move << SameNamePolicy::Ask << QByteArray("f")
            << QByteArray("f/sub/deep") << QByteArray();
        QTest::newRow("folder into its subfolder, path with a slash")
            << FileOpKind::Copy << SameNamePolicy::Ask << QByteArray("f/") << QByteArray("f/sub")
            << QByteArray();
        // "." is the temporary folder, the parent of f, so moving f there would land it on itself.
        QTest::newRow("folder onto itself, move")
            << FileOpKind::Move << SameNamePolicy::AutoRename << QByteArray("f") << QByteArray(".")
            << QByteArray();
        QTest::newRow("file onto itself, ask")
            << FileOpKind::Copy << SameNamePolicy::Ask << QByteArray("f/sub/x.txt")
            << QByteArray("f/sub") << QByteArray();
        // With automatic names, a copy into the file's own folder gets a number instead of being
        // refused.
        QTest::newRow("file onto itself, automatic names")
            << FileOpKind::Copy << SameNamePolicy::AutoRename << QByteArray("f/sub/x.txt")
            << QByteArray("f/sub") << QByteArray("f/sub/x (2).txt");
    }
    void refusedOntoItself() {
        QFETCH(FileOpKind, kind);
        QFETCH(SameNamePolicy, policy);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, made);
        Scratch dir;
        // root ends with a slash, so the sources and destinations in the rows are appended as they
        // stand.
        const QByteArray root = bytes(dir.path()) + '/';
        mkdir((root + "f").constData(), 0755);
        mkdir((root + "f/sub").constData(), 0755);
        mkdir((root + "f/sub/deep").constData(), 0755);
        writeFile(root + "f/sub/x.txt", "x");

        FileOperations ops;
        // Every row must finish without a question: refusals come before any name check.
        connect(&ops, &FileOperations::sameNameQuestion, &ops,
                [](const SameNameQuestion&) { QFAIL("asked instead of refusing"); });
        const FileOpResult result =
            runOperation(ops, request(kind, {root + source}, root + destination, policy));
        if (made.isEmpty()) {
            QCOMPARE(result.failed.size(), 1);
            QVERIFY(result.done.isEmpty());
            // chopped(true) drops one byte, so the source "f/" is reported as the path ending in
            // "f", without the slash.
            QCOMPARE(result.failed.first().path, root + source.chopped(source.endsWith('/')));
            QVERIFY(!result.failed.first().reason.isEmpty());
        } else {
            QCOMPARE(result.done.size(), 1);
            QCOMPARE(readFile(root + made), QByteArray("x"));
        }
        // f must still hold only sub, and deep must stay empty, whatever the row did.
        QCOMPARE(namesIn(root + "f"), QList<QByteArray>{"sub"});
        QCOMPARE(namesIn(root + "f/sub/deep"), QList<QByteArray>{});
        QCOMPARE(readFile(root + "f/sub/x.txt"), QByteArray("x"));
    }

    // Copy and move of a whole tree, in one file system and onto another:
    // links stay links, rights and times stay, odd names survive; a move in
    // one file system keeps the inode, one across leaves no source behind.
    void tree_data() {
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<bool>("across");
        QTest::newRow("copy, same file system") << FileOpKind::Copy << false;
        QTest::newRow("move, same file system") << FileOpKind::Move << false;
        QTest::newRow("copy to another file system") << FileOpKind::Copy << true;
        QTest::newRow("move to another file system") << FileOpKind::Move << true;
    }
    void tree() {
        QFETCH(FileOpKind, kind);
        QFETCH(bool, across);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        std::unique_ptr<Scratch> shm;
        QByteArray dst = root + "/dst";
        if (across) {
            const QByteArray other = otherFileSystem(root);
            if (other.isEmpty())
                QSKIP("/dev/shm is not another writable file system here");
            // The destination is a fresh folder under /dev/shm, removed by its own Scratch.
            shm = std::make_unique<Scratch>(QFile::decodeName(other) +
                                            QStringLiteral("/zentalo-test-XXXXXX"));
            dst = bytes(shm->path());
        } else {
            mkdir(dst.constData(), 0755);
        }
        const QByteArray item = root + "/tree";
        makeTree(item);
        const QByteArray reference = root + "/reference";
        {
            // What the item looked like, to compare with after a move.
            FileOperations copier;
            mkdir(reference.constData(), 0755);
            QCOMPARE(runOperation(copier, request(FileOpKind::Copy, {item}, reference)).done.size(),
                     1);
        }
        // The folder's inode is taken before the run, so the test can tell a rename from a copy.
        struct stat before {};
        lstat(item.constData(), &before);
        // A lone file with a name that is not UTF-8 is dropped next to the tree.
        const QByteArray loose = root + '/' + kNotUtf8;
        writeFile(loose, "loose");
        // A dropped symbolic link to a folder must arrive as a link, not as a copy of the folder.
        QCOMPARE(symlink("tree", (root + "/to-tree").constData()), 0);

        FileOperations ops;
        QSignalSpy progress(&ops, &FileOperations::progress);
        const FileOpResult result =
            runOperation(ops, request(kind, {item, loose, root + "/to-tree"}, dst));
        QVERIFY2(result.failed.isEmpty(), qPrintable(result.summary(kind)));
        QCOMPARE(result.done.size(), 3);

        compareTree(reference + "/tree", dst + "/tree");
        QCOMPARE(readFile(dst + '/' + kNotUtf8), QByteArray("loose"));
        struct stat link {};
        QVERIFY(lstat((dst + "/to-tree").constData(), &link) == 0 && S_ISLNK(link.st_mode));
        struct stat after {};
        lstat((dst + "/tree").constData(), &after);
        // Only a move within one file system is expected to keep the inode.
        if (kind == FileOpKind::Move && !across)
            QCOMPARE(after.st_ino, before.st_ino);
        const bool sourcesStay = kind == FileOpKind::Copy;
        QCOMPARE(exists(item), sourcesStay);
        QCOMPARE(exists(loose), sourcesStay);
        QCOMPARE(exists(root + "/to-tree"), sourcesStay);
        QVERIFY(leftovers(dst).isEmpty());
        QVERIFY(!progress.isEmpty());
        const auto last = progress.last().first().value<FileOpProgress>();
        QCOMPARE(last.filesDone, last.filesTotal);
        QCOMPARE(last.bytesDone, last.bytesTotal);
        // The total is 300000 (inner.dat) + 9 (not utf-8) + 4 (long) + 10 (script.sh) + 5 (loose)
        // = 300028. Symbolic links count no bytes, and the link to the tree is not followed.
        QCOMPARE(last.bytesTotal, qint64(300000 + 9 + 4 + 10 + 5));
    }

    // A file that vanishes after the drop but before its turn: named with the
    // system's reason, the others still arrive.
    void sourceDisappears() {
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        mkdir((root + "/dst").constData(), 0755);
        for (const char* n : {"/a", "/b", "/c"})
            writeFile(root + n, n);
        FileOperations ops;
        // The flag makes the unlink happen only once, at the first progress report.
        bool removed = false;
        // Direct: runs on the worker, after the list was counted.
        connect(
            &ops, &FileOperations::progress, &ops,
            [&](const FileOpProgress&) {
                if (!removed)
                    removed = unlink((root + "/b").constData()) == 0;
            },
            Qt::DirectConnection);
        // b is removed after the run has started but before its turn. The engine must report
        // ENOENT for it and still copy c.
        const FileOpResult result = runOperation(
            ops, request(FileOpKind::Copy, {root + "/a", root + "/b", root + "/c"}, root + "/dst"));
        QVERIFY(removed);
        QCOMPARE(result.done, (QList<QByteArray>{root + "/a", root + "/c"}));
        QCOMPARE(result.failed.size(), 1);
        QCOMPARE(result.failed.first().path, root + "/b");
        // The reason must be the system's own text for ENOENT, in the local encoding.
        QCOMPARE(result.failed.first().reason, QString::fromLocal8Bit(strerror(ENOENT)));
        // The summary text must name the missing path.
        QVERIFY(result.summary(FileOpKind::Copy).contains(QFile::decodeName(root + "/b")));
        QCOMPARE(namesIn(root + "/dst"), (QList<QByteArray>{"a", "c"}));
    }

    // A destination that cannot take the files: the reason is given, nothing
    // partial is left, every source stays.
    void destinationUnusable_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<int>("error");
        // Nothing is made at the destination path, so it does not exist.
        QTest::newRow("missing folder") << "missing" << FileOpKind::Copy << ENOENT;
        // A regular file stands where the folder should be.
        QTest::newRow("a file where the folder should be") << "file" << FileOpKind::Move << ENOTDIR;
        QTest::newRow("read-only folder") << "read-only" << FileOpKind::Copy << EACCES;
        // The disk-full rows expect EFBIG as the reason.
        QTest::newRow("disk full, copy") << "full" << FileOpKind::Copy << EFBIG;
        QTest::newRow("disk full, move across") << "full across" << FileOpKind::Move << EFBIG;
    }
    void destinationUnusable() {
        QFETCH(QString, problem);
        QFETCH(FileOpKind, kind);
        QFETCH(int, error);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        std::unique_ptr<Scratch> shm;
        QByteArray dst = root + "/dst";
        // Each problem sets up the destination differently. "full" makes a normal folder, which
        // fails only once the size limit is reached.
        if (problem == "file") {
            writeFile(dst, "a file");
        } else if (problem == "full across") {
            if (otherFileSystem(root).isEmpty())
                QSKIP("/dev/shm is not another writable file system here");
            shm = std::make_unique<Scratch>(QStringLiteral("/dev/shm/zentalo-test-XXXXXX"));
            dst = bytes(shm->path());
        } else if (problem != "missing") {
            mkdir(dst.constData(), problem == "read-only" ? 0555 : 0755);
        }
        // The root user ignores folder rights, so the read-only row cannot fail that way and is
        // skipped.
        if (problem == "read-only" && geteuid() == 0)
            QSKIP("running as root: a read-only folder does not stop root's writes (the case "
                  "of a file in the folder's place covers the refusal)");
        // The small files fit, the big one does not: the disk is full in the
        // middle of the folder.
        mkdir((root + "/src").constData(), 0755);
        writeFile(root + "/src/1-small", "small");
        // 3 << 20 is 3145728 bytes, past the 1 << 20 (1048576) given to DiskFullAfter, while the
        // 5-byte file comes first by name.
        writeFile(root + "/src/2-big", pattern(3 << 20, 'x'));
        writeFile(root + "/loose", "loose");

        FileOperations ops;
        FileOpResult result;
        {
            // DiskFullAfter exists only inside this block, so the limit covers the run and nothing
            // after it.
            std::unique_ptr<zentalo::test::DiskFullAfter> full;
            if (problem.startsWith("full")) {
                full = std::make_unique<zentalo::test::DiskFullAfter>(1 << 20);
                QVERIFY(full->ok());
            }
            result = runOperation(ops, request(kind, {root + "/src", root + "/loose"}, dst));
        }
        QVERIFY(result.done.isEmpty());
        QVERIFY(!result.failed.isEmpty());
        QCOMPARE(result.failed.first().reason, QString::fromLocal8Bit(strerror(error)));
        // The failure must be reported on a path inside the destination, not on a source.
        QVERIFY(result.failed.first().path.startsWith(dst));
        // One item is not done when the disk fills, two in the other cases.
        QCOMPARE(result.notDone.size(), problem.startsWith("full") ? 1 : 2);
        // Sources intact; no half copy anywhere in the destination.
        QCOMPARE(readFile(root + "/src/1-small"), QByteArray("small"));
        QCOMPARE(readFile(root + "/src/2-big").size(), 3 << 20);
        QCOMPARE(readFile(root + "/loose"), QByteArray("loose"));
        // An empty destination is checked only where the destination folder exists.
        if (problem.startsWith("full") || problem == "read-only")
            QCOMPARE(namesIn(dst), QList<QByteArray>{});
        // Write permission is restored so that Scratch can remove the folder.
        chmod(dst.constData(), 0755);
    }

    // A copy goes on to the next dropped item while the last one's files
    // wait to be flushed. When a later item ends the drop (a cancel, a full
    // disk), the items before it are whole and stay; the one in hand is
    // taken back out.
    void earlierItemsStay_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("disk full") << "full";
    }
    void earlierItemsStay() {
        QFETCH(QString, ending);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        const QByteArray dst = root + "/dst";
        mkdir(dst.constData(), 0755);
        QList<QByteArray> items;
        // Five small items come first. zz-big is 3 MiB, and zz-after follows it.
        for (int i = 0; i < 5; ++i) {
            items << root + "/small-" + QByteArray::number(i);
            writeFile(items.last(), "small " + QByteArray::number(i));
        }
        const QByteArray big = pattern(3 << 20, 'b');
        items << root + "/zz-big" << root + "/zz-after";
        writeFile(items[5], big);
        writeFile(items[6], "after");

        FileOperations ops;
        FileOpResult result;
        {
            std::unique_ptr<zentalo::test::DiskFullAfter> full;
            if (ending == "full") {
                full = std::make_unique<zentalo::test::DiskFullAfter>(1 << 20);
                QVERIFY(full->ok());
            } else {
                connect(
                    &ops, &FileOperations::progress, &ops,
                    [&](const FileOpProgress& p) {
                        // The cancel fires once more than 100 bytes of zz-big are reported, while
                        // the big item is in hand.
                        if (p.currentName == "zz-big" && p.bytesDone > 100)
                            ops.cancel();
                    },
                    Qt::DirectConnection);
            }
            result = runOperation(ops, request(FileOpKind::Copy, items, dst));
        }
        // The five small items must count as done even though the end came after them.
        QCOMPARE(result.done, items.first(5));
        // A cancel leaves zz-big and zz-after not done. A full disk leaves only the last item not
        // done.
        QCOMPARE(result.notDone, ending == "cancel" ? items.last(2) : items.last(1));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(readFile(dst + "/small-" + QByteArray::number(i)),
                     "small " + QByteArray::number(i));
        // Nothing of the item in hand, no temporary file left.
        QCOMPARE(namesIn(dst).size(), 5);
        QCOMPARE(readFile(items[5]), big);
    }

    // Items dropped together that want the same name: each copy waits for
    // no flush of its own, yet the later one still sees the earlier one —
    // a question, or the next free number.
    void sameNameWithinOneDrop_data() {
        QTest::addColumn<SameNamePolicy>("policy");
        QTest::addColumn<QList<QByteArray>>("names");
        // With memo.txt already present, the item from a takes "(2)" and the item from b takes
        // "(3)". So the second item must see the first one's name even before it is flushed.
        QTest::newRow("automatic names")
            << SameNamePolicy::AutoRename
            << QList<QByteArray>{"memo (2).txt", "memo (3).txt", "memo.txt"};
        // With nothing in the destination, a lands as memo.txt, and b then collides with it once.
        QTest::newRow("asked, the second replaces")
            << SameNamePolicy::Ask << QList<QByteArray>{"memo.txt"};
    }
    void sameNameWithinOneDrop() {
        QFETCH(SameNamePolicy, policy);
        QFETCH(QList<QByteArray>, names);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        const QByteArray dst = root + "/dst";
        mkdir(dst.constData(), 0755);
        if (policy == SameNamePolicy::AutoRename)
            writeFile(dst + "/memo.txt", "already here");
        QList<QByteArray> items;
        for (const char* from : {"a", "b"}) {
            mkdir((root + '/' + from).constData(), 0755);
            items << root + '/' + from + "/memo.txt";
            writeFile(items.last(), QByteArray("from ") + from);
        }
        FileOperations ops;
        int asked = 0;
        // The direct connection answers on the thread that asks, which checks that the engine's
        // wait does not need the test thread's event loop for the answer.
        connect(
            &ops, &FileOperations::sameNameQuestion, &ops,
            [&](const SameNameQuestion& question) {
                ++asked;
                QCOMPARE(question.existing, dst + "/memo.txt");
                ops.answer(SameNameAnswer::Replace);
            },
            Qt::DirectConnection);
        const FileOpResult result =
            runOperation(ops, request(FileOpKind::Copy, items, dst, policy));
        QCOMPARE(result.done, items);
        QVERIFY(result.failed.isEmpty());
        QCOMPARE(namesIn(dst), names);
        if (policy == SameNamePolicy::AutoRename) {
            QCOMPARE(readFile(dst + "/memo (2).txt"), QByteArray("from a"));
            QCOMPARE(readFile(dst + "/memo (3).txt"), QByteArray("from b"));
            QCOMPARE(asked, 0);
        } else {
            // Replace lets b's content overwrite a's.
            QCOMPARE(readFile(dst + "/memo.txt"), QByteArray("from b"));
            QCOMPARE(asked, 1);
        }
    }

    // Cancel in the middle of a big file: the item is taken back out of the
    // destination and its source is untouched.
    void cancelInTheMiddle_data() {
        QTest::addColumn<FileOpKind>("kind");
        QTest::addColumn<bool>("across");
        QTest::newRow("copy") << FileOpKind::Copy << false;
        QTest::newRow("move across file systems") << FileOpKind::Move << true;
    }
    void cancelInTheMiddle() {
        QFETCH(FileOpKind, kind);
        QFETCH(bool, across);
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        std::unique_ptr<Scratch> shm;
        QByteArray dst = root + "/dst";
        if (across) {
            if (otherFileSystem(root).isEmpty())
                QSKIP("/dev/shm is not another writable file system here");
            shm = std::make_unique<Scratch>(QStringLiteral("/dev/shm/zentalo-test-XXXXXX"));
            dst = bytes(shm->path());
        } else {
            mkdir(dst.constData(), 0755);
        }
        mkdir((root + "/src").constData(), 0755);
        mkdir((root + "/src/a").constData(), 0755);
        writeFile(root + "/src/a/first", "first");
        // 24 << 20 is 25165824 bytes, so the copy of this file spans many progress reports.
        const QByteArray big = pattern(24 << 20, 'b');
        writeFile(root + "/src/a/zz-big", big);
        writeFile(root + "/later", "later");

        FileOperations ops;
        connect(
            &ops, &FileOperations::progress, &ops,
            [&](const FileOpProgress& p) {
                // "first" is 5 bytes, so more than 5 bytes done means zz-big has started. The
                // cancel then comes before the total is reached.
                if (p.bytesDone > 5 && p.bytesDone < p.bytesTotal)
                    ops.cancel();
            },
            Qt::DirectConnection);
        const FileOpResult result =
            runOperation(ops, request(kind, {root + "/src", root + "/later"}, dst));
        QVERIFY(result.cancelled);
        QVERIFY(result.done.isEmpty());
        // Both dropped items, including the later one that never started, count as not done.
        QCOMPARE(result.notDone, (QList<QByteArray>{root + "/src", root + "/later"}));
        // The folder taken back out leaves the destination fully empty.
        QCOMPARE(namesIn(dst), QList<QByteArray>{});
        QCOMPARE(readFile(root + "/src/a/first"), QByteArray("first"));
        QVERIFY(readFile(root + "/src/a/zz-big") == big);
        QCOMPARE(readFile(root + "/later"), QByteArray("later"));
    }

    // Cancelling while the question is open ends the wait at once.
    void cancelWhileAsking() {
        Scratch dir;
        const QByteArray root = bytes(dir.path());
        mkdir((root + "/dst").constData(), 0755);
        writeFile(root + "/a", "new");
        writeFile(root + "/dst/a", "old");
        FileOperations ops;
        // Cancelled, then answered late (a box that was still open): the
        // cancel wins and nothing is replaced.
        connect(&ops, &FileOperations::sameNameQuestion, &ops, [&](const SameNameQuestion&) {
            // The cancel comes first, then an answer arrives late. Replace must not be carried
            // out.
            ops.cancel();
            ops.answer(SameNameAnswer::Replace);
        });
        const FileOpResult result =
            runOperation(ops, request(FileOpKind::Move, {root + "/a"}, root + "/dst"));
        QVERIFY(result.cancelled);
        QCOMPARE(readFile(root + "/dst/a"), QByteArray("old"));
        QCOMPARE(readFile(root + "/a"), QByteArray("new"));
        // The engine must have stopped once finished has been received.
        QVERIFY(!ops.isRunning());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, whose event loop the spies' waits
// use.
QTEST_GUILESS_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
