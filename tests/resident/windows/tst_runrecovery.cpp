#include "DataPaths.h"
#include "DiskFull.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FormDataDelete.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "OleDate.h"
#include "ProgramRunTest.h"
#include "RunCheckpoint.h"
#include "RunRecords.h"
#include "RunRecovery.h"
#include "SettingsStore.h"

#include <QFile>
#include <QtTest>

using namespace zentalo;
using test::kBoot;
using test::kQuestion;
using Answer = Dialogs::Answer;

namespace {
const QString kInitialise = QStringLiteral("プログラムを初期化しますか？");
const QString kInitialised = QStringLiteral("初期化に成功しました。プログラムを終了します。");
const QString kUnprotected = QStringLiteral("ディスクに空きができるまでは");

// How the first program of a recovery case ends.
enum class Fate {
    PowerLoss,   // cut off after its last checkpoint
    Declined,    // "No" to the save question
    QuestionYes, // its start-up ends at the initialisation question
    QuestionNo,
    CutOffThenWiped,    // cut off; a restart ends by initialising the store
    DeletionWindow,     // "プログラムを初期化する" in the data deletion window
    SavedCloseLost,     // saved; the power goes before its closed checkpoint is on disk
    SavedRestartCutOff, // saved, started again within the boot, then cut off
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

Q_DECLARE_METATYPE(Fate)

// A run that was never saved, recorded at the next start, and the
// checkpoint that makes it possible.
class TestRunRecovery : public QObject, protected test::ProgramRunTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpProgramRuns(); }
    void cleanup() { tearDownProgramRuns(); }
    void recovery_data();
    void recovery();
    void lostRunClosesItsMonthAtTheNextStart();
    void failedCheckpointKeepsTheLastOneAndSaysSoOnce();
};

void TestRunRecovery::recovery_data() {
    QTest::addColumn<QString>("firstBoot"); // empty: a system that cannot tell its boot
    QTest::addColumn<Fate>("fate");
    QTest::addColumn<bool>("userNameMode");
    QTest::addColumn<QString>("nextBoot");
    QTest::addColumn<QString>("lost"); // what the recovery reports; empty: nothing recovered
    QTest::addColumn<QString>("duration");

    const QString until12 = QStringLiteral("02/06/25(火) 09:00:00 ～ 02/06/25(火) 12:00:05");
    const QString threeHours = QStringLiteral("03時間00分05秒");
    QTest::newRow("power loss, next boot")
        << "boot-a" << Fate::PowerLoss << false << "boot-b" << until12 << threeHours;
    QTest::newRow("restart within the same boot")
        << "boot-a" << Fate::PowerLoss << false << "boot-a"
        << ""
        << "";
    QTest::newRow("declined run, next boot") << "boot-a" << Fate::Declined << false << "boot-b"
                                             << ""
                                             << "";
    QTest::newRow("power loss in user-name mode: the login name")
        << "boot-a" << Fate::PowerLoss << true << "boot-b" << until12 << threeHours;
    // Its boot unknown, a run cannot be told from one a restart continues.
    QTest::newRow("power loss on an unknown boot") << "" << Fate::PowerLoss << false << "boot-b"
                                                   << ""
                                                   << "";
    // A start-up that ended never began a run.
    QTest::newRow("start-up ended at the question, yes")
        << "boot-a" << Fate::QuestionYes << false << "boot-b"
        << ""
        << "";
    QTest::newRow("start-up ended at the question, no")
        << "boot-a" << Fate::QuestionNo << false << "boot-b"
        << ""
        << "";
    // Nothing comes back into a store the user wiped.
    QTest::newRow("lost run, then the store initialised at the question")
        << "boot-a" << Fate::CutOffThenWiped << false << "boot-b"
        << ""
        << "";
    QTest::newRow("initialised in the data deletion window")
        << "boot-a" << Fate::DeletionWindow << false << "boot-b"
        << ""
        << "";
    // A saved run is not recorded twice; what a restart added to it is.
    QTest::newRow("saved, its closed checkpoint lost to a power loss")
        << "boot-a" << Fate::SavedCloseLost << false << "boot-b"
        << ""
        << "";
    QTest::newRow("saved, restarted within the boot, power loss")
        << "boot-a" << Fate::SavedRestartCutOff << false << "boot-b"
        << QStringLiteral("02/06/25(火) 09:00:00 ～ 02/06/25(火) 14:00:05")
        << QStringLiteral("05時間00分05秒");
}

void TestRunRecovery::recovery() {
    QFETCH(QString, firstBoot);
    QFETCH(Fate, fate);
    QFETCH(bool, userNameMode);
    QFETCH(QString, nextBoot);
    QFETCH(QString, lost);
    QFETCH(QString, duration);
    const bool recovered = !lost.isEmpty();

    m_store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                   QStringLiteral("出張"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Comment_SaveFlag"),
                   QStringLiteral("1"));
    if (userNameMode)
        m_store->write(QStringLiteral("Settings"), QStringLiteral("GetUserName"),
                       QStringLiteral("1"));
    m_bootId = firstBoot;
    // The first program runs until 12:00:05, its last sign of life, and
    // meets its end 30 s later; the power goes without any end.
    const auto runUntilNoon = [this](Program& p) {
        m_clock->advance(3 * 3600 * 1000);
        p.recovery->touch();
        m_clock->advance(30 * 1000);
    };
    const auto powerLoss = [](Program& p) { p.window->seams().endOfRun = nullptr; };
    const auto endsAtTheQuestion = [this, powerLoss](bool yes) {
        m_dialogs->expectMessage(kInitialise, yes ? Answer::Yes : Answer::No);
        m_dialogs->expectMessage(
            yes ? kInitialised : QStringLiteral("このままプログラムを終了します"), Answer::Ok);
        Program p = start(true);
        powerLoss(p);
    };
    switch (fate) {
    case Fate::PowerLoss: {
        Program first = start();
        runUntilNoon(first);
        powerLoss(first);
        break;
    }
    case Fate::Declined: {
        Program first = start();
        runUntilNoon(first);
        m_dialogs->expectMessage(kQuestion, Answer::No);
        first.end->requestEnd(true);
        break;
    }
    case Fate::QuestionYes:
    case Fate::QuestionNo:
        endsAtTheQuestion(fate == Fate::QuestionYes);
        break;
    case Fate::CutOffThenWiped: {
        {
            Program first = start();
            runUntilNoon(first);
            powerLoss(first);
        }
        endsAtTheQuestion(true);
        break;
    }
    case Fate::DeletionWindow: {
        Program first = start();
        runUntilNoon(first);
        FormDataDelete window(*m_services, *m_host);
        bool ended = false;
        window.endProcess = [&ended] { ended = true; };
        first.recovery->attach(window);
        m_dialogs->expectMessage(QStringLiteral("本当にプログラムを初期化しますか？"), Answer::Yes);
        m_dialogs->expectMessage(kInitialised, Answer::Ok);
        window.initialise();
        QVERIFY(ended);
        powerLoss(first); // the process ends right there
        break;
    }
    case Fate::SavedCloseLost: {
        Program first = start();
        first.window->setEndCheckTicked(false);
        runUntilNoon(first);
        const QByteArray open = contents(m_checkpoint->filePath());
        first.end->requestEnd(true);
        QCOMPARE(first.end->outcome(), EndOfRun::Outcome::Saved);
        QFile file(m_checkpoint->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(open);
        break;
    }
    case Fate::SavedRestartCutOff: {
        {
            Program first = start();
            first.window->setEndCheckTicked(false);
            runUntilNoon(first);
            first.end->requestEnd(true);
            QCOMPARE(first.end->outcome(), EndOfRun::Outcome::Saved);
        }
        m_clock->advance(3600 * 1000 - 30 * 1000); // 13:00:05
        Program again = start();
        m_clock->advance(3600 * 1000);
        again.recovery->touch(); // 14:00:05
        powerLoss(again);
        break;
    }
    }
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    const int boxesBefore = int(m_dialogs->messages().size());
    const int linesBefore = int(monthLog().size());

    // The next start: the next morning on a new boot, or a restart.
    m_bootId = nextBoot;
    if (nextBoot != QLatin1String("boot-a"))
        m_clock =
            std::make_unique<FakeClock>(QDateTime(QDate(2002, 6, 26), QTime(8, 0, 10)), 10000);
    rebuildServices();
    if (recovered)
        m_dialogs->expectMessage(QStringLiteral("前回（") + lost +
                                     QStringLiteral("）の稼動データは正常に"
                                                    "終了されなかったため、自動的に保存しました。"),
                                 Answer::Ok);
    // The recorders file the lost run's lists, also when the run itself
    // was saved but its end was cut off before they were.
    // The current lists: kept by a start that continues the run, emptied by
    // one that begins a new run.
    m_store->write(QStringLiteral("Job_0"), QStringLiteral("0"), QStringLiteral("端末"));
    const bool continues = fate == Fate::PowerLoss && !firstBoot.isEmpty() && nextBoot == firstBoot;
    m_filedLostRuns.clear();
    Program second = start();
    QCOMPARE(get("Job_0", "0"), continues ? QStringLiteral("端末") : QString());
    const QList<StartUpState> filed = m_filedLostRuns;
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    QCOMPARE(m_dialogs->messages().size() - boxesBefore, recovered ? 1 : 0);
    QCOMPARE(filed.size(), recovered || fate == Fate::SavedCloseLost ? 1 : 0);
    if (!filed.isEmpty()) {
        QCOMPARE(filed.first().runStart, ole::fromDateTime(kBoot));
        const double end =
            fate == Fate::SavedCloseLost
                ? m_store->readDate(QStringLiteral("Settings"), QStringLiteral("KIDOU_EndTime"))
                : ole::fromDateTime(QDateTime(
                      kBoot.date(), QTime::fromString(lost.right(8), QStringLiteral("HH:mm:ss"))));
        QCOMPARE(filed.first().runEnd, end);
    }

    const QStringList log = monthLog();
    QCOMPARE(log.size(), linesBefore + (recovered ? 1 : 0));
    if (recovered) {
        QVERIFY2(log.last().contains(duration), qPrintable(log.last()));
        const QString comment = userNameMode ? QStringLiteral("tanaka") : QStringLiteral("出張");
        QVERIFY2(log.last().endsWith(QStringLiteral("    ") + comment), qPrintable(log.last()));
        QCOMPARE(get("PastDate", "Past_KidouTime1").toDouble(), ole::fromDateTime(kBoot));
    }
    // The new run is the one the checkpoint follows now.
    const auto state = m_checkpoint->read();
    QVERIFY(state && state->open);
    QCOMPARE(state->bootId, nextBoot);
    QCOMPARE(state->runStart, second.window->RunStart());

    // Nothing is recovered twice: a further start on a later boot finds
    // only the second run, which it recovers in turn.
    second.window->seams().endOfRun = nullptr;
    second.window.reset();
    m_bootId = QStringLiteral("boot-c");
    m_dialogs->expectMessage(QStringLiteral("前回（") + FormatStamp(state->runStart), Answer::Ok);
    Program third = start();
    QCOMPARE(monthLog().size(), log.size() + 1);
}

void TestRunRecovery::lostRunClosesItsMonthAtTheNextStart() {
    // The last run that ended properly was in April. A run on 30 May is cut
    // off at 12:00 and recovered on 2 June: May is over and must be closed
    // with the recovered run in its total.
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Month_Hikaku"),
                   QStringLiteral("2002_4"));
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 5, 30), QTime(10, 0)), 0);
    rebuildServices();
    {
        Program first = start();
        m_clock->advance(2 * 3600 * 1000);
        first.recovery->touch();
        first.window->seams().endOfRun = nullptr;
    }
    m_bootId = QStringLiteral("boot-b");
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 6, 2), QTime(8, 0)), 10000);
    rebuildServices();
    m_dialogs->expectMessage(QStringLiteral("自動的に保存しました。"), Answer::Ok);
    Program second = start();

    QFile cumulative(paths::ProgramDir() + QString::fromUtf16(paths::kCumulativeLog));
    QVERIFY(cumulative.open(QIODevice::ReadOnly));
    const QStringList closing =
        QString::fromUtf8(cumulative.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(closing.filter(QStringLiteral("2002_5")),
             QStringList{RunRecords::closingLine(QStringLiteral("2002_5"),
                                                 QStringLiteral("02時間00分00秒"))});
    QCOMPARE(monthLog(2002, 5).size(), 1);
}

// A full disk: the checkpoint cannot be replaced. The one on the disk stays
// as it was, byte for byte (QSaveFile alone would put a cut file in its place),
// and the user hears once that the run is not protected until there is room;
// once a write has succeeded again, a later failure is told again.
void TestRunRecovery::failedCheckpointKeepsTheLastOneAndSaysSoOnce() {
    Program p = start();
    m_clock->advance(60 * 1000);
    p.recovery->touch();
    const QString path = m_checkpoint->filePath();
    const QByteArray good = contents(path);
    QVERIFY(m_checkpoint->read() && m_checkpoint->read()->open);
    const QStringList files = QDir(paths::ProgramDir()).entryList(QDir::Files | QDir::Hidden);

    const auto diskFull = [&](int beats) {
        test::DiskFullAfter full(10); // room for a few bytes of the new file only
        QVERIFY(full.ok());
        for (int beat = 0; beat < beats; ++beat) {
            m_clock->advance(60 * 1000);
            p.recovery->touch();
        }
    };
    const QRegularExpression warning(QStringLiteral("cannot be checkpointed"));
    m_dialogs->expectMessage(kUnprotected, Answer::Ok);
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::failOnWarning(warning); // a second one
    diskFull(3);
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->messages().first().icon, Dialogs::Icon::Warning);
    QVERIFY(m_dialogs->messages().first().text.contains(path));
    QCOMPARE(contents(path), good);
    QCOMPARE(QDir(paths::ProgramDir()).entryList(QDir::Files | QDir::Hidden), files);

    // Room again: the next beat writes the run as it is now, silently.
    m_clock->advance(60 * 1000);
    p.recovery->touch();
    QCOMPARE(m_dialogs->messages().size(), 1);
    const auto state = m_checkpoint->read();
    QVERIFY(state && state->open);
    QCOMPARE(state->lastSeen, ole::fromDateTime(kBoot.addSecs(5 * 60 + 5)));
    const QByteArray later = contents(path);

    m_dialogs->expectMessage(kUnprotected, Answer::Ok);
    QTest::ignoreMessage(QtWarningMsg, warning);
    diskFull(2);
    QCOMPARE(m_dialogs->messages().size(), 2);
    QCOMPARE(contents(path), later);
}

QTEST_MAIN(TestRunRecovery)
#include "tst_runrecovery.moc"
