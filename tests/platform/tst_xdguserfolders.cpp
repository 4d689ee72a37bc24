/*
 * Checks how XdgUserFolders finds the documents and desktop folders from a user-dirs.dirs file in
 * a temporary XDG config home and from the folders that exist under home. Each data row writes
 * that file or leaves it out, creates folders, builds a fresh XdgUserFolders and compares both
 * answers with absolute paths under home. The rows show that the usual English names are used when
 * no file names a folder, that a named folder counts only if it exists, and that a name pointing
 * at home itself gives no folder.
 */
#include "TempXdg.h"
#include "XdgUserFolders.h"

#include <QtTest>

using namespace zentalo;

class TestXdgUserFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folders_data();
    void folders();
};

void TestXdgUserFolders::folders_data() {
    // Paths are relative to $HOME; an empty expectation means "no such folder".
    QTest::addColumn<QByteArray>("userDirs"); // user-dirs.dirs; empty: no file
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("desktop");

    const QByteArray named =
        "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n";
    QTest::newRow("nothing named, nothing there") << QByteArray() << QStringList() << ""
                                                  << "";
    QTest::newRow("nothing named, usual folders there")
        << QByteArray() << QStringList{"Documents", "Desktop"} << "Documents"
        << "Desktop";
    QTest::newRow("named and there")
        << named << QStringList{"ドキュメント", "デスクトップ"} << "ドキュメント"
        << "デスクトップ";
    // The named folders are missing, and the existing usual folders do not stand in for them, so a
    // name in the file wins over the defaults.
    QTest::newRow("named but not made yet") << named << QStringList{"Documents", "Desktop"} << ""
                                            << "";
    // Pointing a folder at $HOME, with or without a trailing slash, gives no folder even though
    // Documents and Desktop exist.
    QTest::newRow("switched off")
        << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/\"\nXDG_DESKTOP_DIR=\"$HOME\"\n")
        << QStringList{"Documents", "Desktop"} << ""
        << "";
}

void TestXdgUserFolders::folders() {
    QFETCH(QByteArray, userDirs);
    QFETCH(QStringList, existing);
    QFETCH(QString, documents);
    QFETCH(QString, desktop);

    test::TempXdg xdg;
    const QString home = QDir::homePath();
    // TempXdg must move home into its own root; otherwise the mkpath calls below would create
    // folders in the real home.
    QCOMPARE(home, xdg.root() + QStringLiteral("/home"));
    if (!userDirs.isEmpty()) {
        QFile file(xdg.configHome() + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs);
    }
    for (const QString& folder : existing)
        QVERIFY(QDir(home).mkpath(folder));

    // An empty expectation stays empty instead of becoming home itself, so "no folder" is never
    // confused with home.
    const auto expected = [&](const QString& relative) {
        return relative.isEmpty() ? QString() : home + u'/' + relative;
    };
    // It is built only after the file and folders exist, so nothing it reads at construction
    // misses them.
    XdgUserFolders folders;
    QCOMPARE(folders.documents(), expected(documents));
    QCOMPARE(folders.desktop(), expected(desktop));
}

QTEST_GUILESS_MAIN(TestXdgUserFolders)
#include "tst_xdguserfolders.moc"
