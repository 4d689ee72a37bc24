/*
 * Runs the calendar subcommand against a program folder seeded with empty record files, and
 * compares its whole standard output, or for bad arguments its exit code and error text. init
 * builds a fresh TempXdg before each test function and creates the six files under
 * paths::ProgramDir(). cleanup drops the TempXdg afterwards, so every row starts from the same
 * folder. month feeds month_data's argument lists and expects exit 0, an empty stderr and the
 * exact text. badMonths expects exit 2, no output and the offending argument somewhere on stderr.
 */
#include "DataPaths.h"
#include "RunCommand.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;
using namespace Qt::StringLiterals;

// `zentalo calendar [YEAR MONTH]`: the month's weeks with its holidays
// marked, their captions, and the record files of the month.
class TestCalendarCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void month_data();
    void month();
    void badMonths_data();
    void badMonths();

private:
    // Created in init and reset in cleanup, so each test function gets its own.
    std::unique_ptr<test::TempXdg> m_xdg;
};

void TestCalendarCommand::init() {
    // Made first: the program folder below is asked for only after this exists.
    m_xdg = std::make_unique<test::TempXdg>();
    const QString dir = paths::ProgramDir();
    // Only the names matter, because each file is created empty and never written. 2002_6.log
    // gives June 2002 its 稼動状況 あり, and the two 稼動内容 files, with either case of extension, give
    // days 3 and 25. 19_05.DCA gives May 2019 its ディスク容量 あり, and 累積稼動.log shows as あり in every
    // month.
    for (const QString& name :
         {u"2002_6.log"_s, u"稼動内容/02_06_25.JOB"_s, u"稼動内容/02_06_03.job"_s,
          u"使用FAIL/02_06_25.ufa"_s, u"Disk容量/19_05.DCA"_s, u"累積稼動.log"_s}) {
        // The subfolder must exist before QFile can create a file in it; mkpath also returns true
        // when the folder is already there, so names sharing a folder pass.
        QVERIFY(QDir().mkpath(QFileInfo(dir + name).path()));
        QFile file(dir + name);
        // Opening for writing creates the empty file; QFile closes it when it leaves scope at the
        // end of the iteration.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestCalendarCommand::cleanup() {
    m_xdg.reset();
}

void TestCalendarCommand::month_data() {
    QTest::addColumn<QStringList>("args");
    // The complete stdout. Each day takes two columns, right-aligned, plus one separator column,
    // so a Saturday 1 sits after 19 spaces (6 × 3 + 1), and lines end at their last day with no
    // padding. Record days are listed ascending, so 3 comes before 25 whatever order the files
    // were made in, and 03 loses its leading zero.
    QTest::addColumn<QString>("out");
    // The clock's month: June 2002, starting on a Saturday, no holiday.
    QTest::newRow("this month") << QStringList{u"calendar"_s}
                                << u"2002年6月\n"
                                   "日 月 火 水 木 金 土\n"
                                   "                   1\n"
                                   " 2  3  4  5  6  7  8\n"
                                   " 9 10 11 12 13 14 15\n"
                                   "16 17 18 19 20 21 22\n"
                                   "23 24 25 26 27 28 29\n"
                                   "30\n"
                                   "\n"
                                   "祝日・休日 (*): なし\n"
                                   "\n"
                                   "記録ファイル:\n"
                                   "稼動状況\tあり\n"
                                   "累積稼動状況\tあり\n"
                                   "ディスク容量\tなし\n"
                                   "稼動内容\t3 25\n"
                                   "使用ファイル\t25\n"_s;
    // A holiday's asterisk takes the separator column after its number, even at the end of a line,
    // as 4* on Saturday shows. Captions give each marked day right-aligned to two columns, then 日
    // and an ideographic space. Only 累積稼動.log and 19_05.DCA match May 2019.
    QTest::newRow("six red days") << QStringList{u"calendar"_s, u"2019"_s, u"5"_s}
                                  << u"2019年5月\n"
                                     "日 月 火 水 木 金 土\n"
                                     "          1* 2* 3* 4*\n"
                                     " 5* 6* 7  8  9 10 11\n"
                                     "12 13 14 15 16 17 18\n"
                                     "19 20 21 22 23 24 25\n"
                                     "26 27 28 29 30 31\n"
                                     "\n"
                                     "祝日・休日 (*):\n"
                                     " 1日　天皇の即位の日\n"
                                     " 2日　国民の休日\n"
                                     " 3日　憲法記念日\n"
                                     " 4日　みどりの日\n"
                                     " 5日　こどもの日\n"
                                     " 6日　振替休日\n"
                                     "\n"
                                     "記録ファイル:\n"
                                     "稼動状況\tなし\n"
                                     "累積稼動状況\tあり\n"
                                     "ディスク容量\tあり\n"
                                     "稼動内容\tなし\n"
                                     "使用ファイル\tなし\n"_s;
    // Three holidays in a row print as 21*22*23*, each star touching the next number. A month with
    // holidays puts one caption per line under the heading, whereas a month without them puts なし
    // on the heading line itself.
    QTest::newRow("a bridge day") << QStringList{u"calendar"_s, u"2009"_s, u"9"_s}
                                  << u"2009年9月\n"
                                     "日 月 火 水 木 金 土\n"
                                     "       1  2  3  4  5\n"
                                     " 6  7  8  9 10 11 12\n"
                                     "13 14 15 16 17 18 19\n"
                                     "20 21*22*23*24 25 26\n"
                                     "27 28 29 30\n"
                                     "\n"
                                     "祝日・休日 (*):\n"
                                     "21日　敬老の日\n"
                                     "22日　国民の休日\n"
                                     "23日　秋分の日\n"
                                     "\n"
                                     "記録ファイル:\n"
                                     "稼動状況\tなし\n"
                                     "累積稼動状況\tあり\n"
                                     "ディスク容量\tなし\n"
                                     "稼動内容\tなし\n"
                                     "使用ファイル\tなし\n"_s;
    // Starting on a Saturday with 31 days: six weeks.
    QTest::newRow("six weeks") << QStringList{u"calendar"_s, u"2003"_s, u"03"_s}
                               << u"2003年3月\n"
                                  "日 月 火 水 木 金 土\n"
                                  "                   1\n"
                                  " 2  3  4  5  6  7  8\n"
                                  " 9 10 11 12 13 14 15\n"
                                  "16 17 18 19 20 21*22\n"
                                  "23 24 25 26 27 28 29\n"
                                  "30 31\n"
                                  "\n"
                                  "祝日・休日 (*):\n"
                                  "21日　春分の日\n"
                                  "\n"
                                  "記録ファイル:\n"
                                  "稼動状況\tなし\n"
                                  "累積稼動状況\tあり\n"
                                  "ディスク容量\tなし\n"
                                  "稼動内容\tなし\n"
                                  "使用ファイル\tなし\n"_s;
}

void TestCalendarCommand::month() {
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    // The code is an optional, so comparing with optional(0) also fails when no exit code came
    // back at all.
    const test::CommandResult r = test::runCommand(args);
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
}

void TestCalendarCommand::badMonths_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("errHas");
    // A year without its month is rejected rather than read as a whole year: the two arguments
    // come together or not at all.
    QTest::newRow("year alone") << QStringList{u"calendar"_s, u"2019"_s} << u"2019"_s;
    QTest::newRow("month 13") << QStringList{u"calendar"_s, u"2019"_s, u"13"_s} << u"13"_s;
    QTest::newRow("month 0") << QStringList{u"calendar"_s, u"2019"_s, u"0"_s} << u"0"_s;
    // 0 and 10000 both fall outside the years accepted, and text that is no number, even an era
    // name, is refused too. Each time, the argument itself is what stderr must contain.
    QTest::newRow("year 0") << QStringList{u"calendar"_s, u"0"_s, u"5"_s} << u"0"_s;
    QTest::newRow("year 10000") << QStringList{u"calendar"_s, u"10000"_s, u"5"_s} << u"10000"_s;
    QTest::newRow("not a number") << QStringList{u"calendar"_s, u"令和"_s, u"1"_s} << u"令和"_s;
}

void TestCalendarCommand::badMonths() {
    QFETCH(QStringList, args);
    QFETCH(QString, errHas);
    const test::CommandResult r = test::runCommand(args);
    // Exit 2 marks bad arguments here, against the 0 of a month shown.
    QCOMPARE(r.code, std::optional<int>(2));
    QCOMPARE(r.out, QString());
    // On failure QVERIFY2 prints the whole stderr, to show which message came instead.
    QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestCalendarCommand)
#include "tst_calendarcommand.moc"
