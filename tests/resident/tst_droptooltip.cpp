/*
 * Checks the tip that dropToolTip builds for a drop target from the store section of that target:
 * FileStocker for the window, and LeftButton or RightButton for the buttons. Each data row writes
 * its key and value pairs into a store that init has just opened, then compares the whole tip
 * text. In these rows the window takes its function from Op11 and the buttons take theirs from
 * Function.
 */
#include "DropToolTip.h"
#include "SettingsStore.h"
#include "StoreValues.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {
using Values = test::StoreValues;
} // namespace

// What the tip over each drop target says, from the settings of its section.
class TestDropToolTip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void toolTip_data();
    void toolTip();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
    // Writes one row's pairs through test::writeValues into the store of the current test.
    void put(const Values& values) { test::writeValues(*m_store, values); }
};

// Each row gets a new temporary XDG tree and store, so values from one row never reach the next.
void TestDropToolTip::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/s.sqlite3"));
}

// The store is released first, while the folder that holds its file still exists.
void TestDropToolTip::cleanup() {
    m_store.reset();
    m_xdg.reset();
}

void TestDropToolTip::toolTip_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("tip");
    const int window = int(DropTarget::Window);
    const int left = int(DropTarget::LeftButton);
    const int right = int(DropTarget::RightButton);
    // Op11 holding a value other than the function names used in the later rows still gives the
    // copy tip here.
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
    // With Op9 at "0", the whole tip is empty, even though a function is set.
    QTest::newRow("tip switched off")
        << window << Values{{"FileStocker/Op11", "CopyMove"}, {"FileStocker/Op9", "0"}} << "";
    // Op3 of "2" and Op1 of "x" leave the function part out and give rename ON, and an absent
    // Path_Name still leaves an empty folder part.
    QTest::newRow("odd value left out") << window
                                        << Values{{"FileStocker/Op11", "CopyMove"},
                                                  {"FileStocker/Op9", "1"},
                                                  {"FileStocker/Op3", "2"},
                                                  {"FileStocker/Op1", "x"}}
                                        << "【リネーム】ON   【フォルダ】";
    // A Dust function needs no Op9 to show its tip.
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
    // A button section with no Function key gives no tip, even with Op9 at "1".
    QTest::newRow("button without function") << left << Values{{"LeftButton/Op9", "1"}} << "";
}

void TestDropToolTip::toolTip() {
    QFETCH(int, target);
    QFETCH(Values, values);
    QFETCH(QString, tip);
    put(values);
    // The target goes through int because the data column holds an int.
    QCOMPARE(dropToolTip(*m_store, DropTarget(target)), tip);
}

QTEST_GUILESS_MAIN(TestDropToolTip)
#include "tst_droptooltip.moc"
