/*
 * Checks the resident program's startup and drop logic, each test against a fresh settings store.
 * It covers the elapsed-time text and the run start worked out from it, and when the watchdog
 * rescues an off-screen window or passes its tick limit. It also covers which drop defaults
 * startup writes, what they let the window and buttons accept, the tool-tip text built from stored
 * options, and how the current lists and the start comment are reset. init gives each test its own
 * temporary XDG folders with an SQLite store inside them, and put seeds that store from
 * "Section/Key" pairs before the code under test reads it.
 */
#include "DropToolTip.h"
#include "ElapsedTime.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "TempXdg.h"
#include "UserFolders.h"
#include "Watchdog.h"

#include <QtTest>

using namespace zentalo;

namespace {
// Stands in for the desktop's folder lookup: each method returns whatever the test assigned, and a
// default-constructed object reports both folders as empty strings.
class Folders : public UserFolders {
public:
    QString docs, desk;
    QString documents() const override { return docs; }
    QString desktop() const override { return desk; }
};

using Values = QList<QPair<QString, QString>>; // "Section/Key", value
} // namespace

class TestResidentLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void elapsedText_data();
    void elapsedText();
    void runStartIsStableAcrossRestarts();
    void rescue_data();
    void rescue();
    void wrapLimitOnlyForWrappingTicks();
    void dropDefaultsOnEmptyStore();
    void dropDefaultsKeepUserChoices();
    void dropDefaultsWithoutDocumentsFolder();
    void dropAcceptance_data();
    void dropAcceptance();
    void toolTip_data();
    void toolTip();
    void listsAndComment();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
    void put(const Values& values);
};

// Runs before every test function, so each one starts from an empty store whose file lives under
// the temporary config home.
void TestResidentLogic::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/s.sqlite3"));
}

// Releases the store before the temporary folders, because its database file sits inside them.
void TestResidentLogic::cleanup() {
    m_store.reset();
    m_xdg.reset();
}

// Splits each "Section/Key" at its first slash: field 0 is the section, and section(…, 1) keeps
// everything after that slash, so a key may itself contain slashes.
void TestResidentLogic::put(const Values& values) {
    for (const auto& [where, value] : values)
        m_store->write(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                       value);
}

// Fractions of a second are cut, not rounded: 7,529,999 ms is 7529 s, which is 2 h 5 min 29 s.
void TestResidentLogic::elapsedText_data() {
    QTest::addColumn<quint64>("tickMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "00時間00分00秒";
    QTest::newRow("fraction dropped") << quint64(7'529'999) << "02時間05分29秒";
    QTest::newRow("one day") << quint64(86'400'000) << "24時間00分00秒";
    // The hours field grows to as many digits as it needs, so 1000 hours do not wrap into days.
    QTest::newRow("thousand hours") << quint64(1000ull * 3600 * 1000 + 9000) << "1000時間00分09秒";
    // 5,000,000,000 ms is above 2^32 ms, so the tick must be kept in 64 bits: 5,000,000 s is 1388
    // h (4,996,800 s) plus 3200 s, which is 53 min 20 s.
    QTest::newRow("past 32 bits") << quint64(5'000'000'000ull) << "1388時間53分20秒";
}

void TestResidentLogic::elapsedText() {
    QFETCH(quint64, tickMs);
    QFETCH(QString, text);
    QCOMPARE(ElapsedTime::fromTick(tickMs).text(), text);
}

void TestResidentLogic::runStartIsStableAcrossRestarts() {
    // Started at 09:00:00.000 (tick 0); the program itself starts at 09:00:05.4
    // and again an hour later: both give the same start, to the second.
    const QDateTime boot(QDate(2002, 6, 25), QTime(9, 0));
    // runStartFor subtracts the elapsed tick from the current time: now at 09:00:05.4 with tick
    // 5400 must land exactly on 09:00:00.
    const double first = runStartFor(boot.addMSecs(5400), ElapsedTime::fromTick(5400));
    const double later =
        runStartFor(boot.addMSecs(3'600'000 + 300), ElapsedTime::fromTick(3'600'000 + 300));
    QCOMPARE(ole::toDateTime(first), boot);
    // The results are day counts, so multiplying by 86400 turns their difference into seconds; the
    // later call may differ by at most one second.
    QVERIFY(qAbs(later - first) * 86400 <= 1.0);
}

void TestResidentLogic::rescue_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("rescue");
    // Screen 19200 x 12000 twips (1280 x 800 px), window 2790 x 780 twips.
    QTest::newRow("home") << QRect(0, 0, 2790, 780) << false;
    // At x = 19050 only 19200 − 19050 = 150 twips of the window stay on screen and it is rescued;
    // at x = 19000 the 200 twips left are enough.
    QTest::newRow("150 twips left at the right edge") << QRect(19050, 100, 2790, 780) << true;
    QTest::newRow("200 twips left at the right edge") << QRect(19000, 100, 2790, 780) << false;
    // Off the left, 190 twips stay visible (−2600 + 2790); off the top, 180 (−600 + 780); off the
    // bottom, 150 (12000 − 11850). All three are rescued.
    QTest::newRow("off the left") << QRect(-2600, 100, 2790, 780) << true;
    QTest::newRow("off the top") << QRect(100, -600, 2790, 780) << true;
    QTest::newRow("off the bottom") << QRect(100, 11850, 2790, 780) << true;
}

void TestResidentLogic::rescue() {
    QFETCH(QRect, window);
    QFETCH(bool, rescue);
    // The work area is given in the same twip units as the window.
    QCOMPARE(watchdog::needsRescue(window, QRect(0, 0, 19200, 12000)), rescue);
}

// The limit only counts when the second argument says the tick counter wraps: 1151 is below it and
// 1152 reaches it, while 5000 with a non-wrapping counter does not.
void TestResidentLogic::wrapLimitOnlyForWrappingTicks() {
    QVERIFY(!watchdog::passedMeasurableLimit(1151, true));
    QVERIFY(watchdog::passedMeasurableLimit(1152, true));
    QVERIFY(!watchdog::passedMeasurableLimit(5000, false));
}

// On an empty store every FileStocker option gets its default, and the drop folder becomes the
// documents folder. Wave_Name is the program directory, passed with its trailing slash, followed
// by 001.WAV.
void TestResidentLogic::dropDefaultsOnEmptyStore() {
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
    for (const auto& [where, value] : expected)
        QCOMPARE(m_store->read(where.section(QLatin1Char('/'), 0, 0),
                               where.section(QLatin1Char('/'), 1)),
                 value);
    // The out parameter receives the same drop folder that was written to the store.
    QCOMPARE(dropFolder, folders.docs);
    // With no LeftButton or RightButton function stored, only the window accepts drops.
    QCOMPARE(acceptance.window, DropAcceptance::Mode::Accept);
    QVERIFY(!acceptance.leftButton);
    QVERIFY(!acceptance.rightButton);
}

void TestResidentLogic::dropDefaultsKeepUserChoices() {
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
    // Stored values stay as they are. Op10, absent here, is still empty afterwards, so the
    // FileStocker defaults are not merged in key by key once the user has saved choices.
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op1")),
             QStringLiteral("0"));
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op2")),
             QStringLiteral("1"));
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op10")), QString());
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Path_Name")),
             QStringLiteral("/data/受信箱"));
    // The out parameter reports the kept folder, not the documents folder.
    QCOMPARE(dropFolder, QStringLiteral("/data/受信箱"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("DESKTOP")),
             QStringLiteral("/home/u/Desktop"));
}

void TestResidentLogic::dropDefaultsWithoutDocumentsFolder() {
    Folders folders; // the desktop gives neither folder
    const QString programDir = m_xdg->dataHome() + QStringLiteral("/Windows_ZENTALO/");
    // A null out pointer is accepted when the caller does not need the folder.
    startup::applyDropDefaults(*m_store, programDir, folders, nullptr);
    // Without a documents folder the drop folder falls back to "MY FILE" under the program
    // directory, and the next check shows that folder is created on disk.
    QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Path_Name")),
             programDir + QStringLiteral("MY FILE"));
    QVERIFY(QFileInfo(programDir + QStringLiteral("MY FILE")).isDir());
    // Reading with the default "x" and getting an empty string shows that DESKTOP was written as
    // an empty value rather than left unset.
    QCOMPARE(
        m_store->read(QStringLiteral("Settings"), QStringLiteral("DESKTOP"), QStringLiteral("x")),
        QString());
}

void TestResidentLogic::dropAcceptance_data() {
    QTest::addColumn<QString>("op11");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("window"); // DropAcceptance::Mode
    QTest::addColumn<bool>("leftAccepts");
    QTest::newRow("copy/move") << "CopyMove"
                               << "Dust" << int(DropAcceptance::Mode::Accept) << true;
    // Both 無効 and No refuse drops on the window, while an unknown name such as Paint leaves it
    // Unchanged. Dust and Thawing make the left button accept; an empty or No function does not.
    QTest::newRow("switched off") << "無効"
                                  << "" << int(DropAcceptance::Mode::Refuse) << false;
    QTest::newRow("no function") << "No"
                                 << "Thawing" << int(DropAcceptance::Mode::Refuse) << true;
    QTest::newRow("unknown name") << "Paint"
                                  << "No" << int(DropAcceptance::Mode::Unchanged) << false;
}

void TestResidentLogic::dropAcceptance() {
    QFETCH(QString, op11);
    QFETCH(QString, left);
    QFETCH(int, window);
    QFETCH(bool, leftAccepts);
    // Path_Name and DESKTOP are preset so that only the two function names decide the outcome.
    put({{"FileStocker/Op11", op11},
         {"LeftButton/Function", left},
         {"FileStocker/Path_Name", "/x"},
         {"Settings/DESKTOP", "/d"}});
    Folders folders;
    const auto a = startup::applyDropDefaults(*m_store, QStringLiteral("/p/"), folders, nullptr);
    QCOMPARE(int(a.window), window);
    QCOMPARE(a.leftButton, leftAccepts);
}

// Tips are compared exactly, spacing included. The window target reads the FileStocker section,
// and each button reads its own LeftButton or RightButton section.
void TestResidentLogic::toolTip_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("tip");
    const int window = int(DropTarget::Window);
    const int left = int(DropTarget::LeftButton);
    const int right = int(DropTarget::RightButton);
    QTest::newRow("copy, rename off")
        << window
        << Values{{"FileStocker/Op11", "有効"},
                  {"FileStocker/Op9", "1"},
                  {"FileStocker/Op3", "1"},
                  {"FileStocker/Op1", "1"},
                  {"FileStocker/Path_Name", "/home/u/文書"}}
        << "【機能】コピー  【リネーム】OFF   【フォルダ】/home/u/文書";
    QTest::newRow("move, rename on, left button")
        << left
        << Values{{"LeftButton/Function", "CopyMove"},
                  {"LeftButton/Op9", "1"},
                  {"LeftButton/Path_Name", "/t"}}
        << "【機能】移動  【リネーム】ON   【フォルダ】/t";
    // Op9 must be "1" for any tip to appear; with "0" the tip is empty.
    QTest::newRow("tip switched off")
        << window << Values{{"FileStocker/Op11", "CopyMove"}, {"FileStocker/Op9", "0"}} << "";
    // The unusual Op1 value drops the function part altogether, and an absent Path_Name still
    // leaves the folder label with nothing after it.
    QTest::newRow("odd value left out") << window
                                        << Values{{"FileStocker/Op11", "CopyMove"},
                                                  {"FileStocker/Op9", "1"},
                                                  {"FileStocker/Op3", "2"},
                                                  {"FileStocker/Op1", "x"}}
                                        << "【リネーム】ON   【フォルダ】";
    // Dust and Thawing read their options under the Dust_ and Thawing_ prefixes of the same
    // section, just as Compress below uses Compress_ keys in FileStocker.
    QTest::newRow("dust") << right
                          << Values{{"RightButton/Function", "Dust"},
                                    {"RightButton/Dust_Op2", "1"},
                                    {"RightButton/Dust_Op1", "1"}}
                          << "【機能】ごみ箱  【動作】ごみ箱へ移動せずに削除";
    QTest::newRow("thawing to desktop")
        << right
        << Values{{"RightButton/Function", "Thawing"},
                  {"RightButton/Thawing_Op6", "1"},
                  {"RightButton/Thawing_Op3", "1"},
                  {"RightButton/Thawing_Op1", "0"}}
        << "【機能】解凍  【解凍先】デスクトップにファイル名と同じフォルダを作成してそこに解凍  "
           "【解凍先に同名ファイル】上書き";
    QTest::newRow("compress lh6 absolute")
        << window
        << Values{{"FileStocker/Op11", "Compress"},
                  {"FileStocker/Compress_Op6", "1"},
                  {"FileStocker/Compress_Op2", "1"},
                  {"FileStocker/Compress_Op3", "1"}}
        << "【機能】圧縮  【圧縮形式】lh6 【フォルダ圧縮時のパス】絶対パス";
    // A button whose Function is absent gets no tip even with Op9 set.
    QTest::newRow("button without function") << left << Values{{"LeftButton/Op9", "1"}} << "";
}

void TestResidentLogic::toolTip() {
    QFETCH(int, target);
    QFETCH(Values, values);
    QFETCH(QString, tip);
    put(values);
    QCOMPARE(dropToolTip(*m_store, DropTarget(target)), tip);
}

void TestResidentLogic::listsAndComment() {
    put({{"Job_0/0", "エディタ"},
         {"Job_0/299", "x"},
         {"Job_0/EndSoft", "y"},
         {"UseFail_0/5", "a.txt"},
         {"Comment/KIDOU_Comment_Text", "会議"},
         {"Settings/KIDOU_Comment_SaveFlag", "1"}});
    startup::emptyCurrentLists(*m_store);
    startup::resetComment(*m_store);
    // The default "absent" does not come back, so the list keys are kept with empty values rather
    // than deleted.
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
    // With the save flag at 0, the next reset clears the comment to an empty value.
    put({{"Settings/KIDOU_Comment_SaveFlag", "0"}});
    startup::resetComment(*m_store);
    QCOMPARE(m_store->read(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                           QStringLiteral("x")),
             QString());
}

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestResidentLogic)
#include "tst_residentlogic.moc"
