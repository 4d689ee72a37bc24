/*
 * Checks the packing plan: the dated folder name, where that folder goes, a free archive name, and
 * which items go into the archive under which names. Each slot calls the zentalo::compress
 * functions directly. Times and locales are fixed, and every file the checks need is made inside a
 * QTemporaryDir, so the results depend neither on the clock nor on the real home folder.
 */
#include "CompressPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;

// Where packing puts the archive and the names things take inside it.
class TestCompressPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected name is the packing mark, then the two-digit year, month and day, the locale's
    // short weekday name, an underscore and a space, then hours, minutes and seconds, all joined
    // by underscores; 2002-06-25 09:05:00 gives 02_06_25_…_ 09_05_00.
    void folderName_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("name");
        QTest::newRow("Japanese weekday")
            << "ja_JP" << QDateTime(QDate(2002, 6, 25), QTime(9, 5, 0))
            << "[圧縮]02_06_25_火_ 09_05_00";
        QTest::newRow("English weekday, afternoon")
            << "en_US" << QDateTime(QDate(2026, 12, 13), QTime(17, 45, 59))
            << "[圧縮]26_12_13_Sun_ 17_45_59";
    }
    void folderName() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, now);
        QTEST(compress::folderName(now, QLocale(locale)), "name");
    }

    void outputFolder() {
        const QDateTime now(QDate(2002, 6, 25), QTime(9, 5, 0));
        const QLocale ja("ja_JP");
        // The folder name is appended to the desktop path as given, so the trailing slash there is
        // what separates the two.
        QCOMPARE(compress::outputFolder("/home/u/Desktop/", "/home/u/.local/share/Z/", now, ja),
                 QStringLiteral("/home/u/Desktop/[圧縮]02_06_25_火_ 09_05_00"));
        // No desktop folder: the program's own folder, marked as packing.
        QCOMPARE(compress::outputFolder(QString(), "/home/u/.local/share/Z/", now, ja),
                 QStringLiteral("/home/u/.local/share/Z/圧縮_[圧縮]02_06_25_火_ 09_05_00"));
    }

    // A second drop in the same second gets an archive of its own instead of
    // replacing the first.
    void archivePathIsFree() {
        QTemporaryDir dir;
        // archivePath works on encoded bytes, so the scratch path goes through QFile::encodeName
        // first and the results are compared as bytes.
        const QByteArray folder = QFile::encodeName(dir.path());
        QCOMPARE(compress::archivePath(folder), folder + "/NEWFILE.LZH");
        // The temporary QFile creates an empty NEWFILE.LZH and is closed at the end of the
        // statement, so the next call finds the plain name taken and moves to the (2) form.
        QFile(dir.filePath("NEWFILE.LZH")).open(QIODevice::WriteOnly);
        QCOMPARE(compress::archivePath(folder), folder + "/NEWFILE (2).LZH");
    }

    void folderItems_data() {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QStringList>("names"); // below the scratch folder's path
        QTest::newRow("relative, with subfolders")
            << true << true
            << QStringList{"photos", "photos/a.jpg", "photos/sub", "photos/sub/b.jpg"};
        QTest::newRow("relative, own files only")
            << false << true << QStringList{"photos", "photos/a.jpg"};
        QTest::newRow("absolute, own files only")
            << false << false << QStringList{"<root>/photos", "<root>/photos/a.jpg"};
    }
    void folderItems() {
        QFETCH(bool, recursive);
        QFETCH(bool, relative);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        // Tree: photos holds a.jpg and sub, and sub holds only b.jpg, so photos has a subfolder
        // and sub has none.
        QVERIFY(QDir(dir.path()).mkpath("photos/sub"));
        QFile(dir.filePath("photos/a.jpg")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("photos/sub/b.jpg")).open(QIODevice::WriteOnly);
        const QByteArray folder = QFile::encodeName(dir.filePath("photos"));
        QVERIFY(compress::hasSubfolders(folder));
        QVERIFY(!compress::hasSubfolders(folder + "/sub"));

        QStringList got;
        for (const archiver::LzhItem& item : compress::folderItems(folder, recursive, relative))
            got << item.nameInArchive;
        // Sorted so the comparison does not depend on the order in which folderItems lists things.
        got.sort();
        // Absolute names are the disk path without its leading slash, so the placeholder is
        // replaced by the scratch path minus its first character.
        const QString root = dir.path().mid(1); // no leading "/"
        names.replaceInStrings(QStringLiteral("<root>"), root);
        QCOMPARE(got, names);
    }

    void filesGoByTheirNames() {
        // Each item keeps the given path as its disk bytes and takes only the last path component
        // as its name, with spaces and non-ASCII letters kept.
        const QList<archiver::LzhItem> items =
            compress::fileItems({"/home/u/報告 書.txt", "/tmp/x/a.txt"});
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].nameInArchive, QStringLiteral("報告 書.txt"));
        QCOMPARE(items[1].diskPath, QByteArray("/tmp/x/a.txt"));
        QCOMPARE(items[1].nameInArchive, QStringLiteral("a.txt"));
    }
};

QTEST_GUILESS_MAIN(TestCompressPlan)
#include "tst_compressplan.moc"
