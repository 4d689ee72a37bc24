/*
 * Tests the trash: moving items into it with their .trashinfo records, picking a free name when
 * one is taken, sending items on another mount to that mount's trash, and deleting for good. Paths
 * are handled as raw bytes through POSIX calls so names that are not UTF-8 can be created and
 * checked; TempXdg gives each test its own data home. kNow and kDate are a fixed deletion time and
 * the line each record must hold for it.
 */
#include "BytePaths.h"
#include "TempXdg.h"
#include "Trash.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo;

namespace {

QByteArray bytes(const QString& path) {
    return QFile::encodeName(path);
}

void writeFile(const QByteArray& path, const QByteArray& data) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
    close(fd);
}

// Opens by bytes so names that are not UTF-8 work, then hands the descriptor to QFile, which
// closes it; "<missing>" is returned when opening fails.
QByteArray readFile(const QByteArray& path) {
    QFile file;
    const int fd = open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file.readAll();
}

// lstat, so a link counts as present and is never followed.
bool exists(const QByteArray& path) {
    struct stat st {};
    return lstat(path.constData(), &st) == 0;
}

const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 5, 250));
// The record holds whole seconds only: the 250 ms of kNow do not appear.
const QByteArray kDate = "DeletionDate=2026-12-13T09:30:05\n";

} // namespace

class TestTrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What lands in the home trash, and the record beside it: the original
    // path URL-encoded byte by byte, the deletion date in local time.
    void homeTrash_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QByteArray>("infoName"); // below info/, without .trashinfo

        QTest::newRow("plain file")
            << QByteArray("a.txt") << false << QByteArray("a.txt") << QByteArray("a.txt");
        QTest::newRow("Japanese and a blank")
            << QByteArray("メモ 1.txt") << false << QByteArray("%E3%83%A1%E3%83%A2%201.txt")
            << QByteArray("メモ 1.txt");
        // Bytes outside the allowed set become %XX with upper-case hex, so "100%#1" turns into
        // "100%25%231".
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9\xff.bin") << false
                                   << QByteArray("caf%E9%FF.bin") << QByteArray("caf\xe9\xff.bin");
        QTest::newRow("percent and hash")
            << QByteArray("100%#1") << false << QByteArray("100%25%231") << QByteArray("100%#1");
        QTest::newRow("folder") << QByteArray("photos") << true << QByteArray("photos")
                                << QByteArray("photos");
        // 255 bytes do not fit with ".trashinfo": the trash name is cut.
        QTest::newRow("255-byte name")
            << QByteArray(255, 'l') << false << QByteArray(255, 'l') << QByteArray(245, 'l');
    }
    void homeTrash() {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QFETCH(QByteArray, encoded);
        QFETCH(QByteArray, infoName);
        zentalo::test::TempXdg xdg;
        // No ~/.local/share at all: the trash makes what it needs.
        QVERIFY(QDir(xdg.dataHome()).removeRecursively());
        const QByteArray work = bytes(xdg.root()) + "/work";
        mkdir(work.constData(), 0755);
        const QByteArray item = work + '/' + name;
        if (folder) {
            mkdir(item.constData(), 0755);
            writeFile(item + "/inside", "inside");
        } else {
            writeFile(item, "content");
        }

        // kNow is passed in so the record's date can be compared exactly.
        const FileOpResult result = Trash().moveToTrash({item}, kNow);
        QVERIFY2(result.failed.isEmpty(), qPrintable(result.summary(FileOpKind::Move)));
        QCOMPARE(result.done, QList<QByteArray>{item});
        QVERIFY(!exists(item));
        const QByteArray trash = bytes(xdg.dataHome()) + "/Trash";
        const QByteArray inTrash = trash + "/files/" + infoName;
        QCOMPARE(readFile(folder ? inTrash + "/inside" : inTrash),
                 QByteArray(folder ? "inside" : "content"));
        const QByteArray expected =
            "[Trash Info]\nPath=" + work.toPercentEncoding("/") + '/' + encoded + '\n' + kDate;
        const QByteArray info = readFile(trash + "/info/" + infoName + ".trashinfo");
        // QDir cannot remove a name that is not UTF-8: clear the trash by bytes.
        QByteArray failed;
        int error = 0;
        // The trash is cleared before the comparison so a failing compare still leaves nothing
        // behind.
        bytepaths::removeTree(trash, &failed, &error);
        QCOMPARE(info, expected);
    }

    // Two items of the same name from two folders: both kept, each record
    // pointing back at its own origin.
    void sameNameTwice() {
        zentalo::test::TempXdg xdg;
        const QByteArray root = bytes(xdg.root());
        for (const char* folder : {"/one", "/two"}) {
            mkdir((root + folder).constData(), 0755);
            // Each file holds the name of its folder, so the two trashed copies can be told apart.
            writeFile(root + folder + "/memo.txt", folder);
        }
        const Trash trash;
        FileOpFailure failure;
        const QByteArray first = trash.trashOne(root + "/one/memo.txt", kNow, &failure);
        const QByteArray second = trash.trashOne(root + "/two/memo.txt", kNow, &failure);
        const QByteArray home = bytes(xdg.dataHome()) + "/Trash";
        QCOMPARE(first, home + "/files/memo.txt");
        // The second copy gets " (2)" before its extension.
        QCOMPARE(second, home + "/files/memo (2).txt");
        QCOMPARE(readFile(first), QByteArray("/one"));
        QCOMPARE(readFile(second), QByteArray("/two"));
        QVERIFY(readFile(home + "/info/memo (2).txt.trashinfo")
                    .contains("Path=" + root.toPercentEncoding("/") + "/two/memo.txt\n"));
    }

    // An item on another mount goes to that mount's own trash, recorded
    // relative to the mount's top folder; the home trash is not touched.
    void otherMount() {
        zentalo::test::TempXdg xdg;
        struct stat home {
        }, shm{};
        stat(QFile::encodeName(xdg.root()).constData(), &home);
        // Runs only when /dev/shm is writable, on another device than the test's home and not on
        // the device of "/".
        if (stat("/dev/shm", &shm) != 0 || shm.st_dev == home.st_dev || access("/dev/shm", W_OK))
            QSKIP("/dev/shm is not another writable mount here");
        struct stat top {};
        stat("/", &top);
        if (top.st_dev == shm.st_dev)
            QSKIP("/dev/shm is not a mount of its own here");

        const QByteArray uid = QByteArray::number(uint(getuid()));
        const QByteArray ownTrash = "/dev/shm/.Trash-" + uid;
        // The .Trash-uid folder is checked and removed at the end only when this test created it.
        const bool hadTrash = exists(ownTrash);
        QTemporaryDir folder(QStringLiteral("/dev/shm/zentalo-test-XXXXXX"));
        // The literal is split so the hex escape stops after ff instead of taking the "a" of
        // "away" as another hex digit.
        const QByteArray name = "\xff"
                                "away.txt";
        const QByteArray item = bytes(folder.path()) + '/' + name;
        writeFile(item, "away");

        FileOpFailure failure;
        const QByteArray inTrash = Trash().trashOne(item, kNow, &failure);
        QVERIFY2(!inTrash.isEmpty(), qPrintable(failure.message()));
        // The record's path is relative to the mount's top folder: the temporary folder's name,
        // then the file's.
        const QByteArray base = QFile::encodeName(QFileInfo(folder.path()).fileName());
        // Either of the two per-mount trash layouts is accepted.
        QVERIFY(inTrash.startsWith(ownTrash + "/files/") ||
                inTrash.startsWith("/dev/shm/.Trash/" + uid + "/files/"));
        const QByteArray trashFolder = inTrash.left(inTrash.indexOf("/files/"));
        const QByteArray infoPath =
            trashFolder + "/info/" + inTrash.mid(inTrash.lastIndexOf('/') + 1) + ".trashinfo";
        const QByteArray info = readFile(infoPath);
        QCOMPARE(readFile(inTrash), QByteArray("away"));
        QVERIFY(!exists(item));
        // Nothing may have been created in the home trash.
        QVERIFY(!exists(bytes(xdg.dataHome()) + "/Trash"));

        unlink(inTrash.constData());
        unlink(infoPath.constData());
        if (!hadTrash) {
            struct stat st {};
            // A trash folder made by the move must have mode 0700.
            QVERIFY(lstat(ownTrash.constData(), &st) == 0 && (st.st_mode & 0777) == 0700);
            rmdir((ownTrash + "/files").constData());
            rmdir((ownTrash + "/info").constData());
            rmdir(ownTrash.constData());
        }
        QCOMPARE(info,
                 "[Trash Info]\nPath=" + base.toPercentEncoding("/") + "/%FFaway.txt\n" + kDate);
    }

    // Deletion for good: a link goes, never what it points to; folder trees
    // go whole, read-only parts included; a missing item is named.
    void deletePermanently() {
        QTemporaryDir dir;
        const QByteArray root = bytes(dir.path());
        mkdir((root + "/keep").constData(), 0755);
        writeFile(root + "/keep/precious", "precious");
        // The 0xFE byte makes a name that is not UTF-8.
        writeFile(root + "/file\xfe", "x");
        QCOMPARE(symlink("keep/precious", (root + "/link").constData()), 0);
        mkdir((root + "/tree").constData(), 0755);
        mkdir((root + "/tree/locked").constData(), 0755);
        writeFile(root + "/tree/locked/inner", "inner");
        // A link inside the tree points out of it; removing the tree must not follow it into keep.
        QCOMPARE(symlink("../../keep", (root + "/tree/to-keep").constData()), 0);
        chmod((root + "/tree/locked").constData(), 0555);

        const FileOpResult result = Trash::deletePermanently(
            {root + "/file\xfe", root + "/link", root + "/tree/", root + "/missing"});
        // Done paths keep the order and spelling given, trailing slash included.
        QCOMPARE(result.done,
                 (QList<QByteArray>{root + "/file\xfe", root + "/link", root + "/tree/"}));
        QCOMPARE(result.failed.size(), 1);
        QCOMPARE(result.failed.first().path, root + "/missing");
        // The reason is the system's own message for ENOENT.
        QCOMPARE(result.failed.first().reason, QString::fromLocal8Bit(strerror(ENOENT)));
        QVERIFY(!exists(root + "/file\xfe"));
        QVERIFY(!exists(root + "/link"));
        QVERIFY(!exists(root + "/tree"));
        QCOMPARE(readFile(root + "/keep/precious"), QByteArray("precious"));
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
