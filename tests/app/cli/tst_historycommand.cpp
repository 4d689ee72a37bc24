/*
 * Checks the history subcommand against slots written into the PastDate section of the settings
 * file. For slot k, Pastk holds the time in days, and Past_KidouTimek and Past_KidouEndTimek hold
 * the start and end in the form at() gives. The command must print 35 tab-separated lines, one per
 * slot. Unreadable values are named on stderr and give status 1.
 */
#include "CommandLine.h"
#include "DataPaths.h"
#include "FakeClock.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "VbText.h"

#include <QtTest>

using namespace zentalo;

namespace {

using Slots = QMap<int, QStringList>; // slot -> the three stored texts
using Lines = QMap<int, QString>;     // slot -> its line

// Builds the stored text for a local date and time: the OLE date number, formatted by
// vbtext::formatDouble.
QString at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return vbtext::formatDouble(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s))));
}

} // namespace

class TestHistoryCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesNewestFirst_data();
    void linesNewestFirst();
};

// All 35 lines, newest first; `lines` gives the ones that are not "k\t\t\t".
void TestHistoryCommand::linesNewestFirst_data() {
    QTest::addColumn<Slots>("stored");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");

    QTest::newRow("no history at all") << Slots{} << Lines{} << 0 << QString();
    // Durations are in days. 0.392534722222222 × 86400 ≈ 33915 s, which is 09時間25分15秒. 4.5 days is
    // shown as 108 hours, not wrapped at 24. A slot of zeros prints as an empty line.
    QTest::newRow("runs around a cleared slot")
        << Slots{{1, {"0.392534722222222", at(2002, 6, 25, 9, 5), at(2002, 6, 25, 18, 30, 15)}},
                 {2, {"0", "0", "0"}},
                 {3, {"4.5", at(2002, 6, 20, 8), at(2002, 6, 24, 20)}}}
        << Lines{{1, "1\t02/06/25(火) 09:05:00\t02/06/25(火) 18:30:15\t09時間25分15秒"},
                 {3, "3\t02/06/20(木) 08:00:00\t02/06/24(月) 20:00:00\t108時間00分00秒"}}
        << 0 << QString();
    // A start of 0 leaves the start field empty, while the end and the duration still print. Slot
    // 35 is the last line.
    QTest::newRow("slot 35 and a start never recorded")
        << Slots{{35, {"0.5", "0", at(2002, 6, 25, 18)}}}
        << Lines{{35, "35\t\t02/06/25(火) 18:00:00\t12時間00分00秒"}} << 0 << QString();
    // The slot with the unreadable start prints as an empty line. Other slots still print, and
    // stderr names the section, the key and the raw value.
    QTest::newRow("unreadable value: an empty line, named on stderr, status 1")
        << Slots{{1, {"0.5", at(2002, 6, 25, 6), at(2002, 6, 25, 18)}},
                 {2, {"0.5", "gestern", at(2002, 6, 24, 18)}}}
        << Lines{{1, "1\t02/06/25(火) 06:00:00\t02/06/25(火) 18:00:00\t12時間00分00秒"}} << 1
        << QStringLiteral("[PastDate] Past_KidouTime2 = \"gestern\"");
}

void TestHistoryCommand::linesNewestFirst() {
    QFETCH(Slots, stored);
    QFETCH(Lines, lines);
    QFETCH(int, code);
    QFETCH(QString, err);
    test::TempXdg xdg;
    // The store is opened only when there is something to write, so the first row runs with
    // nothing written.
    if (!stored.isEmpty()) {
        auto store = SettingsStore::open(paths::settingsFile());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            const QString k = QString::number(it.key());
            store->write(QStringLiteral("PastDate"), QStringLiteral("Past") + k, it.value()[0]);
            store->write(QStringLiteral("PastDate"), QStringLiteral("Past_KidouTime") + k,
                         it.value()[1]);
            store->write(QStringLiteral("PastDate"), QStringLiteral("Past_KidouEndTime") + k,
                         it.value()[2]);
        }
    }

    QString out;
    QString errText;
    QTextStream outStream(&out);
    QTextStream errStream(&errText);
    const FakeClock clock;
    QCOMPARE(runCommandLine({clock}, {QStringLiteral("history")}, outStream, errStream),
             std::optional<int>(code));

    QString expected;
    // Each slot from 1 to 35 gets a line, "k\t\t\t" by default, and each line ends in '\n'.
    for (int k = 1; k <= 35; ++k)
        expected += lines.value(k, QString::number(k) + QStringLiteral("\t\t\t")) + u'\n';
    QCOMPARE(out, expected);
    // A bad value must give exactly one line on stderr.
    if (err.isEmpty())
        QVERIFY2(errText.isEmpty(), qPrintable(errText));
    else
        QVERIFY2(errText.contains(err) && errText.count(u'\n') == 1, qPrintable(errText));
}

QTEST_GUILESS_MAIN(TestHistoryCommand)
#include "tst_historycommand.moc"
