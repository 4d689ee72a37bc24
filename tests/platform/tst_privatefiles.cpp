/*
 * Runs each program step that creates files under a temporary XDG root with the umask set to 0,
 * then checks the modes of everything the step added: 0700 for folders and 0600 for other entries.
 * Each table row names the step and the paths it must at least create. Prerequisites are made
 * before a snapshot of the tree, so only entries that appear during the step are judged. Symbolic
 * links are skipped.
 */
#include "DataPaths.h"
#include "FakeUserFolders.h"
#include "LockFileInstance.h"
#include "OleDate.h"
#include "RunCheckpoint.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "TempXdg.h"

#include <QtTest>
#include <sys/stat.h>

using namespace zentalo;

// Whatever umask the program was started with (000 here), every folder it
// makes is 0700 and every file 0600: titles, comments and clipboard texts
// are personal.
class TestPrivateFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everythingMadeIsPrivate_data();
    void everythingMadeIsPrivate();
};

namespace {

// Every entry below `root`, with its mode.
QMap<QString, mode_t> entries(const QString& root) {
    // Keys are relative to root: mid(root.size() + 1) drops the root and its slash. lstat reports
    // links as themselves, and an entry that vanishes before lstat is left out.
    QMap<QString, mode_t> found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            found.insert(path.mid(root.size() + 1), st.st_mode);
    }
    return found;
}

// Restores the previous umask when the scope ends, even when a QVERIFY inside it returns early.
struct Umask {
    mode_t previous;
    explicit Umask(mode_t mask)
        : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
};

// OLE date value for a whole hour on a day of one fixed month; the records row's log file is named
// after that month.
double at(int day, int hour) {
    return ole::fromDateTime(QDateTime(QDate(2002, 6, day), QTime(hour, 0)));
}

} // namespace

void TestPrivateFiles::everythingMadeIsPrivate_data() {
    QTest::addColumn<QString>("place");
    // The new entries must include these paths; any other new entry is checked as well.
    QTest::addColumn<QStringList>("made"); // below the temporary root, at least these
    const QString db = QStringLiteral("config/Windows_ZENTALO/settings.sqlite3");
    QTest::newRow("record folder, and the data folder above it")
        << "ensureProgramDir" << QStringList{"data", "data/Windows_ZENTALO"};
    QTest::newRow("settings folder, database, WAL and shared memory")
        << "store" << QStringList{"config", "config/Windows_ZENTALO", db, db + "-wal", db + "-shm"};
    QTest::newRow("MY FILE") << "myFile" << QStringList{"data/Windows_ZENTALO/MY FILE"};
    QTest::newRow("month logs, record folder")
        << "records" << QStringList{"data/Windows_ZENTALO", "data/Windows_ZENTALO/2002_6.LOG"};
    QTest::newRow("checkpoint") << "checkpoint"
                                << QStringList{"data/Windows_ZENTALO/open-run.checkpoint"};
    QTest::newRow("single-instance lock")
        << "lock"
        << QStringList{"config/Windows_ZENTALO/" + LockFileInstance::lockFileName(),
                       "data/Windows_ZENTALO/" + LockFileInstance::lockFileName()};
}

void TestPrivateFiles::everythingMadeIsPrivate() {
    QFETCH(QString, place);
    QFETCH(QStringList, made);
    test::TempXdg xdg;
    const QString root = xdg.root();
    // The data and config folders are made by the program too, where absent.
    QVERIFY(QDir(xdg.dataHome()).removeRecursively());
    QVERIFY(QDir(xdg.configHome()).removeRecursively());
    std::unique_ptr<SettingsStore> store;
    // The lock lives beside the store it guards, as the program places it.
    LockFileInstance instance(
        {QFileInfo(paths::settingsFile()).absolutePath(), paths::ProgramDir()});
    std::unique_ptr<RunCheckpoint> checkpoint;
    // What the place needs, made as any program would make it.
    if (place == QLatin1String("myFile") || place == QLatin1String("records")) {
        store = SettingsStore::open(paths::settingsFile());
    }
    if (place == QLatin1String("myFile") || place == QLatin1String("checkpoint")) {
        QVERIFY(paths::ensureProgramDir());
    }
    if (place == QLatin1String("records")) {
        QVERIFY(QDir().mkpath(xdg.dataHome()));
    }
    const auto before = entries(root);
    {
        // With umask 0 nothing is masked away, so only modes the code itself sets can pass.
        const Umask open(0);
        if (place == QLatin1String("ensureProgramDir")) {
            QVERIFY(paths::ensureProgramDir());
        } else if (place == QLatin1String("store")) {
            store = SettingsStore::open(paths::settingsFile());
            store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"),
                         QStringLiteral("120"));
        } else if (place == QLatin1String("myFile")) {
            startup::setUpDefaultFolders(*store, paths::ProgramDir(), FakeUserFolders{});
        } else if (place == QLatin1String("records")) {
            // Saves a run that starts and ends on the same day.
            RunRecords(*store, paths::ProgramDir()).save(at(24, 9), at(24, 18), QString());
        } else if (place == QLatin1String("checkpoint")) {
            checkpoint =
                std::make_unique<RunCheckpoint>(RunCheckpoint::defaultPath(paths::ProgramDir()),
                                                [] { return QStringLiteral("boot"); });
            QVERIFY(checkpoint->beginRun(at(24, 9), at(24, 10)));
            QVERIFY(checkpoint->touch(at(24, 11)));
        } else if (place == QLatin1String("lock")) {
            QVERIFY(instance.acquire());
        } else {
            QFAIL("unknown place");
        }
    }
    const auto found = entries(root);
    for (const QString& path : made)
        QVERIFY2(found.contains(path), qPrintable(path + QStringLiteral(" was not made")));
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // Entries present before the step belong to the prerequisites.
        if (before.contains(it.key()))
            continue;
        const mode_t mode = it.value();
        // Links are skipped: on Linux their mode is always 0777 whatever the umask.
        if (S_ISLNK(mode))
            continue;
        const mode_t wanted = S_ISDIR(mode) ? 0700 : 0600;
        QVERIFY2((mode & 07777) == wanted,
                 qPrintable(QStringLiteral("%1 is %2, not %3")
                                .arg(it.key(), QString::number(mode & 07777, 8),
                                     QString::number(wanted, 8))));
    }
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
