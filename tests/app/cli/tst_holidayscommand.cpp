/*
 * Runs the holidays subcommand through test::runCommand and checks its status, stdout and stderr.
 * The cases are a full list for 2019, a two-year range that must equal the two single years
 * printed back to back, and invalid arguments that must fail with status 2.
 */
#include "RunCommand.h"

#include <QtTest>

using namespace zentalo;
using namespace Qt::StringLiterals;

// `zentalo holidays YEAR [LASTYEAR]`: one "date<TAB>name" line a holiday.
class TestHolidaysCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneYear();
    void years();
    void badYears_data();
    void badYears();
};

void TestHolidaysCommand::oneYear() {
    // Each line is an ISO date, a tab and the name, in date order. There is no header and no blank
    // line at the end.
    const test::CommandResult r = test::runCommand({u"holidays"_s, u"2019"_s});
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, u"2019-01-01\t元旦\n"
                    "2019-01-14\t成人の日\n"
                    "2019-02-11\t建国記念日\n"
                    "2019-03-21\t春分の日\n"
                    "2019-04-29\t昭和の日\n"
                    "2019-04-30\t国民の休日\n"
                    "2019-05-01\t天皇の即位の日\n"
                    "2019-05-02\t国民の休日\n"
                    "2019-05-03\t憲法記念日\n"
                    "2019-05-04\tみどりの日\n"
                    "2019-05-05\tこどもの日\n"
                    "2019-05-06\t振替休日\n"
                    "2019-07-15\t海の日\n"
                    "2019-08-11\t山の日\n"
                    "2019-08-12\t振替休日\n"
                    "2019-09-16\t敬老の日\n"
                    "2019-09-23\t秋分の日\n"
                    "2019-10-14\t体育の日\n"
                    "2019-10-22\t即位礼正殿の儀\n"
                    "2019-11-03\t文化の日\n"
                    "2019-11-04\t振替休日\n"
                    "2019-11-23\t勤労感謝の日\n"_s);
}

// Every year of the range, the first and the last included, in order.
void TestHolidaysCommand::years() {
    const test::CommandResult both = test::runCommand({u"holidays"_s, u"2098"_s, u"2099"_s});
    QCOMPARE(both.code, std::optional<int>(0));
    const QString first = test::runCommand({u"holidays"_s, u"2098"_s}).out;
    const QString last = test::runCommand({u"holidays"_s, u"2099"_s}).out;
    QVERIFY(first.startsWith(u"2098-01-01\t元旦\n"_s));
    QVERIFY(last.startsWith(u"2099-01-01\t元旦\n"_s));
    // Equality with the concatenation shows that a range adds nothing between years. 2099 is the
    // last year accepted.
    QCOMPARE(both.out, first + last);
}

// errHas is the argument stderr must name, or holidays itself when the number of operands is
// wrong.
void TestHolidaysCommand::badYears_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("errHas");
    // 1948 is refused, as is any year after 2099, whether it is the first year or the last.
    QTest::newRow("before the law") << QStringList{u"holidays"_s, u"1948"_s} << u"1948"_s;
    QTest::newRow("after 2099") << QStringList{u"holidays"_s, u"2100"_s} << u"2100"_s;
    QTest::newRow("last year after 2099")
        << QStringList{u"holidays"_s, u"2019"_s, u"2100"_s} << u"2100"_s;
    QTest::newRow("backwards") << QStringList{u"holidays"_s, u"2003"_s, u"2002"_s} << u"2002"_s;
    QTest::newRow("not a number") << QStringList{u"holidays"_s, u"平成"_s} << u"平成"_s;
    // A leading plus sign is refused even though the digits form a valid year.
    QTest::newRow("signed") << QStringList{u"holidays"_s, u"+2019"_s} << u"+2019"_s;
    QTest::newRow("no year") << QStringList{u"holidays"_s} << u"holidays"_s;
    QTest::newRow("three years") << QStringList{u"holidays"_s, u"2001"_s, u"2002"_s, u"2003"_s}
                                 << u"holidays"_s;
}

void TestHolidaysCommand::badYears() {
    QFETCH(QStringList, args);
    QFETCH(QString, errHas);
    const test::CommandResult r = test::runCommand(args);
    QCOMPARE(r.code, std::optional<int>(2));
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestHolidaysCommand)
#include "tst_holidayscommand.moc"
