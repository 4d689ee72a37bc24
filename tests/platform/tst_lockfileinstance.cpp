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
    void oneInstancePerStore_data();
    void oneInstancePerStore();
    void lockIsPrivateWhateverTheUmask();
    void folderThatCannotHoldALockStartsUnguarded();

private:
    QStringList store() const { return {m_xdg->configHome() + kApp, m_xdg->dataHome() + kApp}; }
    QString lockPath() const { return store().first() + QStringLiteral("/Windows_ZENTALO.lock"); }

    static inline const QString kApp = QStringLiteral("/Windows_ZENTALO");
    std::unique_ptr<test::TempXdg> m_xdg;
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

} // namespace

void TestLockFileInstance::init() {
    m_xdg = std::make_unique<test::TempXdg>();
}

void TestLockFileInstance::cleanup() {
    m_xdg.reset();
}

void TestLockFileInstance::secondInstanceIsRefusedUntilTheFirstEnds() {
    auto first = std::make_unique<LockFileInstance>(store());
    QVERIFY(first->acquire());
    QCOMPARE(first->lockFilePaths(),
             (QStringList{lockPath(), store().last() + QStringLiteral("/Windows_ZENTALO.lock")}));
    QVERIFY(first->acquire()); // asking again does not refuse itself

    LockFileInstance second(store());
    QVERIFY(!second.acquire());
    QVERIFY(second.lockFilePaths().isEmpty());

    first.reset();
    QVERIFY(!QFile::exists(lockPath()));
    LockFileInstance third(store());
    QVERIFY(third.acquire());
}

void TestLockFileInstance::anotherProcessIsRefused() {
    LockFileInstance mine(store());
    QVERIFY(mine.acquire());
    const QStringList folders = store();
    QCOMPARE(inChildProcess([&] { return LockFileInstance(folders).acquire(); }), 1);
    // The refused process did not disturb the lock.
    for (const QString& path : mine.lockFilePaths())
        QCOMPARE(lockOwner(path), QCoreApplication::applicationPid());
}

void TestLockFileInstance::lockOfADeadProcessIsTakenOver() {
    const QString path = lockPath();
    const QStringList folders = store();
    // A resident program that crashed: it took the lock and never let go.
    QCOMPARE(inChildProcess([&] { return (new LockFileInstance(folders))->acquire(); }), 0);
    QVERIFY(QFile::exists(path));
    const qint64 dead = lockOwner(path);
    QVERIFY(dead > 0 && dead != QCoreApplication::applicationPid());
    // Old enough that only the dead owner, not the age, can make it stale.
    QFile(path).setFileTime(QDateTime::currentDateTime().addDays(-3),
                            QFileDevice::FileModificationTime);

    LockFileInstance next(store());
    QVERIFY(next.acquire());
    QCOMPARE(next.lockFilePaths().first(), path);
    QCOMPARE(lockOwner(path), QCoreApplication::applicationPid());
    QCOMPARE(inChildProcess([&] { return LockFileInstance(folders).acquire(); }), 1);
}

void TestLockFileInstance::oneInstancePerStore_data() {
    // The second start's settings and record folders: "same" as the first's,
    // or "other" ones.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("records");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the same store") << "same"
                                    << "same" << true;
    QTest::newRow("the same settings, other records") << "same"
                                                      << "other" << true;
    QTest::newRow("other settings, the same records") << "other"
                                                      << "same" << true;
    QTest::newRow("the same store through a link") << "link"
                                                   << "link" << true;
    QTest::newRow("another store") << "other"
                                   << "other" << false;
}

// The lock lives with the store: nothing in the environment of a start but
// the store's own folders decides whether it is a second one.
void TestLockFileInstance::oneInstancePerStore() {
    QFETCH(QString, settings);
    QFETCH(QString, records);
    QFETCH(bool, refused);
    LockFileInstance first(store());
    QVERIFY(first.acquire());

    const QString other = m_xdg->root() + QStringLiteral("/other");
    const QString link = m_xdg->root() + QStringLiteral("/link");
    QVERIFY(QFile::link(m_xdg->configHome(), link + QStringLiteral("-config")));
    QVERIFY(QFile::link(m_xdg->dataHome(), link + QStringLiteral("-data")));
    const auto folder = [&](const QString& which, int index, const char* suffix) {
        if (which == QLatin1String("same"))
            return store().at(index);
        return (which == QLatin1String("link") ? link : other) + QLatin1String(suffix) + kApp;
    };
    const QStringList second{folder(settings, 0, "-config"), folder(records, 1, "-data")};
    QCOMPARE(inChildProcess([&] { return LockFileInstance(second).acquire(); }), refused ? 1 : 0);
    if (refused) // and it left nothing behind in the folders it did not share
        QVERIFY(!QFile::exists(other + QStringLiteral("-config") + kApp +
                               QStringLiteral("/Windows_ZENTALO.lock")) &&
                !QFile::exists(other + QStringLiteral("-data") + kApp +
                               QStringLiteral("/Windows_ZENTALO.lock")));
}

void TestLockFileInstance::lockIsPrivateWhateverTheUmask() {
    // A first start on a new machine: not even the XDG folders are there.
    const QString base = m_xdg->root() + QStringLiteral("/fresh");
    const QStringList folders{base + QStringLiteral("/config") + kApp,
                              base + QStringLiteral("/data") + kApp};
    const mode_t saved = ::umask(0);
    LockFileInstance instance(folders);
    const bool acquired = instance.acquire();
    ::umask(saved);
    QVERIFY(acquired);
    QCOMPARE(instance.lockFilePaths().size(), 2);
    const QStringList made{base, base + QStringLiteral("/config"), base + QStringLiteral("/data"),
                           folders[0], folders[1]};
    for (const QString& folder : made) {
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(folder).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
    }
    for (const QString& path : instance.lockFilePaths()) {
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }
    QCOMPARE(::umask(saved), saved); // the process's umask is its own again
}

void TestLockFileInstance::folderThatCannotHoldALockStartsUnguarded() {
    // The settings folder's place is taken by a file: saying that the program
    // runs already would be untrue and keep it from ever starting. The store
    // will say what is wrong; the records still get their lock.
    QVERIFY(QDir().mkpath(m_xdg->configHome()));
    QFile blocker(store().first());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("single-instance lock")));
    LockFileInstance instance(store());
    QVERIFY(instance.acquire());
    QCOMPARE(instance.lockFilePaths(),
             QStringList{store().last() + QStringLiteral("/Windows_ZENTALO.lock")});
    QVERIFY(QFileInfo(store().first()).isFile());
}

QTEST_GUILESS_MAIN(TestLockFileInstance)
#include "tst_lockfileinstance.moc"
