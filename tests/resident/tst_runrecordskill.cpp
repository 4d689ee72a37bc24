// Kills a process in the middle of saving runs, again and again at different
// moments, and checks that what it leaves is the state after some number of
// completed saves plus at most a prefix of the next one's log records, and
// that saving the interrupted run again ends exactly where an uninterrupted
// series of saves ends.
#include "KillRuns.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {

// Files and store of one record folder, comparable as a whole.
struct State {
    QMap<QString, QByteArray> files;
    QStringList store;
};

QStringList dumpStore(SettingsStore& store) {
    QStringList out;
    const auto entries = store.list();
    for (const SettingsEntry& e : entries)
        out << e.section + u'/' + e.key + u'=' + e.value;
    out.sort();
    return out;
}

QMap<QString, QByteArray> readFiles(const QString& dir) {
    QMap<QString, QByteArray> out;
    const auto names = QDir(dir).entryList(QDir::Files);
    for (const QString& name : names) {
        QFile f(QDir(dir).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.insert(name, f.readAll());
    }
    return out;
}

} // namespace

class TestRunRecordsKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedSaveLeavesAgreeingRecords_data();
    void killedSaveLeavesAgreeingRecords();

private:
    QProcess* startHelper(const QString& root, int first, int killAtProgress);
    void check(const QString& root, int scenarioKill);

    test::TempXdg m_xdg;
    QList<State> m_after; // m_after[k]: the state after the first k saves
    qint64 m_fullRunMs = 0;
};

QProcess* TestRunRecordsKill::startHelper(const QString& root, int first, int killAtProgress) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZENTALO_KILL_AT_PROGRESS"), QString::number(killAtProgress));
    p->setProcessEnvironment(env);
    p->setProgram(QStringLiteral(ZENTALO_KILL_HELPER));
    p->setArguments({root + QStringLiteral("/settings.sqlite3"), root + QStringLiteral("/records/"),
                     QString::number(first)});
    p->start();
    return p;
}

void TestRunRecordsKill::initTestCase() {
    // The expected states, saved in this process without interruption.
    const QString root = m_xdg.root() + QStringLiteral("/reference");
    QDir().mkpath(root + QStringLiteral("/records"));
    auto store = SettingsStore::open(root + QStringLiteral("/settings.sqlite3"));
    RunRecords records(*store, root + QStringLiteral("/records/"));
    m_after.append({readFiles(root + QStringLiteral("/records")), dumpStore(*store)});
    for (const auto& run : test::killRuns()) {
        records.save(run.start, run.end, QString::fromUtf16(run.comment));
        m_after.append({readFiles(root + QStringLiteral("/records")), dumpStore(*store)});
    }
    QCOMPARE(m_after.last().files.size(), 8); // seven month logs and 累積稼動.log

    // How long the helper takes for everything, to spread the timed kills.
    const QString timed = m_xdg.root() + QStringLiteral("/timed");
    QElapsedTimer clock;
    clock.start();
    QProcess* p = startHelper(timed, 0, 0);
    QVERIFY(p->waitForFinished(20000));
    m_fullRunMs = clock.elapsed();
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(readFiles(timed + QStringLiteral("/records")), m_after.last().files);
}

void TestRunRecordsKill::killedSaveLeavesAgreeingRecords_data() {
    QTest::addColumn<int>("killAtProgress"); // 0: killed after a delay instead
    QTest::addColumn<int>("delayPercent");
    // Six progress lines per save: between the steps of every kind of save.
    for (int n = 1; n <= 36; n += 2)
        QTest::addRow("at progress line %d", n) << n << 0;
    for (int percent = 5; percent < 100; percent += 9)
        QTest::addRow("after %d%% of the saves", percent) << 0 << percent;
}

void TestRunRecordsKill::killedSaveLeavesAgreeingRecords() {
    QFETCH(int, killAtProgress);
    QFETCH(int, delayPercent);
    const QString root =
        m_xdg.root() + QStringLiteral("/") + QString::fromLatin1(QTest::currentDataTag());
    QProcess* p = startHelper(root, 0, killAtProgress);
    if (killAtProgress == 0) {
        QVERIFY(p->waitForStarted());
        QThread::usleep(
            qMax<qint64>(1, m_fullRunMs * 10 * delayPercent)); // ms * 1000 * percent / 100
        p->kill();
    }
    QVERIFY(p->waitForFinished(20000));

    // What the kill left.
    int saved = 0;
    {
        auto store = SettingsStore::open(root + QStringLiteral("/settings.sqlite3"));
        saved = store->readInt(QStringLiteral("Data"), QStringLiteral("KIDOU_AverageDivideTime"));
        QVERIFY(saved >= 0 && saved < m_after.size());
        // The store is exactly the one after `saved` saves: totals, statistics
        // and history agree with one another.
        QCOMPARE(dumpStore(*store), m_after[saved].store);
    }
    const auto files = readFiles(root + QStringLiteral("/records"));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QByteArray& bytes = it.value();
        QVERIFY2(bytes.isEmpty() || bytes.endsWith("\r\n"), qPrintable(it.key()));
        // The logs hold the completed saves and at most part of the next.
        const QByteArray done = m_after[saved].files.value(it.key());
        const QByteArray next =
            m_after[qMin(saved + 1, int(m_after.size()) - 1)].files.value(it.key());
        QVERIFY2(bytes.startsWith(done), qPrintable(it.key()));
        QVERIFY2(next.startsWith(bytes), qPrintable(it.key()));
    }
    for (auto it = m_after[saved].files.cbegin(); it != m_after[saved].files.cend(); ++it)
        QVERIFY2(files.contains(it.key()), qPrintable(it.key()));

    // Saving the interrupted run again and the rest ends where no kill would.
    QProcess* resume = startHelper(root, saved, 0);
    QVERIFY(resume->waitForFinished(20000));
    QCOMPARE(resume->exitCode(), 0);
    QCOMPARE(readFiles(root + QStringLiteral("/records")), m_after.last().files);
    auto store = SettingsStore::open(root + QStringLiteral("/settings.sqlite3"));
    QCOMPARE(dumpStore(*store), m_after.last().store);
}

QTEST_GUILESS_MAIN(TestRunRecordsKill)
#include "tst_runrecordskill.moc"
