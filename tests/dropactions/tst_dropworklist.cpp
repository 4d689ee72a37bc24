/*
 * Checks how a dropped text/uri-list becomes a DropWorkList, and the firstHolding check for
 * dropped paths that contain the records folder. parse feeds whole lists to parseUriList with
 * "myhost" as the local host name and compares the paths, the refused entries and the count of
 * unreadable lines. limit fills a list up to DropWorkList::kLimit. firstHolding builds a folder
 * tree, a file and a symbolic link in a QTemporaryDir and checks a single dropped path against one
 * records folder.
 */
#include "DropWorkList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;

// Reading what a file manager drops: which lines become paths, byte for
// byte, which are refused as not local, and which folders a move or trash
// must leave alone because they hold the program's records.
class TestDropWorkList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<int>("unreadable");
        using L = QList<QByteArray>;

        // Order is kept as dropped, not sorted: /b/2 stays before /a/1.
        QTest::newRow("CR LF, in order") << QByteArray("file:///b/2\r\nfile:///a/1\r\n")
                                         << L{"/b/2", "/a/1"} << QStringList{} << 0;
        QTest::newRow("bare LF, no last newline")
            << QByteArray("file:///x\nfile:///y") << L{"/x", "/y"} << QStringList{} << 0;
        QTest::newRow("comments and blank lines")
            << QByteArray("# from a file manager\r\n\r\nfile:///x\r\n") << L{"/x"} << QStringList{}
            << 0;
        // The scheme and host compare without regard to case, and "file:/c" with no host part
        // counts as local.
        QTest::newRow("localhost and this host, any case")
            << QByteArray("file://localhost/a\r\nFILE://Myhost/b\r\nfile:/c\r\n")
            << L{"/a", "/b", "/c"} << QStringList{} << 0;
        QTest::newRow("Japanese name decoded as UTF-8 bytes")
            << QByteArray("file:///home/u/%E5%A0%B1%E5%91%8A.txt\r\n")
            << L{QByteArray("/home/u/\xe5\xa0\xb1\xe5\x91\x8a.txt")} << QStringList{} << 0;
        // Percent escapes are decoded to raw bytes without checking the text encoding, so invalid
        // UTF-8 such as %FF and the escaped space %20 pass through as they are.
        QTest::newRow("bytes that are not UTF-8 stay as they are")
            << QByteArray("file:///tmp/%82%A0%FF%20x\r\n") << L{QByteArray("/tmp/\x82\xa0\xff x")}
            << QStringList{} << 0;
        // The trailing slash is removed except when the path is only "/".
        QTest::newRow("a folder's trailing slash; the root stays")
            << QByteArray("file:///home/u/dir/\r\nfile:///\r\n") << L{"/home/u/dir", "/"}
            << QStringList{} << 0;
        // Refused entries keep their original text, as strings, in the order they came.
        QTest::newRow("other places are refused by name")
            << QByteArray("file:///ok\r\nhttps://example.org/a\r\nsftp://h/x\r\n"
                          "file://otherhost/etc/passwd\r\ntrash:///z\r\n")
            << L{"/ok"}
            << QStringList{"https://example.org/a", "sftp://h/x", "file://otherhost/etc/passwd",
                           "trash:///z"}
            << 0;
        QTest::newRow("a relative file: URI is no local path")
            << QByteArray("file:relative/x\r\n") << L{} << QStringList{"file:relative/x"} << 0;
        // A line that is not a URI and a name that decodes to a NUL are both counted as
        // unreadable, neither refused nor kept: the count is 2.
        QTest::newRow("no URI, or a NUL in the name, is skipped")
            << QByteArray("just text\r\nfile:///a%00b\r\nfile:///c\r\n") << L{"/c"} << QStringList{}
            << 2;
        // The explicit length of 12 keeps the final NUL byte, which a char* constructor would
        // drop.
        QTest::newRow("a trailing NUL after the list")
            << QByteArray("file:///a\r\n\0", 12) << L{"/a"} << QStringList{} << 0;
        QTest::newRow("nothing") << QByteArray() << L{} << QStringList{} << 0;
    }
    void parse() {
        QFETCH(QByteArray, uriList);
        const DropWorkList list = parseUriList(uriList, "myhost");
        QTEST(list.paths, "paths");
        QTEST(list.refused, "refused");
        QTEST(list.unreadable, "unreadable");
    }

    // With kLimit-1 lines the list is under the limit; one more line gives exactly kLimit paths,
    // all kept, with tooMany() set.
    void limit() {
        // One path fewer than the limit goes on; the limit itself is refused.
        QByteArray uris;
        for (int i = 0; i < DropWorkList::kLimit - 1; ++i)
            uris += "file:///f/" + QByteArray::number(i) + "\r\n";
        QVERIFY(!parseUriList(uris, "h").tooMany());
        uris += "file:///f/last\r\n";
        const DropWorkList full = parseUriList(uris, "h");
        QCOMPARE(full.paths.size(), DropWorkList::kLimit);
        QVERIFY(full.tooMany());
    }

    void firstHolding_data() {
        QTest::addColumn<QString>("dropped"); // relative to the scratch folder
        QTest::addColumn<bool>("holds");
        // The records folder is given with a trailing slash in keep; a dropped path matches it
        // with or without one.
        QTest::newRow("the records folder itself") << "home/data/zentalo" << true;
        QTest::newRow("with a trailing slash") << "home/data/zentalo/" << true;
        // A folder above the records folder also holds it, so a move or trash of it would take the
        // records along.
        QTest::newRow("a folder above it") << "home" << true;
        // A file inside the folder, a folder next to it, and a name that only shares its leading
        // text do not count.
        QTest::newRow("a file inside it") << "home/data/zentalo/2026_12.LOG" << false;
        QTest::newRow("a folder beside it") << "home/other" << false;
        QTest::newRow("a name that only starts alike") << "home/data/zentalo-old" << false;
        // A link to a folder above is not followed, so it does not count as holding the records
        // folder.
        QTest::newRow("a link to a folder above it") << "link-to-home" << false;
        QTest::newRow("a path that is gone") << "gone" << false;
    }
    void firstHolding() {
        QFETCH(QString, dropped);
        QFETCH(bool, holds);
        QTemporaryDir dir;
        const QDir root(dir.path());
        for (const char* folder : {"home/data/zentalo", "home/other", "home/data/zentalo-old"})
            QVERIFY(root.mkpath(folder));
        QFile log(root.filePath("home/data/zentalo/2026_12.LOG"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // The link points at home, which holds the records folder.
        QVERIFY(QFile::link(root.filePath("home"), root.filePath("link-to-home")));
        const QByteArray path = QFile::encodeName(root.filePath(dropped));
        const QList<QByteArray> keep{QFile::encodeName(root.filePath("home/data/zentalo/"))};
        // Only one path is given, so when a result comes back its item must be that same path.
        const auto held = zentalo::firstHolding({path}, keep);
        QCOMPARE(held.has_value(), holds);
        if (held)
            QCOMPARE(held->item, path);
    }
};

QTEST_GUILESS_MAIN(TestDropWorkList)
#include "tst_dropworklist.moc"
