/*
 * Tests RunHistory, which keeps saved runs in numbered slots of the PastDate section, with three
 * keys per slot for duration, start and end. add moves every run down one slot and writes the new
 * run into slot 1. remove closes a slot's gap from below, clear empties one slot in place, and
 * deleteAll drops the section. Slots lists which test run each slot should hold. apply drives a
 * history over a Fixture store, and verify checks it both through read and through the raw stored
 * texts.
 */
#include "RunHistory.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "VbText.h"

#include <QtTest>
#include <sqlite3.h>

using namespace zentalo;

namespace {

using Slots = QList<int>; // per slot 1..35: the run it holds (its first slot), 0 = empty

const QString kPastDate = QStringLiteral("PastDate");
// Far from 1 to 35, so the added run never equals a filled slot.
constexpr int kNew = 100; // the run added by "add"

QString key(const char* family, int k) {
    return QLatin1String(family) + QString::number(k);
}

// Run r, told apart in all three values, with fractions that need all the
// digits the store keeps; as the store gives them back.
RunEntry run(int r) {
    // Each value goes through the store's text form and back, so runs compare exactly with what
    // read returns.
    auto stored = [](double v) { return *vbtext::parseDouble(vbtext::formatDouble(v)); };
    // Duration is r/97 days, and start and end fall on day 37400 + r, one third and two thirds in,
    // so the three values differ for every r.
    return {stored(r / 97.0), stored(37400 + r + 1 / 3.0), stored(37400 + r + 2 / 3.0)};
}

Slots firstSlots(int from, int to) {
    Slots s;
    for (int k = from; k <= to; ++k)
        s << k;
    return s;
}

Slots empties(int n) {
    return Slots(n, 0);
}

struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store =
        SettingsStore::open(xdg.configHome() + QStringLiteral("/settings.sqlite3"));

    void fill() {
        // Writes all three keys of every slot in one transaction, so slot k holds run(k).
        SettingsStore::Transaction tx(*store);
        for (int k = 1; k <= RunHistory::kRuns; ++k) {
            store->writeDouble(kPastDate, key("Past", k), run(k).duration);
            store->writeDate(kPastDate, key("Past_KidouTime", k), run(k).start);
            store->writeDate(kPastDate, key("Past_KidouEndTime", k), run(k).end);
        }
        tx.commit();
    }

    // Every slot holds what `expected` says, read through the class and as
    // the texts the store keeps (the decimal text of the same number).
    void verify(const Slots& expected) const {
        QCOMPARE(expected.size(), RunHistory::kRuns);
        const RunHistory::Snapshot history = RunHistory::read(*store);
        QVERIFY(history.unreadable.isEmpty());
        for (int k = 1; k <= RunHistory::kRuns; ++k) {
            const int r = expected[k - 1];
            const RunEntry want = r == 0 ? RunEntry{} : run(r);
            QVERIFY2(history.run(k) == want, qPrintable(QStringLiteral("slot %1").arg(k)));
            // An empty slot may have no keys. Where the start key exists, its text must equal the
            // formatted start.
            if (const auto text = store->find(kPastDate, key("Past_KidouTime", k)))
                QCOMPARE(*text, vbtext::formatDouble(want.start));
        }
        // A shift must never write past the last slot or before the first.
        QVERIFY(!store->find(kPastDate, key("Past", 36)));
        QVERIFY(!store->find(kPastDate, key("Past", 0)));
    }
};

// Steps are "add", "clear n" or "remove n"; any other text fails the test.
void apply(RunHistory& history, const QString& step) {
    const QStringList words = step.split(u' ');
    if (words[0] == QLatin1String("add"))
        history.add(run(kNew));
    else if (words[0] == QLatin1String("clear"))
        history.clear(words[1].toInt());
    else if (words[0] == QLatin1String("remove"))
        history.remove(words[1].toInt());
    else
        QFAIL(qPrintable(step));
}

} // namespace

class TestRunHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
    void deleteAll();
    void failedChangeLeavesTheHistory_data();
    void failedChangeLeavesTheHistory();
    void unreadableValueEmptiesItsSlot_data();
    void unreadableValueEmptiesItsSlot();
};

void TestRunHistory::changes_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Slots>("expected");

    // Entry k-1 of the expected list is slot k.
    QTest::newRow("no history at all") << false << QStringList{} << empties(35);
    QTest::newRow("35 full slots") << true << QStringList{} << firstSlots(1, 35);
    QTest::newRow("add to no history") << false << QStringList{"add"} << Slots{kNew} + empties(34);
    QTest::newRow("add to a full history: 35 drops out")
        << true << QStringList{"add"} << Slots{kNew} + firstSlots(1, 34);
    // remove k moves slots k+1 to 35 up one and empties slot 35. clear k empties slot k and moves
    // nothing else.
    QTest::newRow("remove 1") << true << QStringList{"remove 1"} << firstSlots(2, 35) + empties(1);
    QTest::newRow("remove 34") << true << QStringList{"remove 34"}
                               << firstSlots(1, 33) + Slots{35, 0};
    QTest::newRow("remove 35 clears it")
        << true << QStringList{"remove 35"} << firstSlots(1, 34) + empties(1);
    QTest::newRow("remove an empty slot closes the gap all the same")
        << true << QStringList{"clear 3", "remove 3"}
        << firstSlots(1, 2) + firstSlots(4, 35) + empties(1);
    QTest::newRow("remove from no history") << false << QStringList{"remove 1"} << empties(35);
    QTest::newRow("clear 5") << true << QStringList{"clear 5"}
                             << firstSlots(1, 4) + Slots{0} + firstSlots(6, 35);
    QTest::newRow("clear 35") << true << QStringList{"clear 35"} << firstSlots(1, 34) + empties(1);
    // After clear 5 and add, the empty slot sits at 6 and run 35 drops out.
    QTest::newRow("a cleared slot moves down with the next run")
        << true << QStringList{"clear 5", "add"}
        << Slots{kNew} + firstSlots(1, 4) + Slots{0} + firstSlots(6, 34);
    QTest::newRow("a cleared slot 35 drops out")
        << true << QStringList{"clear 35", "add"} << Slots{kNew} + firstSlots(1, 34);
}

void TestRunHistory::changes() {
    QFETCH(bool, full);
    QFETCH(QStringList, steps);
    QFETCH(Slots, expected);
    Fixture f;
    if (full)
        f.fill();
    RunHistory history(*f.store);
    for (const QString& step : steps)
        apply(history, step);
    f.verify(expected);
}

void TestRunHistory::deleteAll() {
    Fixture f;
    f.fill();
    f.store->write(QStringLiteral("Data"), QStringLiteral("2002_6"), QStringLiteral("0.5"));
    RunHistory history(*f.store);
    QVERIFY(history.deleteAll());
    // deleteAll drops only the PastDate section; the Data value stays.
    QVERIFY(!f.store->hasSection(kPastDate));
    QCOMPARE(f.store->read(QStringLiteral("Data"), QStringLiteral("2002_6")),
             QStringLiteral("0.5"));
    f.verify(empties(35));
    // Nothing left: the caller says so, nothing is written.
    QVERIFY(!history.deleteAll());
    // Only the Data value is left in the store.
    QCOMPARE(f.store->list().size(), 1);
}

// A change that fails part-way (here the store refuses the last key it
// writes) leaves every slot as it was: a change is one transaction.
void TestRunHistory::failedChangeLeavesTheHistory_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("add") << QStringLiteral("add");
    QTest::newRow("remove 1") << QStringLiteral("remove 1");
    QTest::newRow("clear 20") << QStringLiteral("clear 20");
}

void TestRunHistory::failedChangeLeavesTheHistory() {
    QFETCH(QString, step);
    Fixture f;
    f.fill();
    // The triggers go in through a separate sqlite3 connection to the same file, closed before the
    // history works. key_fold 'past_kidouendtime20' matches slot 20's end key,
    // Past_KidouEndTime20, in lower case.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(f.store->path()).constData(), &db), SQLITE_OK);
    for (const char* when : {"INSERT", "UPDATE"}) {
        const QByteArray sql = QByteArray("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                               " ON settings WHEN NEW.key_fold = 'past_kidouendtime20' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END";
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);

    RunHistory history(*f.store);
    // Each of the three steps writes slot 20's end key, so each throws, and verify then finds all
    // 35 runs where fill put them.
    QVERIFY_THROWS_EXCEPTION(SettingsError, apply(history, step));
    f.verify(firstSlots(1, 35));
}

void TestRunHistory::unreadableValueEmptiesItsSlot_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("badKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reportedByAdd");
    // The bad texts are: not a number, an empty text, and a date in display form instead of the
    // stored number.
    QTest::newRow("duration of slot 5")
        << 5 << QStringLiteral("Past5") << QStringLiteral("abc") << true;
    QTest::newRow("empty start of slot 5")
        << 5 << QStringLiteral("Past_KidouTime5") << QString() << true;
    QTest::newRow("end of slot 5 as a formatted date")
        << 5 << QStringLiteral("Past_KidouEndTime5") << QStringLiteral("2002/06/25 09:05") << true;
    QTest::newRow("slot 35, which the next run pushes out")
        << 35 << QStringLiteral("Past35") << QStringLiteral("x") << false;
}

void TestRunHistory::unreadableValueEmptiesItsSlot() {
    QFETCH(int, slot);
    QFETCH(QString, badKey);
    QFETCH(QString, text);
    QFETCH(bool, reportedByAdd);
    Fixture f;
    f.fill();
    f.store->write(kPastDate, badKey, text);
    const UnreadableValue bad{kPastDate, badKey, text};

    const RunHistory::Snapshot before = RunHistory::read(*f.store);
    QCOMPARE(before.unreadable, QList<UnreadableValue>{bad});
    // read lists the bad value once, empties only that slot and keeps its neighbour intact.
    QVERIFY(before.run(slot).isEmpty());
    QCOMPARE(before.run(slot - 1), run(slot - 1));

    // The next saved run still goes in; the unreadable slot moves down empty.
    RunHistory history(*f.store);
    // add returns the unreadable values it met while moving runs. Slot 35 is dropped rather than
    // moved, so its bad value goes unreported.
    const QList<UnreadableValue> met = history.add(run(kNew));
    QCOMPARE(met, reportedByAdd ? QList<UnreadableValue>{bad} : QList<UnreadableValue>{});
    Slots expected = Slots{kNew} + firstSlots(1, 34);
    // After add, old slot k sits in slot k+1, which is index k of expected. Old slot 35 is gone,
    // so nothing needs clearing.
    if (slot < 35)
        expected[slot] = 0;
    f.verify(expected);
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
