/*
 * Checks RunRecords, which files each finished run into several places. These are the per-month
 * hour totals in the store's Data section, the per-month .LOG files, closing lines in the
 * cumulative log for months a run leaves behind, running statistics, and a 35-slot history under
 * PastDate. The static line formatters and MonthHedatariCheck are checked on their own. save is
 * then driven through a Fixture whose paths resolve inside a temporary XDG tree, with times given
 * as day counts from ole::fromDateTime, so totals are read back multiplied by 24. Further cases
 * cover a clock set back, a log in the Windows code page, a blocked log file, a repeated save and
 * a damaged history value.
 */
#include "DataPaths.h"
#include "Formats.h"
#include "OleDate.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "VbText.h"

#include <QtTest>
#include <cmath>
#include <sys/stat.h>
#include <unicode/ucnv.h>

using namespace zentalo;

namespace {

// Turns a local date and time into the double day count that RunRecords works in.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// A file that cannot be opened reads as empty, so a missing log compares equal to an empty
// expected text.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes with ICU's windows-31j converter into a buffer one unit larger than the input. Any
// conversion error gives an empty string, so a comparison against real text fails.
QString fromCp932(const QByteArray& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-31j", &status);
    QList<UChar> out(bytes.size() + 1);
    const int32_t n = ucnv_toUChars(conv, out.data(), int32_t(out.size()), bytes.constData(),
                                    int32_t(bytes.size()), &status);
    ucnv_close(conv);
    return U_SUCCESS(status) ? QString(reinterpret_cast<const QChar*>(out.constData()), n)
                             : QString();
}

// A fresh store and record folder for each case, as the program finds them
// on a new machine.
struct Fixture {
    // Declared first, so the temporary XDG folders exist before the constructor body resolves
    // paths, and destroyed last, after the store whose file lives in them.
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store;
    QString dir;
    Fixture() {
        paths::ensureProgramDir();
        store = SettingsStore::open(paths::settingsFile());
        dir = paths::ProgramDir();
    }
    // Each call builds a new RunRecords on the same store and folder, so no state is carried in
    // the object from one save to the next.
    RunRecords records() { return RunRecords(*store, dir); }
    QString file(const QString& name) const { return dir + name; }
    QString text(const QString& name) const { return QString::fromUtf8(readAll(file(name))); }
    // Month totals and statistics are stored in days; multiplying by 24 gives hours.
    double hours(const QString& key) const {
        return store->readDouble(QStringLiteral("Data"), key) * 24;
    }
};

} // namespace

class TestRunRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void monthLogLine_data();
    void monthLogLine();
    void closingLine();
    void monthHedatariCheck_data();
    void monthHedatariCheck();
    void save_data();
    void save();
    void statisticsAccumulate();
    void fullHistoryDropsOldest();
    void clockSetBackWritesOnlyTheTwoKeys();
    void legacyLogStaysInItsCodePage();
    void unwritableLogStillSavesTheStore();
    void savingAgainFinishesWithoutDuplicates();
    void unreadableHistoryValueDoesNotLoseTheRun();
};

void TestRunRecords::monthLogLine_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("line");
    // 09:05:00 to 18:30:15 is 9 h 25 min 15 s. The duration column has a fixed width: this
    // 10-character text gets 14 blanks, and a three-digit-hour text gets 13.
    QTest::newRow("example of 2002_6.LOG")
        << at(2002, 6, 25, 9, 5) << at(2002, 6, 25, 18, 30, 15) << "会議"
        << "02/06/25(火) 09:05:00" + blanks(7) + "02/06/25(火) 18:30:15" + blanks(7) +
               "09時間25分15秒" + blanks(14) + blanks(4) + "会議";
    // June 1 00:00 to June 5 05:00 is 4 days and 5 hours, which is 101 h, so one blank fewer keeps
    // the width.
    QTest::newRow("three-digit hours")
        << at(2002, 6, 1) << at(2002, 6, 5, 5) << "x"
        << "02/06/01(土) 00:00:00" + blanks(7) + "02/06/05(水) 05:00:00" + blanks(7) +
               "101時間00分00秒" + blanks(13) + blanks(4) + "x";
    // The four blanks before the comment remain even when the comment is empty.
    QTest::newRow("empty comment leaves four blanks")
        << at(2002, 6, 25, 9, 5) << at(2002, 6, 25, 9, 5, 59) << ""
        << "02/06/25(火) 09:05:00" + blanks(7) + "02/06/25(火) 09:05:59" + blanks(7) +
               "00時間00分59秒" + blanks(14) + blanks(4);
}

void TestRunRecords::monthLogLine() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, comment);
    QFETCH(QString, line);
    // The duration column holds whatever text the caller passes; this is how the full-month marker
    // gets into a log line in save.
    QCOMPARE(RunRecords::monthLogLine(start, end, FormatDuration(end - start), comment), line);
}

void TestRunRecords::closingLine() {
    // The month name is padded to 28 characters before the total: 6 plus 22 blanks here, 7 plus 21
    // for 2002_12.
    QCOMPARE(RunRecords::closingLine(QStringLiteral("2002_6"), QStringLiteral("152時間07分41秒")),
             "2002_6" + blanks(8) + blanks(1) + blanks(13) + "152時間07分41秒");
    const QString line =
        RunRecords::closingLine(QStringLiteral("2002_12"), QStringLiteral("00時間00分00秒"));
    QCOMPARE(line.mid(28), QStringLiteral("00時間00分00秒"));
    QCOMPARE(line.left(28).trimmed(), QStringLiteral("2002_12"));
}

// Adjacent months give 1, across the year end too; two apart give 2; three apart and a step back
// both give 3.
void TestRunRecords::monthHedatariCheck_data() {
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<int>("currentMonth");
    QTest::addColumn<int>("gap");
    QTest::newRow("next month") << 5 << 6 << 1;
    QTest::newRow("December to January") << 12 << 1 << 1;
    QTest::newRow("two months") << 4 << 6 << 2;
    QTest::newRow("November to January") << 11 << 1 << 2;
    QTest::newRow("December to February") << 12 << 2 << 2;
    QTest::newRow("three months") << 3 << 6 << 3;
    QTest::newRow("backwards") << 7 << 6 << 3;
}

void TestRunRecords::monthHedatariCheck() {
    QFETCH(int, startMonth);
    QFETCH(int, currentMonth);
    QFETCH(int, gap);
    QCOMPARE(RunRecords::MonthHedatariCheck(startMonth, currentMonth), gap);
}

void TestRunRecords::save_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("before");  // month=hours already in Data
    QTest::addColumn<QStringList>("totals");  // month=hours after the save
    QTest::addColumn<QStringList>("logs");    // file=field 3 of the run's line there
    QTest::addColumn<QStringList>("closing"); // lines of 累積稼動.log
    QTest::addColumn<bool>("gapTooLarge");

    // 3 h already stored plus 9 h 25 min 15 s gives 12.420833… h.
    QTest::newRow("inside June") << at(2002, 6, 25, 9, 5) << at(2002, 6, 25, 18, 30, 15)
                                 << QStringList{"2002_6=3"} << QStringList{"2002_6=12.420833333"}
                                 << QStringList{"2002_6.LOG=09時間25分15秒"} << QStringList{}
                                 << false;
    // From May 31 23:00 to June 1 01:00 each month gets one hour, and both month logs get the
    // run's full two-hour line. May, now closed, gets a closing line with its total of 10 + 1 = 11
    // h.
    QTest::newRow("across one month end")
        << at(2002, 5, 31, 23) << at(2002, 6, 1, 1) << QStringList{"2002_5=10"}
        << QStringList{"2002_5=11", "2002_6=1"}
        << QStringList{"2002_6.LOG=02時間00分00秒", "2002_5.LOG=02時間00分00秒"}
        << QStringList{"2002_5" + blanks(22) + "11時間00分00秒"} << false;
    // April 30 12:00 to June 2 06:00 gives April 12 h and June 30 h. May is covered whole, so it
    // is set to 744 h (31 × 24) rather than added to the stored 5 h. May's log carries フル稼動しました。
    // in place of a duration.
    QTest::newRow("across two month ends")
        << at(2002, 4, 30, 12) << at(2002, 6, 2, 6) << QStringList{"2002_5=5"}
        << QStringList{"2002_4=12", "2002_5=744", "2002_6=30"}
        << QStringList{"2002_6.LOG=786時間00分00秒", "2002_4.LOG=786時間00分00秒",
                       "2002_5.LOG=フル稼動しました。"}
        << QStringList{"2002_4" + blanks(22) + "12時間00分00秒",
                       "2002_5" + blanks(22) + "744時間00分00秒"}
        << false;
    // December 28 10:00 to January 1 00:00 is 86 h, and the rest up to January 3 10:00 is 58 h;
    // the year in the key changes along with the month.
    QTest::newRow("December to January")
        << at(2002, 12, 28, 10) << at(2003, 1, 3, 10) << QStringList{}
        << QStringList{"2002_12=86", "2003_1=58"}
        << QStringList{"2003_1.LOG=144時間00分00秒", "2002_12.LOG=144時間00分00秒"}
        << QStringList{"2002_12" + blanks(21) + "86時間00分00秒"} << false;
    // A gap flagged as too large writes only the current month's log line: March keeps its 1 h,
    // June reads as 0, and no closing line appears. March 10 to June 2 is 84 days, which is 2016
    // h.
    QTest::newRow("months three apart")
        << at(2002, 3, 10) << at(2002, 6, 2) << QStringList{"2002_3=1"}
        << QStringList{"2002_3=1", "2002_6=0"} << QStringList{"2002_6.LOG=2016時間00分00秒"}
        << QStringList{} << true;
    // June 20 to June 21 a year later spans 366 days, which is 8784 h; the same month number a
    // year on is flagged as well.
    QTest::newRow("same month a year later")
        << at(2001, 6, 20) << at(2002, 6, 21) << QStringList{}
        << QStringList{"2002_6=0", "2001_6=0"} << QStringList{"2002_6.LOG=8784時間00分00秒"}
        << QStringList{} << true;
}

void TestRunRecords::save() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, before);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, logs);
    QFETCH(QStringList, closing);
    QFETCH(bool, gapTooLarge);

    Fixture f;
    // Totals are stored in days, so the hour values are divided by 24.
    for (const QString& kv : before)
        f.store->writeDouble(QStringLiteral("Data"), kv.section(u'=', 0, 0),
                             kv.section(u'=', 1).toDouble() / 24);
    // Set to 1 so the check below proves that the save resets it to "0".
    f.store->writeInt(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTimeCheck"), 1);
    QStringList seen;
    // The callback collects every progress message the save reports.
    const SaveOutcome out =
        f.records().save(start, end, QStringLiteral("会議"), [&](const QString& s) { seen << s; });

    QCOMPARE(out.kind, SaveOutcome::Kind::Saved);
    QCOMPARE(out.monthGapTooLarge, gapTooLarge);
    QVERIFY(out.unwritableFiles.isEmpty());
    QCOMPARE(out.durationText, FormatDuration(end - start));
    QVERIFY(seen.contains(QStringLiteral("ファイルに書き込み中")));
    QVERIFY(seen.contains(QStringLiteral("最近35回稼動状況データ保存中")));

    for (const QString& kv : totals)
        QVERIFY2(qAbs(f.hours(kv.section(u'=', 0, 0)) - kv.section(u'=', 1).toDouble()) < 1e-6,
                 qPrintable(kv));

    for (const QString& kv : logs) {
        const QString name = kv.section(u'=', 0, 0);
        const QString line =
            RunRecords::monthLogLine(start, end, kv.section(u'=', 1), QStringLiteral("会議"));
        // Each month log holds exactly this one line plus CRLF, decoded here as UTF-8. It is
        // created with mode 0600, so only its owner may read and write it.
        QCOMPARE(f.text(name), line + "\r\n");
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(f.file(name)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }
    const QString cumulative = QString::fromUtf16(paths::kCumulativeLog);
    QCOMPARE(f.text(cumulative), closing.isEmpty() ? QString() : closing.join("\r\n") + "\r\n");
    // No file other than these month logs and the cumulative log appears in the record folder.
    QCOMPARE(QDir(f.dir).entryList(QDir::Files).size(), logs.size() + (closing.isEmpty() ? 0 : 1));

    const QString data = QStringLiteral("Data");
    // On a fresh store the statistics hold just this run: its duration, a divisor of 1, and the
    // day part of the end time for both day keys.
    QCOMPARE(f.store->readDouble(data, "KIDOU_Average"), out.duration);
    QCOMPARE(int(f.store->readInt(data, "KIDOU_AverageDivideTime")), 1);
    QCOMPARE(f.store->read(data, "KIDOU_AverageStartDayHozonCheck"), "1");
    QCOMPARE(f.store->readDate(data, "KIDOU_AverageStartDay"), std::floor(end));
    QCOMPARE(f.store->readDate(data, "KIDOU_DataKeepDay"), std::floor(end));
    QCOMPARE(f.store->read(data, "KIDOU_MostLongTimeCheck"), "0");
    // History slot 1 and the last-run keys hold the times as text from vbtext::formatDouble.
    QCOMPARE(f.store->read("Settings", "KIDOU_LastTime1"), vbtext::formatDouble(start));
    QCOMPARE(f.store->read("Settings", "KIDOU_EndTime"), vbtext::formatDouble(end));
    QCOMPARE(f.store->read("PastDate", "Past_KidouTime1"), vbtext::formatDouble(start));
    QCOMPARE(f.store->read("PastDate", "Past_KidouEndTime1"), vbtext::formatDouble(end));
}

void TestRunRecords::statisticsAccumulate() {
    Fixture f;
    // Runs of 3 h and 9 h leave KIDOU_Average at their sum, 12 h, with 2 as the divisor. The start
    // day stays at the first run and the keep day moves to the last.
    f.records().save(at(2002, 6, 24, 9), at(2002, 6, 24, 12), {});
    f.records().save(at(2002, 6, 25, 9), at(2002, 6, 25, 18), {});
    QVERIFY(qAbs(f.hours("KIDOU_Average") - 12.0) < 1e-6);
    QCOMPARE(int(f.store->readInt("Data", "KIDOU_AverageDivideTime")), 2);
    QCOMPARE(f.store->readDate("Data", "KIDOU_AverageStartDay"), at(2002, 6, 24));
    QCOMPARE(f.store->readDate("Data", "KIDOU_DataKeepDay"), at(2002, 6, 25));
    QVERIFY(qAbs(f.hours("2002_6") - 12.0) < 1e-6);
    // Both runs share the June log, in the order they were saved.
    QCOMPARE(f.text("2002_6.LOG").count("\r\n"), 2);
    QVERIFY(f.text("2002_6.LOG").startsWith("02/06/24"));
}

void TestRunRecords::fullHistoryDropsOldest() {
    Fixture f;
    // Slots 1 to 35 get distinct values in each family, so every shift can be traced.
    for (int k = 1; k <= 35; ++k) {
        f.store->writeDouble("PastDate", "Past" + QString::number(k), k);
        f.store->writeDouble("PastDate", "Past_KidouTime" + QString::number(k), 1000 + k);
        f.store->writeDouble("PastDate", "Past_KidouEndTime" + QString::number(k), 2000 + k);
    }
    // The new run goes into slot 1 and slot k's old values move to k + 1. Those in slot 35 are
    // dropped, and no slot 36 is created.
    f.records().Past35Date(0.5, 37000.25, 37000.75);
    QCOMPARE(f.store->read("PastDate", "Past1"), "0.5");
    QCOMPARE(f.store->read("PastDate", "Past_KidouTime1"), "37000.25");
    QCOMPARE(f.store->read("PastDate", "Past_KidouEndTime1"), "37000.75");
    for (int k = 2; k <= 35; ++k) {
        QCOMPARE(f.store->readDouble("PastDate", "Past" + QString::number(k)), double(k - 1));
        QCOMPARE(f.store->readDouble("PastDate", "Past_KidouTime" + QString::number(k)),
                 double(1000 + k - 1));
        QCOMPARE(f.store->readDouble("PastDate", "Past_KidouEndTime" + QString::number(k)),
                 double(2000 + k - 1));
    }
    QVERIFY(!f.store->find("PastDate", "Past36"));
}

void TestRunRecords::clockSetBackWritesOnlyTheTwoKeys() {
    Fixture f;
    // An end before the start writes only KIDOU_LastTime1 and KIDOU_EndTime, and touches no
    // totals, statistics or files.
    const SaveOutcome out =
        f.records().save(at(2002, 6, 25, 9), at(2002, 6, 25, 8), QStringLiteral("x"));
    QCOMPARE(out.kind, SaveOutcome::Kind::ClockSetBack);
    const QList<SettingsEntry> all = f.store->list();
    QCOMPARE(all.size(), 2);
    QCOMPARE(f.store->readDate("Settings", "KIDOU_LastTime1"), at(2002, 6, 25, 9));
    QCOMPARE(f.store->readDate("Settings", "KIDOU_EndTime"), at(2002, 6, 25, 8));
    QVERIFY(QDir(f.dir).entryList(QDir::Files).isEmpty());
}

void TestRunRecords::legacyLogStaysInItsCodePage() {
    Fixture f;
    // "テスト" in Shift_JIS: not UTF-8, so the file is one written on Windows.
    const QByteArray legacy("\x83\x65\x83\x58\x83\x67\r\n");
    {
        QFile log(f.file("2002_6.log")); // a lower-case name finds the same file
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(legacy);
    }
    const double start = at(2002, 6, 25, 9, 5);
    const double end = at(2002, 6, 25, 18, 30, 15);
    // The comment includes a character that windows-31j cannot encode.
    f.records().save(start, end, QStringLiteral("会議😀"));

    const QByteArray bytes = readAll(f.file("2002_6.log"));
    // The existing file is appended to under its own name, and no upper-case twin is created.
    QVERIFY(!QFile::exists(f.file("2002_6.LOG")));
    QVERIFY(bytes.startsWith(legacy));
    // The appended line is windows-31j bytes. Each timestamp is 21 bytes because the weekday in
    // parentheses takes 2, and the duration is 14 bytes. So 21 + 7 + 21 + 7 + 14 + 14 blanks = 84,
    // then come 4 blanks, 6 bytes for three double-byte characters and 2 for CRLF.
    QCOMPARE(fromCp932(bytes.mid(legacy.size())),
             RunRecords::monthLogLine(start, end, "09時間25分15秒", "会議？") + "\r\n");
    // The stand-in keeps the two columns of the character it replaces.
    QCOMPARE(bytes.size() - legacy.size(), 84 + 4 + 6 + 2);
}

void TestRunRecords::unwritableLogStillSavesTheStore() {
    Fixture f;
    // A folder where the log should be: no one, not even root, can write it.
    QVERIFY(QDir(f.dir).mkdir("2002_6.LOG"));
    // A run across May's end needs both month logs, and only June's is blocked.
    const SaveOutcome out = f.records().save(at(2002, 5, 31, 23), at(2002, 6, 1, 1), {});
    QCOMPARE(out.kind, SaveOutcome::Kind::Saved);
    // The blocked path is reported, while the totals, May's log and the cumulative log are still
    // written.
    QCOMPARE(out.unwritableFiles, QStringList{f.file("2002_6.LOG")});
    QVERIFY(qAbs(f.hours("2002_6") - 1.0) < 1e-6);
    QVERIFY(qAbs(f.hours("2002_5") - 1.0) < 1e-6);
    QCOMPARE(f.text("2002_5.LOG").count("\r\n"), 1);
    QCOMPARE(f.text(QString::fromUtf16(paths::kCumulativeLog)).count("\r\n"), 1);
}

void TestRunRecords::savingAgainFinishesWithoutDuplicates() {
    Fixture f;
    const double start = at(2002, 5, 31, 23);
    const double end = at(2002, 6, 1, 1);
    // An earlier attempt got as far as the June log before it was cut off.
    {
        QFile log(f.file("2002_6.LOG"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write((RunRecords::monthLogLine(start, end, "02時間00分00秒", {}) + "\r\n").toUtf8());
    }
    // Two more saves of the same run leave one line in each file, a divisor of 1 and one hour in
    // June, so saving a run again adds nothing already recorded.
    f.records().save(start, end, {});
    f.records().save(start, end, {});
    QCOMPARE(f.text("2002_6.LOG").count("\r\n"), 1);
    QCOMPARE(f.text("2002_5.LOG").count("\r\n"), 1);
    QCOMPARE(f.text(QString::fromUtf16(paths::kCumulativeLog)).count("\r\n"), 1);
    QCOMPARE(int(f.store->readInt("Data", "KIDOU_AverageDivideTime")), 1);
    QVERIFY(qAbs(f.hours("2002_6") - 1.0) < 1e-6);
}

// One damaged value in the history must not cost the run: the run is saved
// with all its records, the damaged slot moves down as an empty one, and the
// caller learns which value it was.
void TestRunRecords::unreadableHistoryValueDoesNotLoseTheRun() {
    Fixture f;
    f.records().save(at(2002, 6, 24, 9), at(2002, 6, 24, 12), {});
    // The first save filled slot 1; this replaces its end time with text that is not a number.
    f.store->write("PastDate", "Past_KidouEndTime1", "gestern");
    const double start = at(2002, 6, 25, 9);
    const double end = at(2002, 6, 25, 18);
    const SaveOutcome out = f.records().save(start, end, {});
    QCOMPARE(out.kind, SaveOutcome::Kind::Saved);
    QCOMPARE(out.unreadableHistory.size(), 1);
    QCOMPARE(out.unreadableHistory.first().key, QStringLiteral("Past_KidouEndTime1"));
    QCOMPARE(out.unreadableHistory.first().text, QStringLiteral("gestern"));
    // The new run still takes slot 1, and the report carries both the key and the raw text.
    QCOMPARE(f.store->read("PastDate", "Past_KidouTime1"), vbtext::formatDouble(start));
    QCOMPARE(f.store->read("PastDate", "Past_KidouEndTime1"), vbtext::formatDouble(end));
    for (const char* family : {"Past", "Past_KidouTime", "Past_KidouEndTime"})
        QCOMPARE(f.store->read("PastDate", QLatin1String(family) + u'2'), QStringLiteral("0"));
    // The statistics, the June total (3 h + 9 h) and the log lines all count both runs.
    QCOMPARE(int(f.store->readInt("Data", "KIDOU_AverageDivideTime")), 2);
    QVERIFY(qAbs(f.hours("2002_6") - 12.0) < 1e-6);
    QCOMPARE(f.text("2002_6.LOG").count("\r\n"), 2);
}

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_runrecords.moc"
