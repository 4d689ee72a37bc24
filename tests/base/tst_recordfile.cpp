/*
 * Checks appending to record files and rewriting them whole, including a write cut short by a
 * simulated full disk. Either the new bytes land whole or the file is left as it was. No extra
 * file may be left in the folder, and a file made by the write gets mode 0600. A fresh temporary
 * folder is made before each test.
 */
#include "DiskFull.h"
#include "RecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace zentalo;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Keeps only the permission bits, so the compare against 0600 ignores the file type bits.
    return st.st_mode & 0777;
}

} // namespace

// Records that a full disk or a crash never leaves half-written.
class TestRecordFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void writes_data();
    void writes();
    void folderThatIsNotThere();

private:
    // Held by pointer so init can replace it before every test; the old folder goes with its
    // QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecordFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestRecordFile::writes_data() {
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<QByteArray>("before"); // "<none>": no file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("diskFullAfter"); // 0: room enough
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("after");

    const QByteArray none("<none>");
    // 24 bytes in UTF-8, the weekday character taking 3, so a full-disk limit of 10 falls in the
    // middle of it.
    const QByteArray line("26/12/13(日) 09:00:00\r\n");
    QTest::newRow("append to a new file") << false << none << line << 0 << true << line;
    QTest::newRow("append") << false << QByteArray("a\r\n") << line << 0 << true
                            << QByteArray("a\r\n") + line;
    // A full disk mid-record: the part that went in is cut off again.
    QTest::newRow("append on a full disk")
        << false << QByteArray("a\r\n") << line << 10 << false << QByteArray("a\r\n");
    QTest::newRow("rewrite a new file") << true << none << line << 0 << true << line;
    QTest::newRow("rewrite") << true << QByteArray("old\n") << line << 0 << true << line;
    // The old file stays whole until the new one is complete.
    QTest::newRow("rewrite on a full disk")
        << true << QByteArray("old\n") << line << 10 << false << QByteArray("old\n");
}

void TestRecordFile::writes() {
    QFETCH(bool, rewrite);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    QFETCH(int, diskFullAfter);
    QFETCH(bool, ok);
    QFETCH(QByteArray, after);
    const QString path = m_dir->filePath(QStringLiteral("2026_12.LOG"));
    if (before != "<none>")
        put(path, before);
    QString error;
    bool written = false;
    {
        std::optional<test::DiskFullAfter> full;
        if (diskFullAfter) {
            // Scoped to this block, so whatever it sets up ends before the file is read back
            // below.
            full.emplace(rlim_t(diskFullAfter));
            QVERIFY(full->ok());
        }
        written = rewrite ? recordfile::rewrite(path, bytes, &error)
                          : recordfile::append(path, bytes, &error);
    }
    QCOMPARE(written, ok);
    // A failure must come with a message, and a success with none.
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(contents(path), after);
    // Made here: the user's alone.
    if (before == "<none>")
        QCOMPARE(modeOf(path), mode_t(0600));
    // Nothing left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("2026_12.LOG")});
}

void TestRecordFile::folderThatIsNotThere() {
    const QString path = m_dir->filePath(QStringLiteral("gone/x.LOG"));
    QString error;
    QVERIFY(!recordfile::append(path, "x", &error));
    QVERIFY(!error.isEmpty());
    // Neither call may create the missing folder or the file.
    QVERIFY(!recordfile::rewrite(path, "x", &error));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
