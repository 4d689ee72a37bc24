/*
 * Writes a settings file in a temporary XDG tree, then runs `zentalo activity titles|files [N]`
 * and checks the exit code and stdout, or when the code is 2 only that stderr is not empty. Slot 0
 * is the current run, and N runs from 0 to 10.
 */
#include "DataPaths.h"
#include "OleDate.h"
#include "RunCommand.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "VbText.h"

#include <QtTest>

using namespace zentalo;

class TestActivityCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lists_data();
    void lists();
};

void TestActivityCommand::lists_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::newRow("current titles")
        << QStringList{"activity", "titles"} << 0 << QStringLiteral("端末\na\\nb\n");
    QTest::newRow("current titles, N = 0")
        << QStringList{"activity", "titles", "0"} << 0 << QStringLiteral("端末\na\\nb\n");
    // A saved run begins with its start and end times, tab-separated, as yy/MM/dd plus weekday and
    // time.
    QTest::newRow("saved run 1 with its times")
        << QStringList{"activity", "titles", "1"} << 0
        << QStringLiteral("02/06/25(火) 09:05:00\t02/06/25(火) 18:30:00\n議事録\n");
    // Slot 10 has no keys, so only the times line appears, with both times empty.
    QTest::newRow("a slot never used")
        << QStringList{"activity", "files", "10"} << 0 << QStringLiteral("\t\n");
    QTest::newRow("current files")
        << QStringList{"activity", "files"} << 0 << QStringLiteral("09:10:00   a.txt\n");
    QTest::newRow("N out of range") << QStringList{"activity", "files", "11"} << 2 << QString();
    QTest::newRow("N not a number") << QStringList{"activity", "titles", "x"} << 2 << QString();
}

void TestActivityCommand::lists() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    test::TempXdg xdg;
    {
        QVERIFY(paths::ensureProgramDir());
        auto store = SettingsStore::open(paths::settingsFile());
        store->write("Job_0", "0", "端末");
        store->write("Job_0", "2", "a\nb");
        store->write("Job_1", "0", "議事録");
        // Builds a time on 25 June 2002 and stores it in the OLE date text form.
        const auto date = [](int h, int m) {
            return vbtext::formatDouble(
                ole::fromDateTime(QDateTime(QDate(2002, 6, 25), QTime(h, m))));
        };
        store->write("Job_1", "KidouTime", date(9, 5));
        store->write("Job_1", "KidouEndTime", date(18, 30));
        store->write("UseFail_0", "0", "09:10:00   a.txt");
    }
    const test::CommandResult result = test::runCommand(args);
    QCOMPARE(result.code, std::optional<int>(code));
    if (code == 0)
        QCOMPARE(result.out, out);
    else
        QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestActivityCommand)
#include "tst_activitycommand.moc"
