#include "LockFileInstance.h"
#include "TempXdg.h"

#include <QLockFile>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zentalo;

class TestLockFileInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondInstanceIsRefusedUntilTheFirstEnds();
    void anotherProcessIsRefused();
    void lockOfADeadProcessIsTakenOver();
    void fallsBackToAPrivateTempFolder_data();
    void fallsBackToAPrivateTempFolder();
    void foreignFallbackFolderIsNotUsed();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
    QByteArray m_savedTmpDir;
    QString m_tmpDir;
};

namespace {

// Runs `body` in a forked child and gives its exit status: 0 when `body`
// returned true, 1 when false, -1 when the child did not exit normally. The
// child leaves with _exit, so whatever it holds is left behind as a crashed
// process would leave it.
int inChildProcess(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body() ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

qint64 lockOwner(const QString& path) {
    qint64 pid = 0;
    QString host, app;
    return QLockFile(path).getLockInfo(&pid, &host, &app) ? pid : 0;
}

QString fallbackFolder(const QString& tmpDir) {
    return tmpDir + QStringLiteral("/Windows_ZENTALO-") + QString::number(getuid());
}

} // namespace

void TestLockFileInstance::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    // The fallback lives under the temporary folder; keep it inside the test's.
    m_savedTmpDir = qgetenv("TMPDIR");
    m_tmpDir = m_xdg->root() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(m_tmpDir));
    qputenv("TMPDIR", m_tmpDir.toUtf8());
}

void TestLockFileInstance::cleanup() {
    if (m_savedTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTmpDir);
    m_xdg.reset();
}

void TestLockFileInstance::secondInstanceIsRefusedUntilTheFirstEnds() {
    auto first = std::make_unique<LockFileInstance>();
    QVERIFY(first->acquire());
    QCOMPARE(first->lockFilePath(), m_xdg->runtimeDir() + QStringLiteral("/Windows_ZENTALO.lock"));
    QVERIFY(first->acquire()); // asking again does not refuse itself

    LockFileInstance second;
    QVERIFY(!second.acquire());
    QVERIFY(second.lockFilePath().isEmpty());

    first.reset();
    QVERIFY(!QFile::exists(m_xdg->runtimeDir() + QStringLiteral("/Windows_ZENTALO.lock")));
    LockFileInstance third;
    QVERIFY(third.acquire());
}

void TestLockFileInstance::anotherProcessIsRefused() {
    LockFileInstance mine;
    QVERIFY(mine.acquire());
    QCOMPARE(inChildProcess([] { return LockFileInstance().acquire(); }), 1);
    // The refused process did not disturb the lock.
    QCOMPARE(lockOwner(mine.lockFilePath()), QCoreApplication::applicationPid());
}

void TestLockFileInstance::lockOfADeadProcessIsTakenOver() {
    const QString path = m_xdg->runtimeDir() + QStringLiteral("/Windows_ZENTALO.lock");
    // A resident program that crashed: it took the lock and never let go.
    QCOMPARE(inChildProcess([] { return (new LockFileInstance)->acquire(); }), 0);
    QVERIFY(QFile::exists(path));
    const qint64 dead = lockOwner(path);
    QVERIFY(dead > 0 && dead != QCoreApplication::applicationPid());
    // Old enough that only the dead owner, not the age, can make it stale.
    QFile(path).setFileTime(QDateTime::currentDateTime().addDays(-3),
                            QFileDevice::FileModificationTime);

    LockFileInstance next;
    QVERIFY(next.acquire());
    QCOMPARE(next.lockFilePath(), path);
    QCOMPARE(lockOwner(path), QCoreApplication::applicationPid());
    QCOMPARE(inChildProcess([] { return LockFileInstance().acquire(); }), 1);
}

void TestLockFileInstance::fallsBackToAPrivateTempFolder_data() {
    QTest::addColumn<QString>("runtimeDir"); // "<unset>", or relative to the test's root
    QTest::addColumn<int>("existingMode");   // of a fallback folder already there; 0: none
    QTest::newRow("runtime folder unset") << "<unset>" << 0;
    QTest::newRow("runtime folder empty") << "" << 0;
    QTest::newRow("runtime folder missing") << "gone" << 0;
    QTest::newRow("runtime folder is a file") << "file" << 0;
    QTest::newRow("fallback from an earlier run") << "<unset>" << 0700;
    QTest::newRow("fallback open to others") << "<unset>" << 0755;
}

void TestLockFileInstance::fallsBackToAPrivateTempFolder() {
    QFETCH(QString, runtimeDir);
    QFETCH(int, existingMode);
    QFile(m_xdg->root() + QStringLiteral("/file")).open(QIODevice::WriteOnly);
    if (runtimeDir == QLatin1String("<unset>"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR",
                runtimeDir.isEmpty() ? QByteArray() : (m_xdg->root() + u'/' + runtimeDir).toUtf8());
    const QString folder = fallbackFolder(m_tmpDir);
    if (existingMode) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(existingMode)) == 0);
    }

    LockFileInstance first;
    QVERIFY(first.acquire());
    QCOMPARE(first.lockFilePath(), folder + QStringLiteral("/Windows_ZENTALO.lock"));
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(folder).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QVERIFY(!LockFileInstance().acquire());
}

void TestLockFileInstance::foreignFallbackFolderIsNotUsed() {
    // Someone else got to the name first; their folder must not hold our
    // lock, and the program must not claim to be running already.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString elsewhere = m_xdg->root() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, fallbackFolder(m_tmpDir)));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("single-instance lock")));
    LockFileInstance instance;
    QVERIFY(instance.acquire());
    QVERIFY(instance.lockFilePath().isEmpty());
    QVERIFY(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QTEST_GUILESS_MAIN(TestLockFileInstance)
#include "tst_lockfileinstance.moc"
