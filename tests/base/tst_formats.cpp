/*
 * Checks the text forms the program shows and the keys that name its monthly records. A length of
 * time given in days becomes hours, minutes and seconds. A stored day count becomes a stamp with a
 * two-digit year and a weekday in the given locale's language. A year and month become a key, and
 * the program steps back one or two months from it. Each check is table-driven: the _data slot
 * fills the rows, and the slot of the same name fetches each row and compares.
 */
#include "DataPaths.h"
#include "Formats.h"

#include <QtTest>

using namespace zentalo;

class TestFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duration_data();
    void duration();
    void stamp_data();
    void stamp();
    void months_data();
    void months();
};

void TestFormats::duration_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    // 0.392534722222222 days × 86400 = 33915 seconds = 9 h 25 min 15 s; hours are not capped at
    // 24, as the next rows show.
    QTest::newRow("example") << 0.392534722222222 << "09時間25分15秒";
    QTest::newRow("day and a half") << 1.5 << "36時間00分00秒";
    QTest::newRow("zero") << 0.0 << "00時間00分00秒";
    QTest::newRow("100 h 5 s") << (100 * 3600 + 5) / 86400.0 << "100時間00分05秒";
    QTest::newRow("59 s") << 59 / 86400.0 << "00時間00分59秒";
    // 59.6 seconds rounds up to 60, which carries into the minutes instead of printing 60 seconds.
    QTest::newRow("rounds to the second") << 59.6 / 86400.0 << "00時間01分00秒";
}

void TestFormats::duration() {
    QFETCH(double, days);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(days), text);
}

void TestFormats::stamp_data() {
    QTest::addColumn<double>("ole");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // 37432 days after 1899-12-30 is 2002-06-25, and the fraction 0.3784722222 × 86400 = 32700 s
    // gives 09:05:00.
    QTest::newRow("example") << 37432.3784722222 << "ja_JP"
                             << "02/06/25(火) 09:05:00";
    QTest::newRow("sunday") << 37430.0 << "ja_JP"
                            << "02/06/23(日) 00:00:00";
    QTest::newRow("english") << 37432.3784722222 << "en_US"
                             << "02/06/25(Tue) 09:05:00";
    // One second short of a whole day: 86399 / 86400 prints as 23:59:59, not rounded up into the
    // next day.
    QTest::newRow("2010s") << 40544.999988426 << "ja_JP"
                           << "11/01/01(土) 23:59:59";
}

void TestFormats::stamp() {
    QFETCH(double, ole);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(FormatStamp(ole, QLocale(locale)), text);
}

void TestFormats::months_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("beforePrevious");
    QTest::newRow("june") << 2002 << 6 << "2002_6"
                          << "2002_5"
                          << "2002_4";
    QTest::newRow("november") << 2002 << 11 << "2002_11"
                              << "2002_10"
                              << "2002_9";
    // January wraps back into December of the year before.
    QTest::newRow("january") << 2003 << 1 << "2003_1"
                             << "2002_12"
                             << "2002_11";
    QTest::newRow("february") << 2003 << 2 << "2003_2"
                              << "2003_1"
                              << "2002_12";
}

void TestFormats::months() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, key);
    QFETCH(QString, previous);
    QFETCH(QString, beforePrevious);
    const YearMonth ym{year, month};
    QCOMPARE(MonthKey(ym), key);
    QCOMPARE(MonthKey(previousMonth(ym)), previous);
    QCOMPARE(MonthKey(monthBeforePrevious(ym)), beforePrevious);
    QCOMPARE(paths::monthLogName(year, month), key + QStringLiteral(".LOG"));
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
