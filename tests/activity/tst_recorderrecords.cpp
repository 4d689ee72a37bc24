#include "DataPaths.h"
#include "DiskFull.h"
#include "OleDate.h"
#include "RecorderRecords.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>
#include <sys/stat.h>

using namespace zentalo;

namespace {

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList numbered(const QString& stem, int count) {
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << stem + QString::number(i);
    return items;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store;
    Fixture() {
        paths::ensureProgramDir();
        store = SettingsStore::open(paths::settingsFile());
    }
    RecorderRecords records(const RecorderKind& kind = kJobRecorder) {
        return RecorderRecords(*store, kind, paths::ProgramDir());
    }
};

} // namespace

class TestRecorderRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayFileBlockOfEachRecorder_data();
    void dayFileBlockOfEachRecorder();
    void saveKeepsThreeHundredInTheStoreAndAllInTheDayFile();
    void eleventhSavePushesTheOldestOut();
    void runsOfOneDayShareItsFileWhateverDayTheyEnd();
    void damagedHistoryTimeDoesNotStopTheSave();
    void unwritableFolderIsNamedAndTheHistoryStillSaved();
    void fullDiskLeavesNoHalfBlock();
    void historyEditsKeepTheRunsTimes();
};

void TestRecorderRecords::dayFileBlockOfEachRecorder_data() {
    QTest::addColumn<bool>("job");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("********************************\r\n"
                                        "起動日時：02/06/25(火) 09:05:00\r\n"
                                        "終了日時：02/06/25(火) 18:30:15\r\n"
                                        "稼動時間：09時間25分15秒\r\n"
                                        "********************************\r\n");
    QTest::newRow("titles") << true
                            << QStringList{QStringLiteral("報告書 - LibreOffice Writer"),
                                           QStringLiteral("端末")}
                            << head + QStringLiteral("＜稼動内容＞\r\n報告書 - LibreOffice Writer"
                                                     "\r\n端末\r\n\r\n");
    QTest::newRow("documents") << false << QStringList{QStringLiteral("09:05:00   報告書.odt")}
                               << head + QStringLiteral("＜使用ファイル＞\r\n09:05:00   報告書.odt"
                                                        "\r\n\r\n");
    QTest::newRow("empty list") << true << QStringList{}
                                << head + QStringLiteral("＜稼動内容＞\r\n\r\n");
    // A line break inside an item never breaks the block; characters
    // Shift_JIS cannot hold are written as they are.
    QTest::newRow("line breaks, any characters")
        << true << QStringList{QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("😀 ①Ⅻ 한국어 Ω")}
        << head + QStringLiteral("＜稼動内容＞\r\na b c d\r\n😀 ①Ⅻ 한국어 Ω\r\n\r\n");
}

void TestRecorderRecords::dayFileBlockOfEachRecorder() {
    QFETCH(bool, job);
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    Fixture f;
    const QByteArray block =
        f.records(job ? kJobRecorder : kUseFailRecorder)
            .dayFileBlock(items, at(2002, 6, 25, 9, 5), at(2002, 6, 25, 18, 30, 15));
    QCOMPARE(QString::fromUtf8(block), expected);
}

void TestRecorderRecords::saveKeepsThreeHundredInTheStoreAndAllInTheDayFile() {
    Fixture f;
    RecorderRecords records = f.records();
    const QStringList items = numbered(QStringLiteral("window "), 450);
    QStringList progress;
    const auto outcome = records.save(items, at(2002, 6, 25, 9, 5), at(2002, 6, 25, 10),
                                      [&progress](const QString& m) { progress << m; });
    QVERIFY(outcome.historySaved);
    QVERIFY2(outcome.unwritable.isEmpty(), qPrintable(outcome.fileError));
    QVERIFY(progress.contains(QStringLiteral("稼動内容データ保存中")));

    const auto run = records.savedRun(1);
    QCOMPARE(run.items, items.mid(0, 300));
    QCOMPARE(run.start, at(2002, 6, 25, 9, 5));
    QCOMPARE(run.end, at(2002, 6, 25, 10));

    const QString path = paths::ProgramDir() + QStringLiteral("稼動内容/02_06_25.JOB");
    QCOMPARE(records.dayFilePath(at(2002, 6, 25, 9, 5)), path);
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(6), QStringLiteral("window 1"));
    QCOMPARE(lines.at(455), QStringLiteral("window 450"));
    // The titles of the user's windows are nobody else's business.
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(modeOf(records.folderPath()), mode_t(0700));
}

void TestRecorderRecords::eleventhSavePushesTheOldestOut() {
    Fixture f;
    RecorderRecords records = f.records(kUseFailRecorder);
    for (int run = 1; run <= 11; ++run)
        records.save({QStringLiteral("run %1").arg(run)}, at(2002, 6, run), at(2002, 6, run, 1));
    for (int slot = 1; slot <= 10; ++slot) {
        const int run = 12 - slot;
        const auto saved = records.savedRun(slot);
        QCOMPARE(saved.items, QStringList{QStringLiteral("run %1").arg(run)});
        QCOMPARE(saved.start, at(2002, 6, run));
        QCOMPARE(saved.end, at(2002, 6, run, 1));
    }
    QCOMPARE(f.store->read(QStringLiteral("UseFail_11"), QStringLiteral("0")), QString());
    // A slot that never held a run reads as none.
    RecorderRecords fresh = f.records(kJobRecorder);
    QCOMPARE(fresh.savedRun(4).start, 0.0);
    QVERIFY(fresh.savedRun(4).items.isEmpty());
}

void TestRecorderRecords::runsOfOneDayShareItsFileWhateverDayTheyEnd() {
    Fixture f;
    RecorderRecords records = f.records();
    // Started before midnight, saved the next morning: the start day's file.
    records.save({QStringLiteral("first")}, at(2002, 6, 25, 23, 50), at(2002, 6, 26, 0, 20));
    records.save({QStringLiteral("second")}, at(2002, 6, 25, 8), at(2002, 6, 25, 9));
    const QString folder = paths::ProgramDir() + QStringLiteral("稼動内容/");
    QVERIFY(!QFile::exists(folder + QStringLiteral("02_06_26.JOB")));
    const QString text = QString::fromUtf8(readAll(folder + QStringLiteral("02_06_25.JOB")));
    QCOMPARE(text.count(QStringLiteral("＜稼動内容＞")), 2);
    QVERIFY(text.indexOf(QStringLiteral("first")) < text.indexOf(QStringLiteral("second")));
    QVERIFY(text.endsWith(QStringLiteral("second\r\n\r\n")));
}

void TestRecorderRecords::damagedHistoryTimeDoesNotStopTheSave() {
    Fixture f;
    f.store->write(QStringLiteral("Job_3"), QStringLiteral("KidouTime"), QStringLiteral("gestern"));
    f.store->write(QStringLiteral("Job_3"), QStringLiteral("0"), QStringLiteral("kept"));
    RecorderRecords records = f.records();
    const auto outcome = records.save({QStringLiteral("new")}, at(2002, 6, 25), at(2002, 6, 25, 1));
    QVERIFY(outcome.historySaved);
    QCOMPARE(records.savedRun(4).items, QStringList{QStringLiteral("kept")});
    QCOMPARE(records.savedRun(4).start, 0.0);
}

void TestRecorderRecords::unwritableFolderIsNamedAndTheHistoryStillSaved() {
    Fixture f;
    RecorderRecords records = f.records();
    // A file where the folder should be: nothing can be made in it.
    const QString blocked = paths::ProgramDir() + QStringLiteral("稼動内容");
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
    const auto outcome =
        records.save({QStringLiteral("item")}, at(2002, 6, 25), at(2002, 6, 25, 1));
    QVERIFY(outcome.historySaved);
    QCOMPARE(records.savedRun(1).items, QStringList{QStringLiteral("item")});
    QVERIFY2(outcome.unwritable.startsWith(blocked), qPrintable(outcome.unwritable));
}

void TestRecorderRecords::fullDiskLeavesNoHalfBlock() {
    Fixture f;
    RecorderRecords records = f.records();
    records.save({QStringLiteral("whole")}, at(2002, 6, 25), at(2002, 6, 25, 1));
    const QString path = records.dayFilePath(at(2002, 6, 25));
    const QByteArray before = readAll(path);
    {
        test::DiskFullAfter full(before.size() + 40);
        QVERIFY(full.ok());
        const auto outcome = records.save(numbered(QStringLiteral("x"), 100), at(2002, 6, 25, 2),
                                          at(2002, 6, 25, 3));
        QCOMPARE(outcome.unwritable, path);
    }
    QCOMPARE(readAll(path), before);
}

void TestRecorderRecords::historyEditsKeepTheRunsTimes() {
    Fixture f;
    RecorderRecords records = f.records();
    records.save({QStringLiteral("a"), QStringLiteral("b")}, at(2002, 6, 25), at(2002, 6, 25, 1));
    records.writeSavedRunList(1, {QStringLiteral("b")});
    QCOMPARE(records.savedRun(1).items, QStringList{QStringLiteral("b")});
    records.clearSavedRun(1);
    const auto run = records.savedRun(1);
    QVERIFY(run.items.isEmpty());
    QCOMPARE(run.start, at(2002, 6, 25));
    QCOMPARE(run.end, at(2002, 6, 25, 1));
}

QTEST_GUILESS_MAIN(TestRecorderRecords)
#include "tst_recorderrecords.moc"
