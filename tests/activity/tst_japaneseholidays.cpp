#include "JapaneseHolidays.h"

#include <QtTest>

using namespace zentalo;
using namespace Qt::StringLiterals;

using Holiday = JapaneseHolidays::Holiday;
using Kind = Holiday::Kind;

Q_DECLARE_METATYPE(Kind)

namespace {

// "2019-05-01 1日　天皇の即位の日": the date and the caption together, so a
// caption on the wrong day fails as well as a missing or an extra day.
QStringList described(const QList<Holiday>& holidays) {
    QStringList lines;
    for (const Holiday& holiday : holidays)
        lines << holiday.date.toString(Qt::ISODate) + QLatin1Char(' ') + holiday.caption;
    return lines;
}

// The expected month from its captions alone: each caption starts with its
// day.
QStringList month(int year, int month, const QStringList& captions) {
    QStringList lines;
    for (const QString& caption : captions) {
        const QDate date(year, month, caption.left(2).trimmed().toInt());
        lines << date.toString(Qt::ISODate) + QLatin1Char(' ') + caption;
    }
    return lines;
}

} // namespace

// The holidays of Japan by the law and its amendments, as the record
// calendar marks and captions them.
class TestJapaneseHolidays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void months_data();
    void months();
    void kindsAndNames_data();
    void kindsAndNames();
    void equinoxes_data();
    void equinoxes();
    void daysOffPerYear();
    void outsideTheYears();
    void everyYearAgreesWithItself();
};

void TestJapaneseHolidays::months_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("captions");
    const auto row = [](int year, int month, const char* tag, const QStringList& captions) {
        QTest::addRow("%d-%02d %s", year, month, tag) << year << month << captions;
    };
    // The first days off of their kind.
    row(1959, 4, "a wedding by its own act",
        {u"10日　皇太子明仁親王の結婚の儀"_s, u"29日　天皇誕生日"_s});
    row(1965, 9, "before 敬老の日", {u"23日　秋分の日"_s});
    row(1966, 9, "敬老の日 from 1966", {u"15日　敬老の日"_s, u"23日　秋分の日"_s});
    row(1973, 2, "a Sunday before substitutes", {u"11日　建国記念日"_s});
    row(1973, 4, "the first substitute", {u"29日　天皇誕生日"_s, u"30日　振替休日"_s});
    row(1988, 4, "the old birthday", {u"29日　天皇誕生日"_s});
    row(1988, 5, "the first bridge day",
        {u" 3日　憲法記念日"_s, u" 4日　国民の休日"_s, u" 5日　こどもの日"_s});
    row(1988, 12, "no birthday yet", {});
    row(1989, 2, "the funeral", {u"11日　建国記念日"_s, u"24日　昭和天皇の大喪の礼"_s});
    row(1989, 4, "みどりの日", {u"29日　みどりの日"_s});
    row(1989, 12, "the new birthday", {u"23日　天皇誕生日"_s});
    row(1990, 11, "the enthronement",
        {u" 3日　文化の日"_s, u"12日　即位礼正殿の儀"_s, u"23日　勤労感謝の日"_s});
    row(1995, 1, "two substitutes",
        {u" 1日　元旦"_s, u" 2日　振替休日"_s, u"15日　成人の日"_s, u"16日　振替休日"_s});
    // Before 2007 a substitute day was no bridge day.
    row(1998, 5, "substitute on the 4th",
        {u" 3日　憲法記念日"_s, u" 4日　振替休日"_s, u" 5日　こどもの日"_s});
    row(2000, 1, "成人の日 on a Monday", {u" 1日　元旦"_s, u"10日　成人の日"_s});
    row(2000, 3, "vernal equinox on the 20th", {u"20日　春分の日"_s});
    row(2000, 10, "体育の日 on a Monday", {u" 9日　体育の日"_s});
    row(2001, 2, "the 11th a Sunday", {u"11日　建国記念日"_s, u"12日　振替休日"_s});
    row(2001, 9, "the 23rd a Sunday",
        {u"15日　敬老の日"_s, u"23日　秋分の日"_s, u"24日　振替休日"_s});
    row(2002, 2, "the 11th a Monday", {u"11日　建国記念日"_s});
    row(2002, 3, "vernal equinox on the 21st", {u"21日　春分の日"_s});
    // Before 2007 a Sunday between two holidays stayed a plain Sunday.
    row(2003, 5, "the 4th a Sunday", {u" 3日　憲法記念日"_s, u" 5日　こどもの日"_s});
    row(2003, 7, "海の日 on a Monday", {u"21日　海の日"_s});
    row(2003, 9, "敬老の日 on a Monday", {u"15日　敬老の日"_s, u"23日　秋分の日"_s});
    row(2006, 1, "the 1st a Sunday", {u" 1日　元旦"_s, u" 2日　振替休日"_s, u" 9日　成人の日"_s});
    row(2007, 4, "昭和の日", {u"29日　昭和の日"_s, u"30日　振替休日"_s});
    row(2007, 5, "みどりの日 on the 4th",
        {u" 3日　憲法記念日"_s, u" 4日　みどりの日"_s, u" 5日　こどもの日"_s});
    row(2008, 5, "substitute after two holidays",
        {u" 3日　憲法記念日"_s, u" 4日　みどりの日"_s, u" 5日　こどもの日"_s, u" 6日　振替休日"_s});
    row(2009, 9, "a bridge day in September",
        {u"21日　敬老の日"_s, u"22日　国民の休日"_s, u"23日　秋分の日"_s});
    row(2011, 3, "vernal equinox after 2010", {u"21日　春分の日"_s});
    row(2016, 8, "山の日", {u"11日　山の日"_s});
    row(2019, 2, "no birthday in February", {u"11日　建国記念日"_s});
    row(2019, 4, "bridge before the accession", {u"29日　昭和の日"_s, u"30日　国民の休日"_s});
    row(2019, 5, "the accession",
        {u" 1日　天皇の即位の日"_s, u" 2日　国民の休日"_s, u" 3日　憲法記念日"_s,
         u" 4日　みどりの日"_s, u" 5日　こどもの日"_s, u" 6日　振替休日"_s});
    row(2019, 10, "the enthronement", {u"14日　体育の日"_s, u"22日　即位礼正殿の儀"_s});
    row(2019, 12, "no birthday", {});
    row(2020, 2, "the new birthday on a Sunday",
        {u"11日　建国記念日"_s, u"23日　天皇誕生日"_s, u"24日　振替休日"_s});
    row(2020, 7, "Olympic July", {u"23日　海の日"_s, u"24日　スポーツの日"_s});
    row(2020, 8, "Olympic August", {u"10日　山の日"_s});
    row(2020, 10, "Olympic October", {});
    row(2021, 7, "Olympic July", {u"22日　海の日"_s, u"23日　スポーツの日"_s});
    row(2021, 8, "Olympic August", {u" 8日　山の日"_s, u" 9日　振替休日"_s});
    row(2021, 10, "Olympic October", {});
    row(2022, 10, "スポーツの日 in October", {u"10日　スポーツの日"_s});
    row(2099, 3, "the last year", {u"20日　春分の日"_s});
    row(2099, 5, "the last year",
        {u" 3日　憲法記念日"_s, u" 4日　みどりの日"_s, u" 5日　こどもの日"_s, u" 6日　振替休日"_s});
    row(2099, 9, "the last year",
        {u"21日　敬老の日"_s, u"22日　国民の休日"_s, u"23日　秋分の日"_s});
}

void TestJapaneseHolidays::months() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, captions);
    QCOMPARE(described(JapaneseHolidays::ofMonth(year, month)), ::month(year, month, captions));
}

void TestJapaneseHolidays::kindsAndNames_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The law's names beside the calendar's own spelling.
    QTest::newRow("元日") << QDate(2002, 1, 1) << Kind::Named << u"元日"_s << u" 1日　元旦"_s;
    QTest::newRow("建国記念の日") << QDate(2002, 2, 11) << Kind::Named << u"建国記念の日"_s
                                  << u"11日　建国記念日"_s;
    QTest::newRow("accession") << QDate(2019, 5, 1) << Kind::OneOff << u"天皇の即位の日"_s
                               << u" 1日　天皇の即位の日"_s;
    QTest::newRow("substitute") << QDate(2008, 5, 6) << Kind::Substitute << u"振替休日"_s
                                << u" 6日　振替休日"_s;
    QTest::newRow("bridge") << QDate(1988, 5, 4) << Kind::Bridge << u"国民の休日"_s
                            << u" 4日　国民の休日"_s;
    QTest::newRow("4 May by name")
        << QDate(2007, 5, 4) << Kind::Named << u"みどりの日"_s << u" 4日　みどりの日"_s;
}

void TestJapaneseHolidays::kindsAndNames() {
    QFETCH(QDate, date);
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const std::optional<Holiday> holiday = JapaneseHolidays::on(date);
    QVERIFY(holiday);
    QCOMPARE(*holiday, (Holiday{date, kind, name, caption}));
}

void TestJapaneseHolidays::equinoxes_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("vernal");
    QTest::addColumn<int>("autumnal");
    // Dates the government announced, across the change of constants in
    // 1980 and both sides of the leap-year drift.
    const int known[][3] = {{1949, 21, 23}, {1951, 21, 24}, {1955, 21, 24}, {1960, 20, 23},
                            {1964, 20, 23}, {1967, 21, 24}, {1979, 21, 24}, {1980, 20, 23},
                            {1999, 21, 23}, {2012, 20, 22}, {2016, 20, 22}, {2024, 20, 22},
                            {2027, 21, 23}};
    for (const auto& k : known)
        QTest::addRow("%d", k[0]) << k[0] << k[1] << k[2];
}

void TestJapaneseHolidays::equinoxes() {
    QFETCH(int, year);
    QFETCH(int, vernal);
    QFETCH(int, autumnal);
    const auto named = [&](int month, const QString& name) {
        for (const Holiday& holiday : JapaneseHolidays::ofMonth(year, month)) {
            if (holiday.name == name)
                return holiday.date.day();
        }
        return 0;
    };
    QCOMPARE(named(3, u"春分の日"_s), vernal);
    QCOMPARE(named(9, u"秋分の日"_s), autumnal);
}

// The number of days off of every year in the government's published list,
// so that a day too many or too few in any year of it shows.
void TestJapaneseHolidays::daysOffPerYear() {
    const int from = 1955;
    const int counts[] = {
        9,  9,  9,  9,  10, 9,  9,  9,  9,  9,  9,  11, 12, 12, 12, 12, 12, 12, 14, 15, 13, // 1975
        13, 12, 14, 14, 13, 13, 14, 12, 16, 15, 13, 13, 14, 17, 19, 17, 14, 16, 14, 16, 19, // 1996
        16, 15, 17, 15, 19, 18, 15, 15, 16, 16, 19, 17, 17, 16, 15, 18, 17, 17, 17, 17, 17, // 2017
        20, 22, 18, 17, 16, 17, 21, 19, 18, 17,                                             // 2027
    };
    for (int i = 0; i < int(std::size(counts)); ++i) {
        const int year = from + i;
        QVERIFY2(JapaneseHolidays::ofYear(year).size() == counts[i],
                 qPrintable(QStringLiteral("%1: %2").arg(year).arg(
                     described(JapaneseHolidays::ofYear(year)).join(u", "))));
    }
}

void TestJapaneseHolidays::outsideTheYears() {
    for (int year : {1948, 2100, 0, -1}) {
        QVERIFY(JapaneseHolidays::ofYear(year).isEmpty());
        QVERIFY(JapaneseHolidays::calculate(year).isEmpty());
        QVERIFY(JapaneseHolidays::ofMonth(year, 1).isEmpty());
    }
    QVERIFY(!JapaneseHolidays::on(QDate(1948, 1, 1)));
    QVERIFY(!JapaneseHolidays::on(QDate(2100, 1, 1)));
    QVERIFY(!JapaneseHolidays::on(QDate()));
    QVERIFY(JapaneseHolidays::ofMonth(2019, 13).isEmpty());
}

// The year, its months and its days tell the same holidays, in date order,
// cached or worked out afresh.
void TestJapaneseHolidays::everyYearAgreesWithItself() {
    for (int year = JapaneseHolidays::kFirstYear; year <= JapaneseHolidays::kLastYear; ++year) {
        const QList<Holiday> holidays = JapaneseHolidays::ofYear(year);
        QCOMPARE(JapaneseHolidays::calculate(year), holidays);
        QList<Holiday> byMonth;
        for (int month = 1; month <= 12; ++month)
            byMonth << JapaneseHolidays::ofMonth(year, month);
        QCOMPARE(byMonth, holidays);
        QList<Holiday> byDay;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            if (const auto holiday = JapaneseHolidays::on(day))
                byDay << *holiday;
        }
        QCOMPARE(byDay, holidays);
    }
}

QTEST_GUILESS_MAIN(TestJapaneseHolidays)
#include "tst_japaneseholidays.moc"
