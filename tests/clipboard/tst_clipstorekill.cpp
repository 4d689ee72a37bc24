// Kills a process in the middle of saving history sets, between any two
// steps of a save and at random moments, and checks that the store it
// leaves loads as exactly one of the sets it was writing, whole, with no
// file of another set left over.
#include "ClipKillSets.h"
#include "ClipStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

class TestClipStoreKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedSaveLeavesOneWholeSet_data();
    void killedSaveLeavesOneWholeSet();

private:
    QProcess* startHelper(const QString& programDir, int rounds, int killAtStep);

    test::TempXdg m_xdg;
    QList<QList<ClipEntry>> m_sets;
    qint64 m_roundMs = 0;
};

QProcess* TestClipStoreKill::startHelper(const QString& programDir, int rounds, int killAtStep) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZENTALO_KILL_AT_STEP"), QString::number(killAtStep));
    p->setProcessEnvironment(env);
    p->setProgram(QStringLiteral(ZENTALO_KILL_HELPER));
    p->setArguments({programDir, QString::number(rounds)});
    p->start();
    return p;
}

void TestClipStoreKill::initTestCase() {
    for (int k = 0; k < test::kKillSetCount; ++k)
        m_sets.append(test::killSet(k));
    // One uninterrupted round, to spread the timed kills over it, and to see
    // that the helper ends with the last set in place.
    const QString dir = m_xdg.root() + QStringLiteral("/timed/");
    QElapsedTimer clock;
    clock.start();
    QProcess* p = startHelper(dir, 1, 0);
    QVERIFY(p->waitForFinished(60000));
    m_roundMs = qMax<qint64>(clock.elapsed(), 1);
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(ClipStore(dir).load().entries, m_sets.last());
}

void TestClipStoreKill::killedSaveLeavesOneWholeSet_data() {
    QTest::addColumn<int>("killAtStep"); // 0: killed after a random delay instead
    // The first two saves: the last file written, the marker, its name, the
    // first and last removal of the old set, the first and last move.
    for (int step : {1, 17, 18, 19, 20, 21, 38, 47, 48, 49, 50, 58, 59, 66, 67, 68, 76, 77})
        QTest::addRow("after step %d", step) << step;
    // Steps spread over the later saves of the round.
    for (int step = 80; step < 240; step += 13)
        QTest::addRow("after step %d", step) << step;
    for (int i = 0; i < 12; ++i)
        QTest::addRow("random moment %d", i) << 0;
}

void TestClipStoreKill::killedSaveLeavesOneWholeSet() {
    QFETCH(int, killAtStep);
    const QString dir = m_xdg.root() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u'/';
    QProcess* p = startHelper(dir, killAtStep == 0 ? 0 : 1, killAtStep);
    if (killAtStep == 0) {
        QVERIFY(p->waitForStarted());
        // Anywhere in the first two rounds of saves.
        const qint64 delayUs = QRandomGenerator::global()->bounded(m_roundMs * 2000) + 1;
        QThread::usleep(quint64(delayUs));
        p->kill();
    }
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);

    const ClipStore store(dir);
    const ClipLoad loaded = store.load();
    QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
    QVERIFY(!loaded.inconsistent());
    QVERIFY2(loaded.entries.isEmpty() || m_sets.contains(loaded.entries),
             qPrintable(QStringLiteral("a mix of %1 entries").arg(loaded.entries.size())));
    // Nothing of another set is left behind, and the journal is gone.
    const QStringList files =
        QDir(store.folder())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(files.size(), loaded.entries.size() * 3);

    // The store takes the next save as if nothing had happened.
    QVERIFY(store.save(m_sets[3]).isEmpty());
    QCOMPARE(store.load().entries, m_sets[3]);
}

QTEST_GUILESS_MAIN(TestClipStoreKill)
#include "tst_clipstorekill.moc"
