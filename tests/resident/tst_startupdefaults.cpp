/*
 * Tests the store work done at start-up. applyDropDefaults fills in the drop actions' settings,
 * the drop folder and the desktop path, and returns which targets take drops. emptyCurrentLists
 * clears the run's job and used-file lists, and resetComment keeps or clears the carried-over
 * comment. Each test gets a fresh store from init(), fills it through put(), and reads single keys
 * back to compare them.
 */
#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "StoreValues.h"
#include "TempXdg.h"
#include "UserFolders.h"

#include <QtTest>

using namespace zentalo;

namespace {
// UserFolders whose answers are set by the test. A default-constructed Folders returns empty
// strings for both folders, which the tests use as a desktop that reports no folders.
class Folders : public UserFolders {
public:
    QString docs, desk;
    QString documents() const override { return docs; }
    QString desktop() const override { return desk; }
};

using Values = test::StoreValues;
} // namespace

// The store work of the start-up: the drop actions' defaults, which targets
// take drops, the run's lists and the carried-over comment.
class TestStartupDefaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new TempXdg and a new store file in its config home, so no values carry
    // over from one test to the next.
    void init();
    void cleanup();
    void dropDefaultsOnEmptyStore();
    void dropDefaultsKeepUserChoices();
    void dropDefaultsWithoutDocumentsFolder();
    void dropAcceptance_data();
    void dropAcceptance();
    void listsAndComment();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
    void put(const Values& values) { test::writeValues(*m_store, values); }
};

void TestStartupDefaults::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/s.sqlite3"));
}

// The store lives in m_xdg's config home, so it is dropped before m_xdg.
void TestStartupDefaults::cleanup() {
    m_store.reset();
    m_xdg.reset();
}

// An empty store gets every default. Worked through: the drop folder is the documents folder, the
// wave file is the program folder plus "001.WAV", and DESKTOP is the desktop folder. Op11 "有効"
// gives Accept, and with no button functions stored neither button takes drops.
void TestStartupDefaults::dropDefaultsOnEmptyStore() {
    Folders folders;
    folders.docs = QStringLiteral("/home/u/ドキュメント");
    folders.desk = QStringLiteral("/home/u/デスクトップ");
    QString dropFolder;
    const auto acceptance =
        startup::applyDropDefaults(*m_store, QStringLiteral("/p/"), folders, &dropFolder);
    const Values expected = {
        {"FileStocker/Op1", "1"},
        {"FileStocker/Op2", "0"},
        {"FileStocker/Op3", "1"},
        {"FileStocker/Op4", "0"},
        {"FileStocker/Op5", "0"},
        {"FileStocker/Op6", "1"},
        {"FileStocker/Op7", "0"},
        {"FileStocker/Op8", "有効"},
        {"FileStocker/Op9", "0"},
        {"FileStocker/Op10", "1"},
        {"FileStocker/Op11", "有効"},
        {"FileStocker/Path_Name", "/home/u/ドキュメント"},
        {"FileStocker/Wave_Name", "/p/001.WAV"},
        {"Settings/DESKTOP", "/home/u/デスクトップ"},
    };
    // Each expected key is "Section/Key", split at its first slash.
    for (const auto& [where, value] : expected)
        QCOMPARE(m_store->read(where.section(QLatin1Char('/'), 0, 0),
                               where.section(QLatin1Char('/'), 1)),
                 value);
    QCOMPARE(dropFolder, folders.docs);
    QCOMPARE(acceptance.window, DropAcceptance::Mode::Accept);
    QVERIFY(!acceptance.leftButton);
    QVERIFY(!acceptance.rightButton);
}

// The store already names a drop folder, so only the desktop path is filled in and the stored Op
// values are left as they are.
void TestStartupDefaults::dropDefaultsKeepUserChoices() {
    // Only the desktop is missing: the user's own drop folder must survive.
    put({{"FileStocker/Op1", "0"},
         {"FileStocker/Op2", "1"},
         {"FileStocker/Op9", "1"},
         {"FileStocker/Path_Name", "/data/受信箱"},
         {"FileStocker/Op11", "Dust"}});
    Folders folders;
    folders.docs = QStringLiteral("/home/u/Documents");
    folders.desk = QStringLiteral("/home/u/Desktop");
    QString dropFolder;
    startup::applyDropDefaults(*m_store, QStringLiteral("/p/"), folders, &dropFolder);
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op1")),
             QStringLiteral("0"));
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op2")),
             QStringLiteral("1"));
    // Op10 stays empty here, though the empty store gets "1": with Path_Name already stored, the
    // Op defaults are not written.
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op10")), QString());
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Path_Name")),
             QStringLiteral("/data/受信箱"));
    // The drop folder handed back is the stored one, not the documents folder from Folders.
    QCOMPARE(dropFolder, QStringLiteral("/data/受信箱"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("DESKTOP")),
             QStringLiteral("/home/u/Desktop"));
}

// Neither folder is known, and a null drop-folder pointer is passed, so nothing is handed back.
void TestStartupDefaults::dropDefaultsWithoutDocumentsFolder() {
    Folders folders; // the desktop gives neither folder
    const QString programDir = m_xdg->dataHome() + QStringLiteral("/Windows_ZENTALO/");
    startup::applyDropDefaults(*m_store, programDir, folders, nullptr);
    // The drop folder falls back to "MY FILE" under the program folder, and the next check shows
    // that folder is also created on disk.
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Path_Name")),
             programDir + QStringLiteral("MY FILE"));
    QVERIFY(QFileInfo(programDir + QStringLiteral("MY FILE")).isDir());
    // Read with default "x" yet expected empty: DESKTOP is written as an empty value, not left
    // absent.
    QCOMPARE(
        m_store->read(QStringLiteral("Settings"), QStringLiteral("DESKTOP"), QStringLiteral("x")),
        QString());
}

// Each row maps Op11 and the left button's function to the window's drop mode and whether the left
// button takes drops. Op11 and the left button's function are checked separately: "No" refuses the
// window while "Thawing" still lets the left button accept, and an unknown Op11 leaves the window
// Unchanged.
void TestStartupDefaults::dropAcceptance_data() {
    QTest::addColumn<QString>("op11");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("window"); // DropAcceptance::Mode
    QTest::addColumn<bool>("leftAccepts");
    QTest::newRow("copy/move") << "CopyMove"
                               << "Dust" << int(DropAcceptance::Mode::Accept) << true;
    QTest::newRow("switched off") << "無効"
                                  << "" << int(DropAcceptance::Mode::Refuse) << false;
    QTest::newRow("no function") << "No"
                                 << "Thawing" << int(DropAcceptance::Mode::Refuse) << true;
    QTest::newRow("unknown name") << "Paint"
                                  << "No" << int(DropAcceptance::Mode::Unchanged) << false;
}

void TestStartupDefaults::dropAcceptance() {
    QFETCH(QString, op11);
    QFETCH(QString, left);
    QFETCH(int, window);
    QFETCH(bool, leftAccepts);
    // Path_Name and DESKTOP are stored so the defaults have nothing to fill, and only Op11 and the
    // left button decide the result.
    put({{"FileStocker/Op11", op11},
         {"LeftButton/Function", left},
         {"FileStocker/Path_Name", "/x"},
         {"Settings/DESKTOP", "/d"}});
    Folders folders;
    const auto a = startup::applyDropDefaults(*m_store, QStringLiteral("/p/"), folders, nullptr);
    QCOMPARE(int(a.window), window);
    QCOMPARE(a.leftButton, leftAccepts);
}

// Both lists and the comment start filled, so each call's effect shows in the values read back.
void TestStartupDefaults::listsAndComment() {
    put({{"Job_0/0", "エディタ"},
         {"Job_0/299", "x"},
         {"Job_0/EndSoft", "y"},
         {"UseFail_0/5", "a.txt"},
         {"Comment/KIDOU_Comment_Text", "会議"},
         {"Settings/KIDOU_Comment_SaveFlag", "1"}});
    startup::emptyCurrentLists(*m_store);
    startup::resetComment(*m_store);
    // Read with default "absent" but expected empty: the list entries are kept and blanked, not
    // deleted. The first, the last numbered and the named key are all blanked.
    for (const char* key : {"0", "299", "EndSoft"})
        QCOMPARE(
            m_store->read(QStringLiteral("Job_0"), QLatin1String(key), QStringLiteral("absent")),
            QString());
    QCOMPARE(
        m_store->read(QStringLiteral("UseFail_0"), QStringLiteral("5"), QStringLiteral("absent")),
        QString());
    // Carried over when the user asked for it; cleared otherwise.
    QCOMPARE(m_store->read(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text")),
             QStringLiteral("会議"));
    // With the save flag switched to "0", the same call now blanks the comment text, which is read
    // with default "x" to show it is empty and not absent.
    put({{"Settings/KIDOU_Comment_SaveFlag", "0"}});
    startup::resetComment(*m_store);
    QCOMPARE(m_store->read(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                           QStringLiteral("x")),
             QString());
}

QTEST_GUILESS_MAIN(TestStartupDefaults)
#include "tst_startupdefaults.moc"
